// A race that stands (paused, under the exit confirmation, or with the car stopped) through
// the real frame loop: no car is lost to the first rival, an exit confirmation does not
// outlive a new car's scene, and a checkpoint's repeat explosions do not pile up.
#include <string>

#include "platform/keys.h"
#include "race/hazards.h"
#include "race/police.h"
#include "race/traffic.h"
#include "race/weapons.h"
#include "screens/dialogs.h"
#include "tests/race_core/race_fixture.h"

namespace {

enum class TStand { Paused, ExitConfirmation, Stopped };

const char* Name(TStand s) {
  switch (s) {
    case TStand::Paused:
      return "Paused";
    case TStand::ExitConfirmation:
      return "ExitConfirmation";
    case TStand::Stopped:
      return "Stopped";
  }
  return "";
}
void PrintTo(TStand s, std::ostream* os) {
  *os << Name(s);
}

class StandingRace : public RaceFixture, public ::testing::WithParamInterface<TStand> {
 protected:
  void Stand(TStand how) {
    if (how == TStand::Paused) game.Key(vk::Letter('P'));
    if (how == TStand::ExitConfirmation) game.Key(vk::Escape);
    if (how == TStand::Stopped) {
      race.Speed = 0;
      Hold(false, true);  // braking keeps a standing car standing
    }
  }
  bool Standing(TStand how) const {
    if (how == TStand::Paused) return race.Paused && !race.Driving;
    if (how == TStand::ExitConfirmation) return form.GameMainExit && !race.Driving;
    return race.Driving && race.Speed == 0;
  }
};

// ---- the first rival ----

class FirstRivalWhileStanding : public StandingRace {};

TEST_P(FirstRivalWhileStanding, DoesItsDamageButLosesNoCar) {
  StartQuietDrive();
  Stand(GetParam());
  ASSERT_TRUE(Standing(GetParam()));
  race.Speed = 5;  // the crash's damage is the speed times three: more than is left
  race.Health = 1;
  TCarSprite* car = Car();
  auto* rival = engine.Spawn<TEnemyCarFirst>(0.0);
  rival->X = car->X;
  rival->Y = car->Y - rival->Height + 10;
  ForgetSounds();

  game.Frames(3);
  EXPECT_EQ(race.Lives, 3);
  EXPECT_EQ(Car(), car) << "the same car, not a new scene";
  EXPECT_FALSE(race.GameOverPending);
  EXPECT_EQ(Live<TEnemyCarFirst>(), nullptr) << "the rival crashed all the same";
  EXPECT_NE(Live<TBoomSprite>(), nullptr);
  EXPECT_EQ(Played("dead"), 0);
  if (GetParam() == TStand::ExitConfirmation) {
    EXPECT_TRUE(form.GameMainExit);
    EXPECT_EQ(engine.CountOf<TMainExit>(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, FirstRivalWhileStanding,
                         ::testing::Values(TStand::Paused, TStand::ExitConfirmation),
                         [](const auto& info) { return std::string(Name(info.param)); });

// ---- a new car under the exit confirmation ----

TEST_F(StandingRace, ACarLostUnderTheExitConfirmationClosesIt) {
  StartQuietDrive();
  Stand(TStand::ExitConfirmation);
  ASSERT_EQ(engine.CountOf<TMainExit>(), 1);
  // A checkpoint on the car loses it whatever the race is doing.
  TCarSprite* car = Car();
  auto* checkpoint = engine.Spawn<TPoliceState>();
  checkpoint->X = car->X - 20;
  checkpoint->Y = car->Y - 20;

  game.Frames(1);
  ASSERT_EQ(race.Lives, 2);
  EXPECT_FALSE(form.GameMainExit);
  EXPECT_EQ(engine.CountOf<TMainExit>() + engine.CountOf<TMainExit_Word>(), 0);
  EXPECT_EQ(form.DXDraw.Caption(), "AsphaltFeudRiders");
  EXPECT_TRUE(race.Driving);

  // The race goes on for the new car as for its rival, and nothing answers where Yes was.
  Hold(true);
  game.Frames(30);
  EXPECT_GT(race.Speed, 0);
  game.PointerMove(300, 360);
  game.Click(300, 360);
  EXPECT_FALSE(form.Terminated());
  EXPECT_EQ(form.Screen, ScreenRace);
}

// ---- an obstacle at a checkpoint near the level's end ----

class RepeatExplosions : public StandingRace {};

TEST_P(RepeatExplosions, StayOnePerObstacleWhileTheSceneStands) {
  StartQuietDrive();
  race.Distance = race.LevelDistance - 500;  // within the last 1000 units
  race.SignActive = true;
  auto* checkpoint = engine.Spawn<TPoliceState>();
  checkpoint->Y = 40;
  auto* barrier = engine.Spawn<TStolb>();
  barrier->X = 120;
  barrier->Y = 100;
  game.Frames(5);
  ASSERT_EQ(engine.CountOf<TBoomSprite>(), 1) << "it exploded, and stays";
  ASSERT_FALSE(barrier->Deaded());

  Stand(GetParam());
  ASSERT_TRUE(Standing(GetParam()));
  game.Frames(600);  // ten seconds
  EXPECT_EQ(engine.CountOf<TBoomSprite>(), 1);
  EXPECT_EQ(race.Lives, 3);

  // The repeat is kept: once its explosion has gone the obstacle explodes again.
  engine.KillAll<TBoomSprite>();
  game.Frames(1);
  EXPECT_EQ(engine.CountOf<TBoomSprite>(), 1);
  EXPECT_EQ(engine.First<TBoomSprite>()->RepeatOf, barrier->Serial());
}

INSTANTIATE_TEST_SUITE_P(Ways, RepeatExplosions,
                         ::testing::Values(TStand::Paused, TStand::ExitConfirmation,
                                           TStand::Stopped),
                         [](const auto& info) { return std::string(Name(info.param)); });

// Two obstacles at one checkpoint: one repeat explosion each.
TEST_F(StandingRace, EachObstacleHasItsOwnRepeat) {
  StartQuietDrive();
  race.Distance = race.LevelDistance - 500;
  auto* checkpoint = engine.Spawn<TPoliceState>();
  checkpoint->Y = 40;
  for (double x : {60.0, 170.0}) {
    auto* barrier = engine.Spawn<TStolb>();
    barrier->X = x;
    barrier->Y = 100;
  }
  Stand(TStand::Paused);
  game.Frames(100);
  EXPECT_EQ(engine.CountOf<TBoomSprite>(), 2);
}

}  // namespace
