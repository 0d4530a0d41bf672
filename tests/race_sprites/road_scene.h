#pragma once
// A race scene built by hand for the road sprites: the race pictures loaded, the values of
// a level in full swing, and only the sprites a test places. The engine is stepped as the
// race steps it (every sprite moved once, then the dead swept away).
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "race/hazards.h"
#include "race/indicators.h"
#include "race/pickups.h"
#include "race/police.h"
#include "race/road_and_car.h"
#include "race/traffic.h"
#include "race/weapons.h"
#include "tests/support/game_harness.h"

class RoadScene : public ::testing::Test {
 protected:
  RoadScene() {
    form().ImageList.LoadFromFile(form().DataPath("Data/GraphicsMain.dxg"));
    engine().Clear();
    TRaceState& r = race();
    r.ResetForRace();
    r.Clan = 1;
    r.Lives = 3;
    r.IntroRunning = false;
    r.Driving = true;
    r.Invulnerable = false;
    r.Distance = 5000;
    r.PlayerX = 300;
    r.PlayerY = 399;
    r.PlayerZ = 4;
    form().Level = 1;
    form().Score = 0;
    form().Timer_Level.SetEnabled(false);
    game.fakes.waves->played.clear();
  }
  ~RoadScene() override { EXPECT_TRUE(game.fakes.messages->errors.empty()); }

  TMainForm& form() { return *game.form; }
  TRaceState& race() { return game.form->RaceState; }
  TSpriteEngine& engine() { return game.form->SpriteEngine; }

  // The player's car at (x, 399), driving at `speed`; Down is held, which keeps the speed.
  TCarSprite* PlaceCar(double x, double speed) {
    auto* car = engine().Spawn<TCarSprite>();
    car->X = x;
    car->Y = 399;
    race().PlayerX = x;
    race().PlayerY = 399;
    race().Speed = speed;
    game.fakes.input->held.Down = true;
    return car;
  }

  template <class T>
  static T* At(T* sprite, double x, double y) {
    sprite->X = x;
    sprite->Y = y;
    return sprite;
  }

  // Steps of the engine as the race makes them, each followed by the sweep of the dead.
  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) {
      engine().MoveAll(1);
      engine().RemoveDead();
    }
  }

  // The next draws of the random source.
  void Draws(std::initializer_list<int> values) {
    for (int v : values) game.fakes.random->script.push_back(v);
  }

  template <class T>
  int Live() const {
    return game.form->SpriteEngine.CountOf<T>();
  }
  // The sprites of a class in creation order; killed ones too when asked (they stay in the
  // engine until the next sweep).
  template <class T>
  std::vector<T*> All(bool includeDead = false) const {
    std::vector<T*> found;
    const TSpriteEngine& e = game.form->SpriteEngine;
    for (int i = 0; i < e.Count(); ++i)
      if (auto* t = dynamic_cast<T*>(e.Items(i)); t && (includeDead || !t->Deaded()))
        found.push_back(t);
    return found;
  }
  const std::vector<std::string>& Played() const { return game.fakes.waves->played; }
  int CountPlayed(const std::string& name) const { return game.fakes.waves->CountPlayed(name); }
  const TPictureItem* Picture(const std::string& name) { return &form().ImageList.Find(name); }

  GameHarness game;
};
