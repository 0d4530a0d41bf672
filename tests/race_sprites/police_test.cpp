#include <cmath>
#include <functional>

#include "tests/race_sprites/road_scene.h"

namespace {

TEST_F(RoadScene, PoliceCarStartsBehindOnTheFarSideWithItsSiren) {
  struct Case {
    double playerX, startX;
  };
  for (Case c : {Case{399.9, 520}, Case{400, 210}, Case{90, 520}, Case{650, 210}}) {
    race().PoliceChase = false;
    race().PlayerX = c.playerX;
    auto* police = engine().Spawn<TCarPolice>();
    EXPECT_DOUBLE_EQ(police->X, c.startX) << c.playerX;
    EXPECT_DOUBLE_EQ(police->Y, 590);
    EXPECT_FALSE(police->CaughtUp);
    EXPECT_TRUE(race().PoliceChase);
  }
  EXPECT_EQ(CountPlayed("police"), 4);
}

// A player holding 9 or more while the police car paces it makes it fall back; once it
// has fallen back past 500 it leaves at the bottom, even if the player slows down.
TEST_F(RoadScene, PoliceCarOvertakenEarlyFallsBackAndLeaves) {
  race().Speed = 10;
  race().PlayerX = 300;
  auto* police = engine().Spawn<TCarPolice>();

  Step(17);
  EXPECT_DOUBLE_EQ(police->Y, 505);
  Step();  // the surge takes 90 / 5 = 18 steps
  EXPECT_DOUBLE_EQ(police->Y, 500);
  Step();  // pacing: the fast player gains on it
  EXPECT_DOUBLE_EQ(police->Y, 501);
  EXPECT_TRUE(police->CaughtUp);
  EXPECT_DOUBLE_EQ(police->X, 520 - (520 - 300) / 250.0);

  race().Speed = 5;  // slowing down no longer brings it back
  Step(99);
  EXPECT_DOUBLE_EQ(police->Y, 600);
  EXPECT_TRUE(race().PoliceChase);
  game.fakes.waves->stopped.clear();
  engine().MoveAll(1);
  EXPECT_DOUBLE_EQ(police->Y, 601);
  EXPECT_TRUE(police->Deaded());
  EXPECT_FALSE(race().PoliceChase);
  EXPECT_EQ(game.fakes.waves->stopped, (std::vector<std::string>{"police"}));
}

TEST_F(RoadScene, PoliceCarRisesOnePixelPerStepAgainstNitroSpeed) {
  race().Speed = 14;
  auto* police = engine().Spawn<TCarPolice>();
  Step(3);
  EXPECT_DOUBLE_EQ(police->Y, 587);
}

TEST_F(RoadScene, PoliceCarLeavingAtTheTopEndsTheChase) {
  race().Speed = 0;
  race().PlayerY = 2000;  // far from the band: it just paces upward
  auto* police = At(engine().Spawn<TCarPolice>(), 300, 0.5);
  engine().MoveAll(1);
  EXPECT_DOUBLE_EQ(police->Y, -0.5);
  EXPECT_TRUE(police->Deaded());
  EXPECT_FALSE(race().PoliceChase);
}

// The whole chase of a player driving at 8: surge, pacing upward, cutting in just ahead of
// the car, the arrest that freezes the car and brakes it, and the lost car.
TEST_F(RoadScene, ChaseAtEightEndsInAnArrestThatLosesTheCar) {
  TCarSprite* car = PlaceCar(150, 8);
  auto* police = engine().Spawn<TCarPolice>();
  ASSERT_DOUBLE_EQ(police->X, 520);

  Step(13);  // 590 - 13 * 7
  EXPECT_DOUBLE_EQ(police->Y, 499);
  EXPECT_FALSE(police->CaughtUp);

  // Pacing: up one pixel per step until its bottom edge is less than 120 above the car.
  int pacing = 0;
  while (police->Y > 258) {
    double y = police->Y;
    Step();
    ASSERT_DOUBLE_EQ(police->Y, y - 1);
    ASSERT_LT(++pacing, 400);
  }
  EXPECT_EQ(pacing, 241);
  EXPECT_TRUE(police->CaughtUp);

  // Cutting in: it keeps its height and closes 1/100 of the sideways gap per step.
  int cutting = 0;
  while (!race().PoliceArrest) {
    double x = police->X;
    Step();
    ASSERT_DOUBLE_EQ(police->Y, 258);
    if (!race().PoliceArrest) {
      ASSERT_DOUBLE_EQ(police->X, x - (x - 150) / 100);
    }
    ASSERT_LT(++cutting, 1000);
  }
  EXPECT_LT(std::fabs(police->X - 150), 10);
  EXPECT_DOUBLE_EQ(race().Speed, 8);
  EXPECT_DOUBLE_EQ(race().Health, 100) << "the two cars never touched";

  // The arrest: the car is frozen, steering does nothing, the police brake it to a stop,
  // and the car is lost on the first step that leaves less than 0.2.
  game.fakes.input->held.Left = true;
  double lastSpeed = race().Speed;
  for (int braking = 0; race().Lives == 3; ++braking) {
    ASSERT_LT(braking, 400);
    lastSpeed = race().Speed;
    Step();
    if (race().Lives == 3) {
      ASSERT_NEAR(race().Speed, lastSpeed - 0.04, 1e-12);
      ASSERT_GE(race().Speed, 0.2);
      ASSERT_DOUBLE_EQ(car->X, 150);
    }
  }
  EXPECT_LT(lastSpeed - 0.04, 0.2);
  EXPECT_FALSE(race().PoliceArrest);
  EXPECT_FALSE(race().PoliceChase);
  EXPECT_EQ(Live<TCarPolice>(), 0);
  EXPECT_EQ(CountPlayed("boom"), 0) << "an arrest makes no sound of its own";
}

struct ArrestCase {
  const char* name;
  double speed;
  int stepsToLoss;
};
void PrintTo(const ArrestCase& c, std::ostream* os) {
  *os << c.name;
}

class PoliceArrest : public RoadScene, public ::testing::WithParamInterface<ArrestCase> {};

TEST_P(PoliceArrest, LosesTheCarOnTheFirstStepBelowTwoTenths) {
  const ArrestCase& c = GetParam();
  PlaceCar(300, c.speed);
  // Just ahead of the car and level with it: the first step grabs it.
  At(engine().Spawn<TCarPolice>(), 305, 399 - 120 - 70)->CaughtUp = true;
  Step();
  ASSERT_TRUE(race().PoliceArrest);
  ASSERT_DOUBLE_EQ(race().Speed, c.speed);
  for (int step = 1; step < c.stepsToLoss; ++step) {
    Step();
    ASSERT_EQ(race().Lives, 3) << "lost early, at step " << step;
  }
  Step();
  EXPECT_EQ(race().Lives, 2);
  EXPECT_FALSE(race().PoliceArrest);
}

INSTANTIATE_TEST_SUITE_P(Cases, PoliceArrest,
                         ::testing::Values(ArrestCase{"AtTen", 10, 246},
                                           ArrestCase{"Standing", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the police car plows through, and what stops it.
struct RamCase {
  const char* name;
  std::function<TImageSprite*(TSpriteEngine&)> make;
  bool explodes;
  bool otherKilled;
  bool policeKilled;
  int newRivals;
};
void PrintTo(const RamCase& c, std::ostream* os) {
  *os << c.name;
}

class PoliceRam : public RoadScene, public ::testing::WithParamInterface<RamCase> {};

TEST_P(PoliceRam, WrecksTrafficAndBarriersAndStopsAtACheckpoint) {
  const RamCase& c = GetParam();
  race().Driving = false;  // nothing moves; only the collision passes run
  race().PoliceChase = true;
  auto* police = At(engine().Spawn<TCarPolice>(), 300, 300);
  TImageSprite* other = At(c.make(engine()), 310, 330);
  game.fakes.waves->stopped.clear();

  engine().MoveAll(1);

  EXPECT_EQ(other->Deaded(), c.otherKilled);
  EXPECT_EQ(police->Deaded(), c.policeKilled);
  auto booms = All<TBoomSprite>();
  if (c.explodes) {
    ASSERT_EQ(booms.size(), 2u);
    EXPECT_EQ(CountPlayed("boom"), 1);
    EXPECT_DOUBLE_EQ(booms[0]->X, 320);  // at the other sprite
    EXPECT_DOUBLE_EQ(booms[0]->Y, 330);
    EXPECT_DOUBLE_EQ(booms[1]->X, 310);  // at the police car
    EXPECT_DOUBLE_EQ(booms[1]->Y, 300);
  } else {
    EXPECT_TRUE(booms.empty());
    EXPECT_TRUE(Played().size() == 1 && Played()[0] == "police");
  }
  int newRivals = 0;
  for (TEnemyCar* r : All<TEnemyCar>()) newRivals += r != other;
  EXPECT_EQ(newRivals, c.newRivals);
  EXPECT_EQ(race().PoliceChase, !c.policeKilled);
  if (c.policeKilled) {
    EXPECT_EQ(game.fakes.waves->stopped, (std::vector<std::string>{"police"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PoliceRam,
    ::testing::Values(
        RamCase{"Rival", [](TSpriteEngine& e) { return e.Spawn<TEnemyCar>(); }, true, true, false,
                1},
        RamCase{"FirstRival", [](TSpriteEngine& e) { return e.Spawn<TEnemyCarFirst>(0.0); }, true,
                true, false, 1},
        RamCase{"TownCar", [](TSpriteEngine& e) { return e.Spawn<TEnemyCityCar>(); }, true, true,
                false, 0},
        RamCase{"RoadBarrier", [](TSpriteEngine& e) { return e.Spawn<TStolb>(); }, true, true,
                false, 0},
        RamCase{"PoliceBarrier", [](TSpriteEngine& e) { return e.Spawn<TPoliceZabor>(0); }, true,
                true, false, 0},
        RamCase{"Checkpoint", [](TSpriteEngine& e) { return e.Spawn<TPoliceState>(); }, true, false,
                true, 0},
        RamCase{"SpikeStrip", [](TSpriteEngine& e) { return e.Spawn<TPoliceShips>(0); }, false,
                false, false, 0},
        RamCase{"Puddle", [](TSpriteEngine& e) { return e.Spawn<TLuja>(); }, false, false, false,
                0},
        RamCase{"Pickup", [](TSpriteEngine& e) { return e.Spawn<TBonusSprite>(); }, false, false,
                false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadScene, PoliceCarIgnoresThePlayersCarInItsOwnPass) {
  PlaceCar(300, 5);
  race().Paused = true;  // the car is frozen and runs no pass of its own
  auto* police = At(engine().Spawn<TCarPolice>(), 300, 300);
  engine().MoveAll(1);
  EXPECT_FALSE(police->Deaded());
  EXPECT_EQ(Live<TBoomSprite>(), 0);
  EXPECT_DOUBLE_EQ(race().Health, 100);
}

// ---- the checkpoint ----

struct ObstacleCase {
  const char* name;
  int draw;
  int barriers, townCars, puddles;  // replacements
};
void PrintTo(const ObstacleCase& c, std::ostream* os) {
  *os << c.name;
}

class CheckpointObstacle : public RoadScene, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(CheckpointObstacle, WrecksTheObstacleAndMayReplaceIt) {
  const ObstacleCase& c = GetParam();
  race().Driving = false;
  auto* checkpoint = At(engine().Spawn<TPoliceState>(), 35, 100);
  auto* puddle = At(engine().Spawn<TLuja>(), 200, 120);
  Draws({c.draw});

  engine().MoveAll(1);

  EXPECT_TRUE(puddle->Deaded());
  EXPECT_FALSE(checkpoint->Deaded());
  auto booms = All<TBoomSprite>();
  ASSERT_EQ(booms.size(), 1u);
  EXPECT_DOUBLE_EQ(booms[0]->X, 210);
  EXPECT_DOUBLE_EQ(booms[0]->Y, 120);
  EXPECT_EQ(Live<TStolb>(), c.barriers);
  EXPECT_EQ(Live<TEnemyCityCar>(), c.townCars);
  EXPECT_EQ(Live<TLuja>(), c.puddles);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckpointObstacle,
    ::testing::Values(ObstacleCase{"Draw0", 0, 1, 0, 0}, ObstacleCase{"Draw10", 10, 1, 0, 0},
                      ObstacleCase{"Draw11", 11, 0, 1, 0}, ObstacleCase{"Draw25", 25, 0, 1, 0},
                      ObstacleCase{"Draw26", 26, 0, 0, 1}, ObstacleCase{"Draw32", 32, 0, 0, 1},
                      ObstacleCase{"Draw33", 33, 0, 0, 0}, ObstacleCase{"Draw100", 100, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadScene, NearTheLevelsEndTheCheckpointLeavesObstaclesButStillReplacesRivals) {
  race().Speed = 0;
  race().LevelDistance = 25000;
  race().Distance = 24001;  // 999 left
  At(engine().Spawn<TPoliceState>(), 35, 100);
  auto* townCar = At(engine().Spawn<TEnemyCityCar>(), 112, 100);
  auto* rival = At(engine().Spawn<TEnemyCar>(), 267, 100);
  const size_t drawsBefore = game.fakes.random->asked.size();

  Step();
  EXPECT_FALSE(townCar->Deaded());
  EXPECT_EQ(Live<TBoomSprite>(), 2);
  EXPECT_EQ(Live<TEnemyCar>(), 1);
  EXPECT_NE(All<TEnemyCar>()[0], rival);
  // Still touching, it explodes again, but one explosion of its own at a time: a scene
  // standing still would otherwise pile one up on every step.
  townCar->Y = 100;
  Step();
  EXPECT_FALSE(townCar->Deaded());
  EXPECT_EQ(Live<TBoomSprite>(), 2);
  for (TBoomSprite* boom : All<TBoomSprite>())
    if (boom->RepeatOf == townCar->Serial()) boom->Kill();
  townCar->Y = 100;
  Step();
  EXPECT_FALSE(townCar->Deaded());
  EXPECT_EQ(Live<TBoomSprite>(), 2);
  // Only the new rival's lane was drawn: no replacement draws for the town car.
  EXPECT_EQ(game.fakes.random->asked.size(), drawsBefore + 1);

  race().Distance = 24000;  // 1000 left: back to normal
  townCar->Y = 100;
  Draws({50});
  Step();
  EXPECT_EQ(Live<TEnemyCityCar>(), 0);
}

TEST_F(RoadScene, CarRunningIntoACheckpointIsLostWhateverItsState) {
  TCarSprite* car = PlaceCar(200, 1);
  race().Invulnerable = true;
  form().Timer_Level.SetEnabled(true);
  auto* checkpoint = At(engine().Spawn<TPoliceState>(), 35, 300);
  ASSERT_TRUE(race().Invulnerable);

  engine().MoveAll(1);

  EXPECT_TRUE(checkpoint->Deaded());
  EXPECT_TRUE(car->Deaded());
  EXPECT_EQ(race().Lives, 2);
  EXPECT_EQ(Played(), (std::vector<std::string>{"dead", "boom"}));
  auto booms = All<TBoomSprite>(/*includeDead=*/true);
  ASSERT_EQ(booms.size(), 1u);
  EXPECT_DOUBLE_EQ(booms[0]->X, 45);
  EXPECT_DOUBLE_EQ(booms[0]->Y, 300);
}

TEST_F(RoadScene, CheckpointScrollsAndPublishesItsTop) {
  race().Speed = 7;
  auto* checkpoint = engine().Spawn<TPoliceState>();
  EXPECT_TRUE(race().CheckpointActive);
  EXPECT_DOUBLE_EQ(checkpoint->X, 35);
  EXPECT_DOUBLE_EQ(checkpoint->Y, -180);
  Step(2);
  EXPECT_DOUBLE_EQ(checkpoint->Y, -166);
  EXPECT_DOUBLE_EQ(race().CheckpointY, -166);
  race().Driving = false;
  Step();
  EXPECT_DOUBLE_EQ(race().CheckpointY, -166);
}

// ---- spike strips and the police barrier ----

struct BlockCase {
  const char* name;
  bool strip;
  double health, speed;
  double healthAfter, speedAfter;
  std::vector<std::string> sounds;
  bool lost;
};
void PrintTo(const BlockCase& c, std::ostream* os) {
  *os << c.name;
}

class PoliceBlock : public RoadScene, public ::testing::WithParamInterface<BlockCase> {};

// Both ignore invulnerability and the level banner.
TEST_P(PoliceBlock, StrikesTheCarOnce) {
  const BlockCase& c = GetParam();
  PlaceCar(300, c.speed);
  race().Health = c.health;
  race().Invulnerable = true;
  form().Timer_Level.SetEnabled(true);
  TImageSprite* block = c.strip ? static_cast<TImageSprite*>(engine().Spawn<TPoliceShips>(290))
                                : engine().Spawn<TPoliceZabor>(290);
  block->Y = 399 - block->Height + 5;

  engine().MoveAll(1);

  EXPECT_EQ(Played(), c.sounds);
  EXPECT_EQ(All<TBoomSprite>(true).size(), 0u) << "no explosion";
  EXPECT_FALSE(block->Collidable);
  EXPECT_EQ(block->Deaded(), !c.strip || c.lost) << "the strip stays, the barrier goes";
  if (c.lost) {
    EXPECT_EQ(race().Lives, 2);
    return;
  }
  EXPECT_DOUBLE_EQ(race().Health, c.healthAfter);
  EXPECT_DOUBLE_EQ(race().Speed, c.speedAfter);
  engine().RemoveDead();
  if (c.strip) {
    race().Speed = 3;  // driving on over it: out of play, it lies on the road
    double y = block->Y;
    Step(3);
    EXPECT_DOUBLE_EQ(race().Health, c.healthAfter);
    EXPECT_EQ(CountPlayed("boom_stena"), 1);
    EXPECT_DOUBLE_EQ(block->Y, y + 9);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PoliceBlock,
    ::testing::Values(BlockCase{"Strip", true, 100, 1, 95, 0, {"boom_stena"}, false},
                      BlockCase{"Barrier", false, 100, 1, 70, 0, {"boom_stena"}, false},
                      BlockCase{"BarrierSlowsByOne", false, 80, 5, 50, 4, {"boom_stena"}, false},
                      BlockCase{"StripLastHealth", true, 5, 1, 0, 0, {"dead", "boom"}, true},
                      BlockCase{"BarrierLastHealth", false, 30, 1, 0, 0, {"dead", "boom"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
