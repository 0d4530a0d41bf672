#pragma once
// A race running in the real frame loop on fake services, with helpers to reach its
// sprites and to clear the road of everything that would interfere with a case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/road_and_car.h"
#include "tests/support/game_harness.h"

class RaceFixture : public ::testing::Test {
 protected:
  GameHarness game;
  TMainForm& form = *game.form;
  TRaceState& race = form.RaceState;
  TSpriteEngine& engine = form.SpriteEngine;

  // Picks the clan and enters the race, as the clan choice does.
  void StartRace(uint8_t clan = 1) {
    race.Clan = clan;
    form.SetScreen(ScreenRace);
  }

  TCarSprite* Car() const { return engine.First<TCarSprite>(); }
  template <class T>
  T* Live() const {
    for (int i = 0; i < engine.Count(); ++i)
      if (auto* t = dynamic_cast<T*>(engine.Items(i)); t && !t->Deaded()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> AllLive() const {
    std::vector<T*> out;
    for (int i = 0; i < engine.Count(); ++i)
      if (auto* t = dynamic_cast<T*>(engine.Items(i)); t && !t->Deaded()) out.push_back(t);
    return out;
  }

  // Runs frames until the intro truck has released the car and left (at most `limit`).
  int RunIntro(int limit = 1000) {
    int frames = 0;
    while (race.IntroRunning && frames < limit) {
      game.Frames(1);
      ++frames;
    }
    return frames;
  }

  // Leaves only the road and the player's car: no traffic, obstacles, killer line or
  // panels that could touch the car or draw from the random source.
  void ClearRoad() {
    for (int i = 0; i < engine.Count(); ++i) {
      TSprite* s = engine.Items(i);
      if (!dynamic_cast<TScrollBackground*>(s) && !dynamic_cast<TCarSprite*>(s)) s->Kill();
    }
    engine.RemoveDead();
  }

  // A race past its intro, driving on an empty road, with the level banner gone and no
  // sign or traffic to come: every further draw of the random source gives 0.
  void StartQuietDrive(uint8_t clan = 1) {
    StartRace(clan);
    QuietDrive();
  }
  // The same on the level that has just started.
  void QuietDrive() {
    RunIntro();
    game.Advance(2100);  // the level banner ends; the car may meet the rival meanwhile
    QuietRandom();
    race.Health = 100;
    race.Speed = 0;
    race.SignActive = true;  // no sign is placed while this is set
    ClearRoad();
  }

  // From now on every draw of the random source gives 0 (no traffic, no pickups).
  void QuietRandom() { Script({}); }

  // The draws the random source gives next, in order; 0 for every draw after them.
  void Script(const std::vector<int>& draws) {
    auto& r = *game.fakes.random;
    // The fake consumes its script from the front and keeps its place, so the draws taken
    // since the script began are kept and the new ones follow them.
    size_t used = 0;
    if (r.script.empty())
      scriptStart_ = r.asked.size();
    else
      used = r.asked.size() - scriptStart_;
    r.script.resize(used);
    r.script.insert(r.script.end(), draws.begin(), draws.end());
    r.script.resize(r.script.size() + 1000000, 0);
    askedMark_ = r.asked.size();
  }
  // The ranges (n of RandInt(n)) of the draws made since the last Script.
  std::vector<int> Asked() const {
    const auto& asked = game.fakes.random->asked;
    return std::vector<int>(asked.begin() + askedMark_, asked.end());
  }

  void Hold(bool up, bool down = false, bool left = false, bool right = false,
            bool handbrake = false) {
    TInputStates& s = game.fakes.input->held;
    s.Up = up;
    s.Down = down;
    s.Left = left;
    s.Right = right;
    s.Buttons.reset();
    if (handbrake) s.Buttons.set(1);
  }

  int Played(const std::string& name) const { return game.fakes.waves->CountPlayed(name); }
  void ForgetSounds() { game.fakes.waves->played.clear(); }

 private:
  size_t scriptStart_ = 0, askedMark_ = 0;
};
