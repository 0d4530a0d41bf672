/*
 * Checks the road hazards one sprite step at a time: barriers crashing into the player's car or
 * into another vehicle, where each hazard is placed by the scripted random draws, how road objects
 * scroll with the car's speed, and the killer line near the bottom that removes what reaches it.
 * For obstacles and rivals, the killer line also brings a replacement in at the top. Each test
 * places sprites with the RoadScene helpers and runs engine().MoveAll or Step. It then reads the
 * race state, the sounds played and the sprites alive. Draws queued on game.fakes.random decide
 * the lane or the replacement that the next spawn or collision picks.
 */
#include <functional>

#include "tests/race_sprites/road_scene.h"

namespace {

// One barrier-into-car crash: the car's speed and health before the step, whether damage is off,
// and what a single step must leave behind.
struct BarrierCase {
  const char* name;
  double speed;
  bool invulnerable;
  bool banner;
  double health;
  double healthAfter, speedAfter;
  // Whether exactly one explosion is expected, placed at the car; with false, none at all.
  bool explodes;
  std::vector<std::string> sounds;
  // The crash takes the car: Lives falls from 3 to 2, and healthAfter and speedAfter are not
  // checked.
  bool lost;
};
void PrintTo(const BarrierCase& c, std::ostream* os) {
  *os << c.name;
}

class BarrierCrash : public RoadScene, public ::testing::WithParamInterface<BarrierCase> {};

TEST_P(BarrierCrash, SlowsTheCarAndCostsHealthBySpeed) {
  const BarrierCase& c = GetParam();
  TCarSprite* car = PlaceCar(300, c.speed);
  race().Health = c.health;
  race().Invulnerable = c.invulnerable;
  // An enabled level timer is the banner case, in which the barrier still dies but the car loses
  // nothing and nothing explodes.
  form().Timer_Level.SetEnabled(c.banner);
  auto* barrier = engine().Spawn<TStolb>();
  // The barrier sits 10 to the left of the car, and its lower 5 pixels reach past y 399, so the
  // two overlap on the first step.
  At(barrier, 290, 399 - barrier->Height + 5);

  engine().MoveAll(1);

  EXPECT_TRUE(barrier->Deaded());
  EXPECT_EQ(Played(), c.sounds);
  auto booms = All<TBoomSprite>(true);
  ASSERT_EQ(booms.size(), c.explodes ? 1u : 0u);
  if (c.explodes) {
    // The explosion is placed 10 right of the car's X and at y 399, not at the barrier.
    EXPECT_DOUBLE_EQ(booms[0]->X, car->X + 10);  // at the car
    EXPECT_DOUBLE_EQ(booms[0]->Y, 399);
  }
  // A lost car ends the check here, since health and speed then belong to whatever follows the
  // loss.
  if (c.lost) {
    EXPECT_EQ(race().Lives, 2);
    return;
  }
  EXPECT_EQ(race().Lives, 3);
  EXPECT_DOUBLE_EQ(race().Health, c.healthAfter);
  EXPECT_DOUBLE_EQ(race().Speed, c.speedAfter);
}

// Damage is three times the speed: at 10 the car drops from 100 to 70 health and to speed 8, and
// at 1.5 it loses 4.5 and ends at -0.5. In LastHealth, 5.5 times 3 is exactly the 16.5 left, so
// the car is lost and only "boom" plays.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarrierCrash,
    ::testing::Values(
        BarrierCase{"AtTen", 10, false, false, 100, 70, 8, true, {"boom_stena"}, false},
        BarrierCase{
            "AtOneAndAHalf", 1.5, false, false, 100, 95.5, -0.5, true, {"boom_stena"}, false},
        BarrierCase{"Standing", 0, false, false, 100, 100, -1, true, {"boom_stena"}, false},
        BarrierCase{"Invulnerable", 1, true, false, 100, 100, -1, true, {"boom_stena"}, false},
        BarrierCase{"DuringBanner", 10, false, true, 100, 100, 10, false, {}, false},
        // A barrier loses the car with "boom" alone, no "dead".
        BarrierCase{"LastHealth", 5.5, false, false, 16.5, 0, 0, true, {"boom"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A vehicle a barrier runs into; replaced says whether a new TEnemyCar comes in after the wreck.
struct BarrierVehicleCase {
  const char* name;
  std::function<TImageSprite*(TSpriteEngine&)> make;
  bool replaced;
};
void PrintTo(const BarrierVehicleCase& c, std::ostream* os) {
  *os << c.name;
}

class BarrierVehicle : public RoadScene,
                       public ::testing::WithParamInterface<BarrierVehicleCase> {};

TEST_P(BarrierVehicle, WrecksTheVehicleAndItself) {
  const BarrierVehicleCase& c = GetParam();
  // With driving off the road does not scroll, so both sprites meet where they are placed.
  race().Driving = false;
  auto* barrier = At(engine().Spawn<TStolb>(), 100, 200);
  // Placed 20 right of and 50 above the barrier so they overlap; the single explosion lands at the
  // vehicle's X plus 10 and its Y, (130, 150).
  TImageSprite* vehicle = At(c.make(engine()), 120, 150);

  engine().MoveAll(1);

  EXPECT_TRUE(barrier->Deaded());
  EXPECT_TRUE(vehicle->Deaded());
  auto booms = All<TBoomSprite>();
  ASSERT_EQ(booms.size(), 1u);
  EXPECT_DOUBLE_EQ(booms[0]->X, 130);
  EXPECT_DOUBLE_EQ(booms[0]->Y, 150);
  // A wrecked rival, the first rival included, is followed by one new TEnemyCar; a town car is not
  // replaced.
  EXPECT_EQ(Live<TEnemyCar>(), c.replaced ? 1 : 0);
  // Neither sprite is the player's car, so the wreck is silent.
  EXPECT_TRUE(Played().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BarrierVehicle,
    ::testing::Values(
        BarrierVehicleCase{"Rival", [](TSpriteEngine& e) { return e.Spawn<TEnemyCar>(); }, true},
        BarrierVehicleCase{"FirstRival",
                           [](TSpriteEngine& e) { return e.Spawn<TEnemyCarFirst>(0.0); }, true},
        BarrierVehicleCase{"TownCar", [](TSpriteEngine& e) { return e.Spawn<TEnemyCityCar>(); },
                           false}),
    [](const auto& info) { return std::string(info.param.name); });

// The collision pass goes on after the barrier is killed: one touching the player's car and
// a rival in the same step acts on both. During the banner the car is spared, the rival
// still explodes with the barrier.
TEST_F(RoadScene, BarrierTouchingTheCarAndARivalActsOnBoth) {
  for (bool banner : {false, true}) {
    SCOPED_TRACE(banner ? "banner" : "no banner");
    // Each round starts from an empty engine, full health and three lives, so the first round's
    // crash does not carry into the second.
    engine().Clear();
    race().Health = 100;
    race().Lives = 3;
    PlaceCar(300, 5);
    form().Timer_Level.SetEnabled(banner);
    auto* barrier = At(engine().Spawn<TStolb>(), 275, 380);  // over the car's top
    At(engine().Spawn<TEnemyCar>(), 300, 270);               // its front on the barrier

    engine().MoveAll(1);

    EXPECT_TRUE(barrier->Deaded());
    EXPECT_EQ(Live<TEnemyCar>(), 1) << "the rival is replaced";
    // Speed 5 costs 15 health, 100 down to 85, and the crash takes the speed from 5 to 3; under
    // the banner both stay as they were.
    EXPECT_DOUBLE_EQ(race().Health, banner ? 100 : 85);
    EXPECT_DOUBLE_EQ(race().Speed, banner ? 5 : 3);
    auto booms = All<TBoomSprite>();
    ASSERT_EQ(booms.size(), banner ? 1u : 2u);
    // Without the banner the car's explosion at y 399 is first; with it, the only one is the
    // rival's at y 270.
    EXPECT_DOUBLE_EQ(booms[0]->Y, banner ? 270 : 399) << "the car comes first in the pass";
    engine().RemoveDead();
  }
}

TEST_F(RoadScene, HazardsTakeTheirPlacesFromTheDraws) {
  struct Case {
    const char* name;
    std::function<TImageSprite*()> make;
    std::vector<int> draws;
    const char* picture;
    double x, y;
    int z;
  };
  // Lane draws map to X: barrier lane 0 at 120 and lane 3 at 585, puddle lane 1 at 250 and lane 2
  // at 400, rocks at 0 or 700. The splash sits 10 right of the X it is given, and the police
  // pieces keep their given X.
  std::vector<Case> cases = {
      {"barrier lane 0",
       [&] { return engine().Spawn<TStolb>(); },
       {0},
       "zagrajdenie",
       120,
       -150,
       2},
      {"barrier lane 3",
       [&] { return engine().Spawn<TStolb>(); },
       {3},
       "zagrajdenie",
       585,
       -150,
       2},
      {"puddle lane 1", [&] { return engine().Spawn<TLuja>(); }, {1}, "luja", 250, -50, 1},
      {"puddle lane 2", [&] { return engine().Spawn<TLuja>(); }, {2}, "luja", 400, -50, 1},
      {"rocks left", [&] { return engine().Spawn<TRocksMassovka>(); }, {0}, "rocks", 0, 0, 2},
      {"rocks right", [&] { return engine().Spawn<TRocksMassovka>(); }, {1}, "rocks", 700, 0, 2},
      {"splash",
       [&] { return engine().Spawn<TLujaUje>(250.0, 80.5); },
       {},
       "lujaUje",
       260,
       80.5,
       2},
      {"police barrier",
       [&] { return engine().Spawn<TPoliceZabor>(450); },
       {},
       "zagrajdenie",
       450,
       -45,
       2},
      {"spike strip", [&] { return engine().Spawn<TPoliceShips>(555); }, {}, "shipi", 555, -50, 2},
  };
  for (const Case& c : cases) {
    // Queue this case's draws before it spawns; cases with no draws take their place from
    // constructor arguments alone.
    for (int d : c.draws) game.fakes.random->script.push_back(d);
    TImageSprite* s = c.make();
    EXPECT_EQ(s->Image, Picture(c.picture)) << c.name;
    EXPECT_DOUBLE_EQ(s->X, c.x) << c.name;
    EXPECT_DOUBLE_EQ(s->Y, c.y) << c.name;
    EXPECT_EQ(s->Z(), c.z) << c.name;
    // Height is one frame of the picture, not the whole sheet.
    EXPECT_EQ(s->Height, Picture(c.picture)->PatternHeight()) << c.name;
  }
  // The killer line needs no draw: always at (0, 750), 50 tall and as wide as its picture.
  auto* line = engine().Spawn<TKillerLine>();
  EXPECT_EQ(line->Image, Picture("cr_pr"));
  EXPECT_DOUBLE_EQ(line->X, 0);
  EXPECT_DOUBLE_EQ(line->Y, 750);
  EXPECT_EQ(line->Height, 50);
  EXPECT_EQ(line->Width, Picture("cr_pr")->PatternWidth());
}

TEST_F(RoadScene, RoadObjectsLieStillOnTheRoad) {
  race().Speed = 6.5;
  std::vector<TImageSprite*> objects = {At(engine().Spawn<TStolb>(), 120, 0),
                                        At(engine().Spawn<TRocksMassovka>(), 700, 0),
                                        At(engine().Spawn<TLuja>(), 400, 100),
                                        At(engine().Spawn<TLujaUje>(0.0, 0.0), 560, 100),
                                        At(engine().Spawn<TPoliceShips>(290), 290, 200),
                                        At(engine().Spawn<TPoliceZabor>(450), 450, 250)};
  auto* line = engine().Spawn<TKillerLine>();
  // At speed 6.5, two steps move every road object down by 13, whatever its starting Y.
  Step(2);
  EXPECT_DOUBLE_EQ(objects[0]->Y, 13);
  EXPECT_DOUBLE_EQ(objects[1]->Y, 13);
  EXPECT_DOUBLE_EQ(objects[2]->Y, 113);
  EXPECT_DOUBLE_EQ(objects[3]->Y, 113);
  EXPECT_DOUBLE_EQ(objects[4]->Y, 213);
  EXPECT_DOUBLE_EQ(objects[5]->Y, 263);
  // With driving off, the same two steps move nothing.
  race().Driving = false;
  Step(2);
  EXPECT_DOUBLE_EQ(objects[0]->Y, 13);
  EXPECT_DOUBLE_EQ(objects[5]->Y, 263);
  EXPECT_DOUBLE_EQ(line->Y, 750) << "the killer line never moves";
}

// ---- the killer line ----

struct LineCase {
  const char* name;
  // Builds the sprite that goes under the line; draw is the value queued for the replacement.
  std::function<TImageSprite*(TSpriteEngine&)> make;
  int draw;
  int barriers, puddles, townCars, rivals;  // what comes in at the top
};
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class KillerLineReplaces : public RoadScene, public ::testing::WithParamInterface<LineCase> {};

TEST_P(KillerLineReplaces, ObstaclesAndRivalsByTheDraw) {
  const LineCase& c = GetParam();
  race().Driving = false;
  engine().Spawn<TKillerLine>();
  // Y 760 lies inside the line's band from 750 to 800, so they meet on the first step.
  TImageSprite* other = At(c.make(engine()), 300, 760);
  Draws({c.draw});

  engine().MoveAll(1);

  EXPECT_TRUE(other->Deaded());
  // Counts the sprites of one type other than the one that went under, so only a newcomer at the
  // top counts.
  auto top = [&](auto sprites) {
    int n = 0;
    for (auto* s : sprites) n += s != other;
    return n;
  };
  EXPECT_EQ(top(All<TStolb>()), c.barriers);
  EXPECT_EQ(top(All<TLuja>()), c.puddles);
  EXPECT_EQ(top(All<TEnemyCityCar>()), c.townCars);
  EXPECT_EQ(top(All<TEnemyCar>()), c.rivals);
}

TImageSprite* MakeBarrier(TSpriteEngine& e) {
  return e.Spawn<TStolb>();
}

// For a barrier the draw picks the replacement: 0 to 28 gives a barrier, 29 to 56 a puddle, and 57
// to 100 a town car. The puddle at 0, the splash at 40 and the town car at 70 fall in those same
// bands. A rival comes back as one rival; rocks, explosions, pickups and police pieces are only
// removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, KillerLineReplaces,
    ::testing::Values(
        LineCase{"BarrierDraw0", MakeBarrier, 0, 1, 0, 0, 0},
        LineCase{"BarrierDraw28", MakeBarrier, 28, 1, 0, 0, 0},
        LineCase{"BarrierDraw29", MakeBarrier, 29, 0, 1, 0, 0},
        LineCase{"BarrierDraw56", MakeBarrier, 56, 0, 1, 0, 0},
        LineCase{"BarrierDraw57", MakeBarrier, 57, 0, 0, 1, 0},
        LineCase{"BarrierDraw100", MakeBarrier, 100, 0, 0, 1, 0},
        LineCase{"Puddle", [](TSpriteEngine& e) { return e.Spawn<TLuja>(); }, 0, 1, 0, 0, 0},
        LineCase{"Splash", [](TSpriteEngine& e) { return e.Spawn<TLujaUje>(0.0, 0.0); }, 40, 0, 1,
                 0, 0},
        LineCase{"TownCar", [](TSpriteEngine& e) { return e.Spawn<TEnemyCityCar>(); }, 70, 0, 0, 1,
                 0},
        LineCase{"Rival", [](TSpriteEngine& e) { return e.Spawn<TEnemyCar>(); }, 0, 0, 0, 0, 1},
        LineCase{"FirstRival", [](TSpriteEngine& e) { return e.Spawn<TEnemyCarFirst>(0.0); }, 0, 0,
                 0, 0, 1},
        LineCase{"Rocks", [](TSpriteEngine& e) { return e.Spawn<TRocksMassovka>(); }, 0, 0, 0, 0,
                 0},
        LineCase{"Explosion", [](TSpriteEngine& e) { return e.Spawn<TBoomSprite>(0.0, 0.0); }, 0, 0,
                 0, 0, 0},
        LineCase{"Pickup", [](TSpriteEngine& e) { return e.Spawn<TNitroSprite>(); }, 0, 0, 0, 0, 0},
        LineCase{"PoliceBarrier", [](TSpriteEngine& e) { return e.Spawn<TPoliceZabor>(0); }, 0, 0,
                 0, 0, 0},
        LineCase{"UntouchedSpikeStrip", [](TSpriteEngine& e) { return e.Spawn<TPoliceShips>(0); },
                 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadScene, KillerLineLeavesObstaclesAndRivalsAloneNearTheLevelsEnd) {
  race().Driving = false;
  engine().Spawn<TKillerLine>();
  auto* barrier = At(engine().Spawn<TStolb>(), 100, 760);
  auto* rival = At(engine().Spawn<TEnemyCar>(), 400, 760);
  auto* bonus = At(engine().Spawn<TBonusSprite>(), 600, 760);
  race().LevelDistance = 25000;
  // 25000 minus 24001 leaves 999 units, under 1000, so the line spares the barrier and the rival
  // and draws nothing for them.
  race().Distance = 24001;
  // The number of draws asked so far, to prove that the step asks for none.
  const size_t draws = game.fakes.random->asked.size();

  engine().MoveAll(1);
  EXPECT_FALSE(barrier->Deaded());
  EXPECT_FALSE(rival->Deaded());
  EXPECT_TRUE(bonus->Deaded()) << "the rest goes as always";
  EXPECT_EQ(game.fakes.random->asked.size(), draws);
  // The four sprites as placed; no replacement came in.
  EXPECT_EQ(engine().Count(), 4);

  // Exactly 1000 left no longer counts as near the end, so the line takes both.
  race().Distance = 24000;
  engine().MoveAll(1);
  EXPECT_TRUE(barrier->Deaded());
  EXPECT_TRUE(rival->Deaded());
}

TEST_F(RoadScene, KillerLineClearsTheFlagsOfWhatLeaves) {
  race().Driving = false;
  auto* line = engine().Spawn<TKillerLine>();
  std::vector<TImageSprite*> leaving = {At(engine().Spawn<TPoliceState>(), 200, 760),
                                        At(engine().Spawn<TZnak>(), 715, 760)};
  // Spawning a checkpoint and a sign is what raised these flags.
  ASSERT_TRUE(race().CheckpointActive && race().SignActive);
  engine().MoveAll(1);
  for (TImageSprite* s : leaving) EXPECT_TRUE(s->Deaded());
  EXPECT_FALSE(race().CheckpointActive);
  EXPECT_FALSE(race().SignActive);

  // A police car ends its chase itself once below 600, before it can reach the line; the
  // line's own rule is met only by its handler.
  auto* police = engine().Spawn<TCarPolice>();
  // Spawning a police car starts the chase, which the line's handler must end.
  ASSERT_TRUE(race().PoliceChase);
  line->Collide(*police);
  EXPECT_TRUE(police->Deaded());
  EXPECT_FALSE(race().PoliceChase);
}

TEST_F(RoadScene, KillerLineSparesTheCarTheTruckAndASpentSpikeStrip) {
  race().Driving = false;
  race().IntroRunning = true;
  engine().Spawn<TKillerLine>();
  auto* car = At(engine().Spawn<TCarSprite>(), 458, 720);
  auto* truck = At(engine().Spawn<TCarFura>(), 440, 600);
  auto* strip = At(engine().Spawn<TPoliceShips>(290), 290, 760);
  strip->Collidable = false;  // it has struck the car
  // Kept so that any removal or replacement shows up as a change in the count.
  const int count = engine().Count();
  engine().MoveAll(1);
  EXPECT_FALSE(car->Deaded());
  EXPECT_FALSE(truck->Deaded());
  EXPECT_FALSE(strip->Deaded());
  EXPECT_EQ(engine().Count(), count) << "nothing replaced";
}

}  // namespace
