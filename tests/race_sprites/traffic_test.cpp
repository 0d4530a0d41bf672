/*
 * Exercises the road traffic (rivals, the first rival and town cars) inside a hand-built
 * RoadScene: each test spawns sprites, sets race values, runs Step() (move every sprite once, then
 * sweep the dead) and checks positions, health, speed, lives and played sounds. The crash tests
 * share TrafficScene::VehicleTouching, which places a vehicle already overlapping the player's
 * car, so a single step runs the collision. The other tests cover sideways steering toward the
 * player, the lane bounds, the first rival's wait during the intro, queueing behind a checkpoint,
 * lane and picture choice from scripted random draws, and traffic passing through other sprites.
 */
#include <cmath>
#include <functional>

#include "tests/race_sprites/road_scene.h"

namespace {

// Picks which traffic class VehicleTouching spawns, so one parameter table can cover all three.
enum class Vehicle { Rival, FirstRival, TownCar };

// One crash: the car's state before the step, then what one step must leave behind.
struct CrashCase {
  const char* name;
  Vehicle vehicle;
  double speed;
  bool invulnerable;
  bool banner;  // the level banner shows (Timer_Level running)
  bool driving;
  // Exact values after the single step; for example, at speed 10 health goes from 100 to 70 and
  // speed from 10 to 8.
  double healthAfter;
  double speedAfter;
  bool explodes;
  bool replaced;  // a new rival comes in at the top
  std::vector<std::string> sounds;
};
// Makes gtest print only the case name when it reports a parameter.
void PrintTo(const CrashCase& c, std::ostream* os) {
  *os << c.name;
}

class TrafficScene : public RoadScene {
 protected:
  // A vehicle whose front overlaps the car's top by 10 pixels.
  TImageSprite* VehicleTouching(Vehicle v, const TCarSprite& car) {
    TImageSprite* s = nullptr;
    if (v == Vehicle::Rival) s = engine().Spawn<TEnemyCar>();
    if (v == Vehicle::FirstRival) s = engine().Spawn<TEnemyCarFirst>(-420.0);
    if (v == Vehicle::TownCar) s = engine().Spawn<TEnemyCityCar>();
    // Spawning chooses its own position, so At overrides it: Y = car.Y - Height + 10 puts the
    // vehicle's bottom edge 10 pixels below the car's top, e.g. 409 - Height for a car at 399.
    return At(s, car.X, car.Y - s->Height + 10);
  }
};

class TrafficCrash : public TrafficScene, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(TrafficCrash, CostsHealthAndSpeedAsTheCarCrashes) {
  const CrashCase& c = GetParam();
  TCarSprite* car = PlaceCar(270, c.speed);
  race().Invulnerable = c.invulnerable;
  form().Timer_Level.SetEnabled(c.banner);
  TImageSprite* vehicle = VehicleTouching(c.vehicle, *car);
  // Saved before the step because the crashed vehicle is swept away, yet the explosion is checked
  // against where it stood.
  const double vx = vehicle->X, vy = vehicle->Y;
  race().Driving = c.driving;

  Step();

  EXPECT_DOUBLE_EQ(race().Health, c.healthAfter);
  EXPECT_DOUBLE_EQ(race().Speed, c.speedAfter);
  // Rivals are counted below instead, since a replacement is itself a TEnemyCar.
  EXPECT_EQ(Live<TEnemyCarFirst>() + Live<TEnemyCityCar>(), 0) << "the vehicle is removed";
  auto booms = All<TBoomSprite>();
  ASSERT_EQ(booms.size(), c.explodes ? 1u : 0u);
  if (c.explodes) {
    EXPECT_DOUBLE_EQ(booms[0]->X, vx + 10);
    EXPECT_DOUBLE_EQ(booms[0]->Y, vy);
  }
  auto rivals = All<TEnemyCar>();
  // The crashed rival is gone, so exactly one TEnemyCar means a replacement came in; a crashed
  // first rival is replaced by a plain TEnemyCar too.
  ASSERT_EQ(rivals.size(), c.replaced ? 1u : 0u);
  if (c.replaced) {
    EXPECT_DOUBLE_EQ(rivals[0]->Y, -140) << "the replacement starts at the top";
  }
  EXPECT_EQ(Played(), c.sounds);
  // None of these cases drops health to zero, so the car always survives.
  EXPECT_EQ(race().Lives, 3);
}

// In every case that takes damage, the loss in health is three times the speed: 30 at 10, 15 at 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrafficCrash,
    ::testing::Values(
        CrashCase{"RivalAtTen",
                  Vehicle::Rival,
                  10,
                  false,
                  false,
                  true,
                  70,
                  8,
                  true,
                  true,
                  {"boom_stena"}},
        CrashCase{"TownCarAtTen",
                  Vehicle::TownCar,
                  10,
                  false,
                  false,
                  true,
                  70,
                  8,
                  true,
                  false,
                  {"boom_stena"}},
        CrashCase{"FirstRivalAtTen",
                  Vehicle::FirstRival,
                  10,
                  false,
                  false,
                  true,
                  70,
                  8,
                  true,
                  true,
                  {"boom_stena"}},
        // No floor on the speed here: the car's next step turns it into a standstill.
        CrashCase{"RivalIntoStandingCar",
                  Vehicle::Rival,
                  0,
                  false,
                  false,
                  true,
                  100,
                  -2,
                  true,
                  true,
                  {"boom_stena"}},
        CrashCase{"RivalIntoInvulnerableCar",
                  Vehicle::Rival,
                  1,
                  true,
                  false,
                  true,
                  100,
                  -1,
                  true,
                  true,
                  {"boom_stena"}},
        CrashCase{
            "RivalDuringBanner", Vehicle::Rival, 10, false, true, true, 100, 10, false, false, {}},
        CrashCase{"TownCarDuringBanner",
                  Vehicle::TownCar,
                  10,
                  false,
                  true,
                  true,
                  100,
                  10,
                  false,
                  false,
                  {}},
        // The first rival is not covered by the banner.
        CrashCase{"FirstRivalDuringBanner",
                  Vehicle::FirstRival,
                  10,
                  false,
                  true,
                  true,
                  70,
                  8,
                  true,
                  true,
                  {"boom_stena"}},
        // A standing race (paused): the rival and the town car crash silently...
        CrashCase{
            "RivalWhileNotDriving", Vehicle::Rival, 5, false, false, false, 85, 3, true, true, {}},
        CrashCase{"TownCarWhileNotDriving",
                  Vehicle::TownCar,
                  5,
                  false,
                  false,
                  false,
                  85,
                  3,
                  true,
                  false,
                  {}},
        // ...and so does the first rival: a standing race loses no car to it.
        CrashCase{"FirstRivalWhileNotDriving",
                  Vehicle::FirstRival,
                  5,
                  false,
                  false,
                  false,
                  85,
                  3,
                  true,
                  true,
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Health before a crash at 5.5, and whether that crash must cost a life.
struct LossCase {
  const char* name;
  Vehicle vehicle;
  double health;
  bool lost;
};
void PrintTo(const LossCase& c, std::ostream* os) {
  *os << c.name;
}

class TrafficCrashLoss : public TrafficScene, public ::testing::WithParamInterface<LossCase> {};

// Health 16.5 lies in the lowest band (top speed 5.5): a crash at 5.5 takes exactly 16.5.
TEST_P(TrafficCrashLoss, LosesTheCarOnlyWhenNoHealthIsLeft) {
  const LossCase& c = GetParam();
  // Speed 5.5 gives the 16.5 crash that the two health values straddle.
  TCarSprite* car = PlaceCar(270, 5.5);
  race().Health = c.health;
  VehicleTouching(c.vehicle, *car);

  Step();

  if (c.lost) {
    // A lost car plays "dead" and "boom" instead of "boom_stena", and the race restarts it with
    // full health, zero speed and a fresh car sprite.
    EXPECT_EQ(Played(), (std::vector<std::string>{"dead", "boom"}));
    EXPECT_EQ(race().Lives, 2);
    EXPECT_DOUBLE_EQ(race().Health, 100);
    EXPECT_DOUBLE_EQ(race().Speed, 0);
    EXPECT_EQ(Live<TCarSprite>(), 1);
    EXPECT_NE(All<TCarSprite>()[0], car) << "a new car stands on a rebuilt road";
  } else {
    EXPECT_EQ(Played(), (std::vector<std::string>{"boom_stena"}));
    EXPECT_EQ(race().Lives, 3);
    // 16.9 - 16.5 leaves 0.4, compared with a tolerance because the subtraction is not exact in
    // doubles.
    EXPECT_NEAR(race().Health, 0.4, 1e-9);
    EXPECT_EQ(All<TCarSprite>()[0], car);
  }
}

// While the race stands (paused, the exit confirmation open) no crash loses the car, the
// first rival's included: the damage is done, the car is kept.
TEST_F(TrafficScene, NoRivalLosesTheCarWhileTheRaceStands) {
  for (Vehicle v : {Vehicle::Rival, Vehicle::FirstRival, Vehicle::TownCar}) {
    // One fixture serves all three vehicles, so the engine, the sound log, health and lives are
    // reset on each pass.
    engine().Clear();
    game.fakes.waves->played.clear();
    TCarSprite* car = PlaceCar(270, 5.5);
    race().Health = 16.5;
    race().Lives = 3;
    VehicleTouching(v, *car);
    // Turned off only after the car and vehicle are placed, so the step itself runs with the race
    // standing.
    race().Driving = false;
    Step();
    EXPECT_EQ(race().Lives, 3) << static_cast<int>(v);
    EXPECT_EQ(All<TCarSprite>()[0], car);
    // Not even "boom_stena" plays, matching the silent not-driving crash cases above.
    EXPECT_TRUE(Played().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrafficCrashLoss,
    ::testing::Values(LossCase{"RivalToZero", Vehicle::Rival, 16.5, true},
                      LossCase{"FirstRivalToZero", Vehicle::FirstRival, 16.5, true},
                      LossCase{"TownCarToZero", Vehicle::TownCar, 16.5, true},
                      LossCase{"RivalLeavingSome", Vehicle::Rival, 16.9, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Rivals close 1/150 of the sideways gap while within 300 pixels of the car; the first
// rival measures before its move, the others after it.
struct SteerCase {
  const char* name;
  bool first;
  // The rival's Y before the step; it moves down 2 during the step because the speed is 0.
  double startY;
  bool steers;
};
void PrintTo(const SteerCase& c, std::ostream* os) {
  *os << c.name;
}

class RivalSteering : public RoadScene, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(RivalSteering, ClosesOneHundredFiftiethOfTheGapWithinThreeHundredPixels) {
  const SteerCase& c = GetParam();
  race().Speed = 0;  // the car stands; the rival still comes down 2 per step
  race().PlayerX = 112;
  race().PlayerY = 399;
  TImageSprite* rival = c.first ? static_cast<TImageSprite*>(engine().Spawn<TEnemyCarFirst>(0.0))
                                : engine().Spawn<TEnemyCar>();
  // Sideways gap to PlayerX is 422 - 112 = 310, so one steering step moves the rival about 2.07 to
  // the left.
  At(rival, 422, c.startY);

  Step();

  EXPECT_DOUBLE_EQ(rival->Y, c.startY + 2);
  EXPECT_DOUBLE_EQ(rival->X, c.steers ? 422 - (422 - 112) / 150.0 : 422);
}

// Rivals measure from their moved Y: 97 becomes 99, exactly 300 from 399, no steering; 97.5 gives
// 299.5 and steers. The first rival measures first: 99 is 300 away, 99.5 steers. Below the car,
// 690 moves to 692 (293 away) and steers; 698 moves to 700 (301) and does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, RivalSteering,
    ::testing::Values(SteerCase{"RivalAfterMoveAtThreeHundred", false, 97, false},
                      SteerCase{"RivalAfterMoveJustInside", false, 97.5, true},
                      SteerCase{"RivalAtThreeHundredBeforeMove", false, 99, true},
                      SteerCase{"FirstAtThreeHundredBeforeMove", true, 99, false},
                      SteerCase{"FirstJustInside", true, 99.5, true},
                      SteerCase{"RivalBelowTheCar", false, 690, true},
                      SteerCase{"RivalFarBelowTheCar", false, 698, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Rivals are pushed into X 90 to 710, the first rival is not, and with Driving off nothing moves
// down.
TEST_F(RoadScene, RivalsStayOnTheRoadButTheFirstRivalIsNotHeld) {
  race().Driving = false;  // held whether or not the race drives
  auto* rival = At(engine().Spawn<TEnemyCar>(), 40, -140);
  auto* first = At(engine().Spawn<TEnemyCarFirst>(-420.0), 40, -420);
  auto* right = At(engine().Spawn<TEnemyCar>(), 760, -140);

  Step();

  EXPECT_DOUBLE_EQ(rival->X, 90);
  EXPECT_DOUBLE_EQ(right->X, 710);
  EXPECT_DOUBLE_EQ(first->X, 40);
  EXPECT_DOUBLE_EQ(rival->Y, -140) << "no move while the race stands";
}

TEST_F(RoadScene, FirstRivalWaitsOutTheIntro) {
  race().Speed = 2;
  race().IntroRunning = true;
  auto* first = At(engine().Spawn<TEnemyCarFirst>(-420.0), 200, -420);
  // The first rival stays put for the whole intro even with speed 2.
  Step(5);
  EXPECT_DOUBLE_EQ(first->Y, -420);
  race().IntroRunning = false;
  Step();
  // Once the intro ends it moves speed + 2 = 4 per step, like the other traffic.
  EXPECT_DOUBLE_EQ(first->Y, -416);
}

TEST_F(RoadScene, RivalQueuesAboveACheckpointAndDrivesOnWhenItHasGone) {
  // At speed 3 a free rival moves 5 per step while the checkpoint scrolls 3, so the gap between
  // them closes by 2.
  race().Speed = 3;
  race().PlayerX = 300;
  auto* checkpoint = At(engine().Spawn<TPoliceState>(), 35, 100);
  auto* rival = At(engine().Spawn<TEnemyCar>(), 112, -140);

  // The gap between the rival's front and the checkpoint shrinks by 2 per step...
  double gap = checkpoint->Y - rival->Y - rival->Height;
  for (int steps = 0;; ++steps) {
    ASSERT_LT(steps, 100);
    double y = rival->Y;
    Step();
    // The first step that moves the rival only 3 is the one where it began waiting.
    if (rival->Y == y + 3) break;
    ASSERT_DOUBLE_EQ(rival->Y, y + 5);
    // CheckpointY is the top that the checkpoint publishes, read here as the rival reads it.
    double next = race().CheckpointY - rival->Y - rival->Height;
    ASSERT_DOUBLE_EQ(next, gap - 2);
    gap = next;
  }
  // ...until, measured against the checkpoint's top at the rival's move, it is just under
  // 50; from then on the rival keeps it, scrolling with the checkpoint.
  gap = race().CheckpointY - rival->Y - rival->Height;
  // The window 48 to 50 allows for where the final 2-pixel closing step lands.
  EXPECT_LT(gap + 3, 50);
  EXPECT_GE(gap + 3, 48);
  for (int i = 0; i < 40; ++i) {
    double y = rival->Y;
    Step();
    ASSERT_DOUBLE_EQ(rival->Y, y + 3);
    ASSERT_DOUBLE_EQ(race().CheckpointY - rival->Y - rival->Height, gap);
  }
  // PlayerX is 300, 188 away, yet the waiting rival never steers toward it.
  EXPECT_DOUBLE_EQ(rival->X, 112 + 0.0) << "no steering while it waits";

  // Clearing the flag alone releases the rival; the checkpoint sprite itself is still in the
  // engine.
  race().CheckpointActive = false;  // the checkpoint left at the bottom
  double y = rival->Y;
  Step();
  EXPECT_DOUBLE_EQ(rival->Y, y + 5);
}

TEST_F(RoadScene, TrafficTakesItsLaneAndPictureFromTheDraws) {
  struct Case {
    std::function<TImageSprite*()> make;
    std::vector<int> draws;
    const char* picture;
    double x;
  };
  race().Clan = 2;
  // Lanes are 112, 267, 422 and 577, one every 155 pixels. A rival takes its lane from one draw (1
  // gives 267); a town car draws its picture first and its lane second ({3, 0} gives gruz_down in
  // lane 112).
  std::vector<Case> cases = {
      {[&] { return engine().Spawn<TEnemyCar>(); }, {1}, "carOfBuldogs", 267},
      {[&] { return engine().Spawn<TEnemyCarFirst>(-620.0); }, {3}, "carOfBuldogs", 577},
      {[&] { return engine().Spawn<TEnemyCityCar>(); }, {3, 0}, "gruz_down", 112},
      {[&] { return engine().Spawn<TEnemyCityCar>(); }, {2, 2}, "moto_down", 422},
      {[&] { return engine().Spawn<TEnemyCityCar>(); }, {0, 1}, "car1_down", 267},
      {[&] { return engine().Spawn<TEnemyCityCar>(); }, {1, 3}, "car2_down", 577},
  };
  for (const Case& c : cases) {
    // Pushed before the spawn because the constructor itself makes the draws.
    for (int d : c.draws) game.fakes.random->script.push_back(d);
    TImageSprite* s = c.make();
    EXPECT_EQ(s->Image, Picture(c.picture)) << c.picture;
    EXPECT_DOUBLE_EQ(s->X, c.x) << c.picture;
    // Width comes from one frame of the picture, not from the whole image.
    EXPECT_EQ(s->Width, Picture(c.picture)->PatternWidth());
  }
  race().Clan = 1;
  // With the clan changed, the same spawn picks another rival picture.
  EXPECT_EQ(engine().Spawn<TEnemyCar>()->Image, Picture("carOfDragons"));
}

TEST_F(RoadScene, TrafficPassesThroughEverythingButThePlayersCar) {
  race().Speed = 0;
  race().Driving = false;
  // Every sprite overlaps the others, so any collision between traffic and these would show up as
  // a kill, an explosion or a sound.
  std::vector<TSprite*> pile = {At(engine().Spawn<TEnemyCar>(), 300, 100),
                                At(engine().Spawn<TEnemyCarFirst>(0.0), 300, 100),
                                At(engine().Spawn<TEnemyCityCar>(), 300, 100),
                                At(engine().Spawn<TLuja>(), 300, 150),
                                At(engine().Spawn<TPoliceShips>(300), 300, 150),
                                At(engine().Spawn<TRocksMassovka>(), 300, 100),
                                At(engine().Spawn<TLujaUje>(290.0, 150.0), 300, 150)};
  // Three steps, so the overlap is tested repeatedly rather than only on the first pass.
  Step(3);
  for (TSprite* s : pile) EXPECT_FALSE(s->Deaded());
  EXPECT_EQ(Live<TBoomSprite>(), 0);
  EXPECT_TRUE(Played().empty());
}

}  // namespace
