// Race start, the intro truck, levels, lives, the loss of a car and the game over, driven
// through the real frame loop.
#include <string>
#include <vector>

#include "race/hazards.h"
#include "race/indicators.h"
#include "race/police.h"
#include "race/traffic.h"
#include "race/weapons.h"
#include "tests/race_core/race_fixture.h"

namespace {

// A short description of a sprite, enough to check a scene's make-up and order.
std::string Describe(TSprite* s) {
  auto at = [&](const std::string& what) {
    return what + "@" + std::to_string(static_cast<int>(s->X)) + "," +
           std::to_string(static_cast<int>(s->Y)) + "," + std::to_string(s->Z());
  };
  if (dynamic_cast<TScrollBackground*>(s)) return at("road");
  if (auto* car = dynamic_cast<TCarSprite*>(s)) return at("car:" + car->Image->Name());
  if (dynamic_cast<TStolb*>(s)) return "barrier";
  if (dynamic_cast<TEnemyCarFirst*>(s)) return "rival@" + std::to_string(static_cast<int>(s->Y));
  if (dynamic_cast<TKillerLine*>(s)) return "killer line";
  if (dynamic_cast<TIndexGorod*>(s)) return at("health bar");
  if (dynamic_cast<TCarFura*>(s)) return at("truck");
  if (dynamic_cast<TZnak*>(s)) return "sign";
  if (auto* picture = dynamic_cast<TImageSprite*>(s)) return at(picture->Image->Name());
  return "?";
}

}  // namespace

class RaceFlow : public RaceFixture {
 protected:
  std::vector<std::string> Scene(bool includeDead = false) const {
    std::vector<std::string> out;
    for (int i = 0; i < engine.Count(); ++i)
      if (includeDead || !engine.Items(i)->Deaded()) out.push_back(Describe(engine.Items(i)));
    return out;
  }
};

TEST_F(RaceFlow, RaceStartBuildsTheSceneOfEachClanThenTheTruck) {
  struct Case {
    uint8_t clan;
    const char* car;
    const char* emblem;
  };
  for (const Case& c : {Case{1, "carOfBuldogsPlayer", "m_panel_bandOfBuldogs"},
                        Case{2, "carOfDragonsPlayer", "m_panel_bandOfDragons"}}) {
    SCOPED_TRACE(c.clan);
    StartRace(c.clan);
    std::vector<std::string> expected = {
        "road@0,0,0",
        std::string("car:") + c.car + "@458,720,4",
        "barrier",
        "rival@-420",
        "killer line",
        std::string(c.emblem) + "@681,0,10",
        "m_panel_down@0,448,10",
        "m_speed_needle@690,490,11",  // centred on the dial at 740, 540
        "m_panel_score@300,0,10",     // 400 - 200 / 2
        "health bar@170,565,11",
        "truck@440,600,5",
    };
    EXPECT_EQ(Scene(), expected);
    EXPECT_EQ(race.Lives, 3);
    EXPECT_EQ(form.Level, 1);
    EXPECT_EQ(form.Score, 0);
    EXPECT_EQ(race.LevelDistance, 25000);
    EXPECT_EQ(race.Distance, 0);
    EXPECT_DOUBLE_EQ(race.Health, 100);
    EXPECT_DOUBLE_EQ(race.Speed, 0);
    EXPECT_FALSE(race.Driving);
    EXPECT_TRUE(race.IntroRunning);
    EXPECT_TRUE(race.Invulnerable);
    EXPECT_TRUE(form.Timer_Level.Enabled());
    EXPECT_EQ(form.DXDraw.Cursor(), TCursorShape::crNone);
    EXPECT_EQ(game.fakes.music->loaded.back(), "Music/Main.xm");
    EXPECT_EQ(Played("viva"), 0);  // the first level has no fanfare
    form.SetScreen(ScreenMainMenu);
  }
}

TEST_F(RaceFlow, IntroTruckCarriesTheCarUpAndLetsItRollBackOut) {
  StartRace();
  auto* truck = Live<TCarFura>();
  TCarSprite* car = Car();
  auto* road = Live<TScrollBackground>();

  game.Frames(166);
  EXPECT_DOUBLE_EQ(truck->Y, 102);
  EXPECT_FALSE(race.TruckReleased);
  EXPECT_DOUBLE_EQ(car->Y, 720 - 3 * 166);
  EXPECT_DOUBLE_EQ(road->Y, 3 * 166);  // the road scrolls 3 per step during the intro
  EXPECT_FALSE(race.Driving);

  game.Frames(1);  // the 167th step: the truck stops at 99 and releases the car
  EXPECT_DOUBLE_EQ(truck->Y, 99);
  EXPECT_TRUE(race.TruckReleased);
  EXPECT_DOUBLE_EQ(car->Y, 219);  // the car moved before the truck in that step

  game.Frames(44);
  EXPECT_DOUBLE_EQ(car->Y, 395);
  game.Frames(1);
  EXPECT_DOUBLE_EQ(car->Y, 399);  // 45 steps of 4 from 219
  game.Frames(20);
  EXPECT_DOUBLE_EQ(car->Y, 399);
  EXPECT_TRUE(race.IntroRunning);
  EXPECT_FALSE(race.Driving);

  RunIntro();
  EXPECT_EQ(engine.CountOf<TCarFura>(true), 0);  // gone at the sweep of its last frame
  EXPECT_TRUE(race.Driving);
  EXPECT_FALSE(race.IntroRunning);
  EXPECT_DOUBLE_EQ(race.Speed, 2);
  EXPECT_TRUE(race.Invulnerable);

  // The car's next step, at speed 2, ends its invulnerability and shows it.
  QuietRandom();
  Hold(false, true);
  game.Frames(1);
  EXPECT_FALSE(race.Invulnerable);
  EXPECT_TRUE(car->Visible);
}

TEST_F(RaceFlow, TheInvulnerableCarBlinksEveryTwentySteps) {
  StartRace();
  TCarSprite* car = Car();
  std::vector<int> toggles;
  bool visible = car->Visible;
  for (int step = 1; step <= 61; ++step) {
    game.Frames(1);
    if (car->Visible != visible) toggles.push_back(step);
    visible = car->Visible;
  }
  EXPECT_EQ(toggles, (std::vector<int>{21, 41, 61}));
}

TEST_F(RaceFlow, LevelsGrowByAQuarterWithBonusAndExtraRival) {
  StartRace();
  struct Expect {
    int level;
    int32_t distance;
    int32_t score;
    int rivals;
  };
  const Expect table[] = {{2, 31250, 50, 1},  {3, 39062, 150, 1}, {4, 48828, 300, 1},
                          {5, 61035, 500, 2}, {6, 76294, 750, 2}, {7, 95368, 1050, 2}};
  int viva = 0;
  for (const Expect& e : table) {
    SCOPED_TRACE(e.level);
    race.Distance = race.LevelDistance;
    game.Frames(1);
    EXPECT_EQ(form.Level, e.level);
    EXPECT_EQ(race.LevelDistance, e.distance);
    EXPECT_EQ(form.Score, e.score);
    EXPECT_EQ(race.Lives, 3);  // one more at the level start, one less at the car start
    EXPECT_EQ(race.Distance, 0);
    EXPECT_EQ(Played("viva"), ++viva);
    EXPECT_TRUE(form.Timer_Level.Enabled());
    auto rivals = AllLive<TEnemyCarFirst>();
    ASSERT_EQ(static_cast<int>(rivals.size()), e.rivals);
    EXPECT_DOUBLE_EQ(rivals[0]->Y, -420);
    if (e.rivals == 2) {
      EXPECT_DOUBLE_EQ(rivals[1]->Y, -620);
    }
    EXPECT_EQ(AllLive<TCarFura>().size(), 1u);
  }
}

TEST_F(RaceFlow, ALevelEndsOneFrameAfterItsDistanceIsCovered) {
  StartQuietDrive();
  Hold(false, true);  // Down holds the speed
  race.Speed = 10;
  race.Distance = race.LevelDistance - 10;
  game.Frames(1);
  EXPECT_EQ(race.Distance, race.LevelDistance);
  EXPECT_EQ(form.Level, 1);
  EXPECT_TRUE(race.Driving);

  TCarSprite* oldCar = Car();
  game.Frames(1);
  EXPECT_EQ(form.Level, 2);
  EXPECT_FALSE(race.Driving);
  EXPECT_TRUE(race.IntroRunning);
  EXPECT_DOUBLE_EQ(race.Speed, 0);
  // The frame ended before its sweep: the old scene is still in the engine, marked.
  EXPECT_TRUE(oldCar->Deaded());
  EXPECT_EQ(engine.CountOf<TCarSprite>(true), 2);
  game.Frames(1);
  EXPECT_EQ(engine.CountOf<TCarSprite>(true), 1);
}

TEST_F(RaceFlow, AnExtraLifeSurvivesTheLevelAndALostCarGoesOnWhereItWas) {
  StartQuietDrive();
  race.Lives += 1;  // as an extra life does
  race.Distance = race.LevelDistance;
  game.Frames(1);
  EXPECT_EQ(form.Level, 2);
  EXPECT_EQ(race.Lives, 4);

  QuietDrive();
  race.Distance = 5000;
  race.Speed = 10;
  race.Health = 20;
  Hold(false, true);
  // A police car rammed at 20 health wrecks the car; the new car draws lane 2 (X 448).
  auto* police = engine.Spawn<TCarPolice>();
  police->X = Car()->X;
  police->Y = Car()->Y;
  Script({2});
  ForgetSounds();
  game.Frames(1);

  EXPECT_EQ(race.Lives, 3);
  EXPECT_EQ(form.Level, 2);
  EXPECT_EQ(race.Distance, 5000);  // the level goes on from there, and the new car stands
  EXPECT_EQ(Played("boom"), 1);
  EXPECT_EQ(Played("boom_stena"), 0);
  TCarSprite* car = Live<TCarSprite>();
  ASSERT_NE(car, nullptr);
  EXPECT_DOUBLE_EQ(car->X, 448);
  EXPECT_DOUBLE_EQ(car->Y, 399);
  EXPECT_TRUE(race.Driving);
  EXPECT_DOUBLE_EQ(race.Speed, 0);
  EXPECT_DOUBLE_EQ(race.Health, 100);
  EXPECT_TRUE(race.Invulnerable);
  EXPECT_EQ(Live<TCarFura>(), nullptr);  // no truck for a car lost during a level
}

TEST_F(RaceFlow, LosingTheLastCarLeavesTheWreckThenShowsTheGameOverScreen) {
  StartQuietDrive();
  race.Lives = 1;
  form.ByeByeMyCar();
  // The wreck stays on the road: nothing is cleared or rebuilt.
  EXPECT_TRUE(race.GameOverPending);
  EXPECT_EQ(race.Lives, 0);
  EXPECT_FALSE(race.Driving);
  EXPECT_FALSE(Car()->Deaded());
  EXPECT_EQ(form.Screen, ScreenRace);
}

TEST_F(RaceFlow, TheLastCarLostInAFrameEndsTheRaceInThatFrameAfterTheWait) {
  StartQuietDrive();
  race.Lives = 1;
  race.Health = 10;
  race.Speed = 5;
  race.Distance = race.LevelDistance;  // the game over comes before the level's end
  form.Score = 1000000;                // earns the first place of the table
  Hold(false, true);
  auto* police = engine.Spawn<TCarPolice>();
  police->X = Car()->X;
  police->Y = Car()->Y;
  ASSERT_TRUE(game.fakes.clock->slept.empty());
  game.Frames(1);

  EXPECT_EQ(game.fakes.clock->slept, std::vector<uint32_t>{1200});
  EXPECT_EQ(form.Screen, ScreenGameOver);
  EXPECT_EQ(form.Level, 1);
  EXPECT_EQ(game.fakes.music->loaded.back(), "Music/GameOver.xm");
  ASSERT_EQ(engine.Count(), 1);
  EXPECT_EQ(static_cast<TImageSprite*>(engine.Items(0))->Image->Name(), "gameOver");
  EXPECT_EQ(engine.Items(0)->Z(), -1);

  // The name entry opens 5000 ms after the screen appeared, with the pointer back.
  game.Advance(4980);
  EXPECT_FALSE(form.GameEnterName);
  game.Advance(40);
  EXPECT_TRUE(form.GameEnterName);
  EXPECT_EQ(form.DXDraw.Cursor(), TCursorShape::crArrow);
  EXPECT_EQ(form.Score, 1000000);
}

TEST_F(RaceFlow, WithoutAPlaceTheGameOverScreenReturnsToTheMenuOnlyAfterItsWait) {
  StartRace();
  race.Lives = 1;
  form.ByeByeMyCar();
  game.Frames(1);
  ASSERT_EQ(form.Screen, ScreenGameOver);
  game.Key(vk::Escape);
  EXPECT_EQ(form.Screen, ScreenGameOver);
  game.Advance(5000);
  EXPECT_FALSE(form.GameEnterName);
  game.Key(vk::Escape);
  EXPECT_EQ(form.Screen, ScreenMainMenu);
}

TEST_F(RaceFlow, WithAPlaceEscapeDoesNothingAndEnterStoresTheEntryAtOnce) {
  StartRace();
  form.Score = 999999;
  form.PlayerName = "ZED";
  race.Lives = 1;
  form.ByeByeMyCar();
  game.Frames(1);
  ASSERT_EQ(form.Screen, ScreenGameOver);
  ASSERT_TRUE(form.Timer1.Enabled());  // before the qualification
  game.Key(vk::Escape);
  EXPECT_EQ(form.Screen, ScreenGameOver);
  game.Key(vk::Return);
  EXPECT_EQ(form.Screen, ScreenHighScores);
  EXPECT_EQ(form.HighScores[0].Name, "ZED");
  EXPECT_EQ(form.HighScores[0].Score, 999999);
}
