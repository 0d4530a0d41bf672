/*
 * Checks the pickups one step at a time: what the player's car gets from each, with its sound,
 * score and effect on the race. It also checks where each pickup spawns from scripted draws (the
 * lane, and for a crate the weapon kind), how pickups scroll and leave far down the road, and that
 * no other sprite takes them. Each TakeCase carries a check callback that runs after the step with
 * the fixture and the race state. PickupTaken passes the fixture's Live and All to those
 * callbacks, so they can count sprites. The nitro tests call form().Timer_NitroTimer by hand to
 * follow the boost's countdown tick by tick.
 */
#include <functional>

#include "tests/race_sprites/road_scene.h"

namespace {

// The car's speed, health and gun state before the pickup, and the one sound and the score
// expected after it.
struct TakeCase {
  const char* name;
  std::function<TImageSprite*(TSpriteEngine&)> make;
  double speed, health;
  bool hasGun;
  int ammo;
  std::string sound;
  int points;
  // Receives the running fixture as RoadScene&; cases that count sprites cast it back to
  // PickupTaken.
  std::function<void(RoadScene&, TRaceState&)> check;
};
void PrintTo(const TakeCase& c, std::ostream* os) {
  *os << c.name;
}

class PickupTaken : public RoadScene, public ::testing::WithParamInterface<TakeCase> {
 public:
  // Gives the tests below the fixture's helpers.
  template <class T>
  int LiveOf() const {
    return Live<T>();
  }
  template <class T>
  std::vector<T*> AllOf() const {
    return All<T>();
  }
};

TEST_P(PickupTaken, PlaysItsSoundScoresAndGives) {
  const TakeCase& c = GetParam();
  PlaceCar(300, c.speed);
  race().Health = c.health;
  race().HasGun = c.hasGun;
  race().Ammo = c.ammo;
  // A car with a gun gets kind 1, the pistol, which matches a crate drawn with 0; a car without a
  // gun gets 0.
  race().WeaponKind = c.hasGun ? 1 : 0;
  TImageSprite* pickup = c.make(engine());
  // Sits 10 right of the car with its lower 5 pixels past y 399, so it is touched on the first
  // step.
  At(pickup, 310, 399 - pickup->Height + 5);

  engine().MoveAll(1);

  EXPECT_TRUE(pickup->Deaded());
  EXPECT_EQ(Played(), std::vector<std::string>{c.sound});
  EXPECT_EQ(form().Score, c.points);
  c.check(*this, race());
}

// Queues a crate's two draws before it spawns: first the weapon kind, whose Kind becomes the draw
// plus one, then lane 0.
auto Crate(int kindDraw) {
  return [kindDraw](TSpriteEngine& e) -> TImageSprite* {
    auto* fake = dynamic_cast<ScriptedRandom*>(&MainForm->Random);
    fake->script.push_back(kindDraw);
    fake->script.push_back(0);
    return e.Spawn<TGunsSprite>();
  };
}

// A repair adds 20 up to 100: 50.5 becomes 70.5, and 90 stops at 100. A crate adds 5 shots, so 0
// becomes 5 and 3 becomes 8. Nitro saves the speed rounded half to even: 7.5 gives 8 and 6.5 gives
// 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickupTaken,
    ::testing::Values(
        TakeCase{"ExtraLife", [](TSpriteEngine& e) { return e.Spawn<TLiveSprite>(); }, 5, 100,
                 false, 0, "live", 20, [](RoadScene&, TRaceState& r) { EXPECT_EQ(r.Lives, 4); }},
        TakeCase{"Bonus", [](TSpriteEngine& e) { return e.Spawn<TBonusSprite>(); }, 5, 100, false,
                 0, "beep", 100, [](RoadScene&, TRaceState& r) { EXPECT_EQ(r.Lives, 3); }},
        TakeCase{"RepairCapped", [](TSpriteEngine& e) { return e.Spawn<TMedicSprite>(); }, 5, 90,
                 false, 0, "beep", 20,
                 [](RoadScene&, TRaceState& r) { EXPECT_DOUBLE_EQ(r.Health, 100); }},
        TakeCase{"RepairAtFull", [](TSpriteEngine& e) { return e.Spawn<TMedicSprite>(); }, 5, 100,
                 false, 0, "beep", 20,
                 [](RoadScene&, TRaceState& r) { EXPECT_DOUBLE_EQ(r.Health, 100); }},
        TakeCase{"Repair", [](TSpriteEngine& e) { return e.Spawn<TMedicSprite>(); }, 5, 50.5, false,
                 0, "beep", 20,
                 [](RoadScene&, TRaceState& r) { EXPECT_DOUBLE_EQ(r.Health, 70.5); }},
        TakeCase{"FirstCrate", Crate(2), 5, 100, false, 0, "bell", 20,
                 [](RoadScene& s, TRaceState& r) {
                   // The cast holds because the test passes *this, which is a PickupTaken.
                   auto& scene = static_cast<PickupTaken&>(s);
                   EXPECT_TRUE(r.HasGun);
                   EXPECT_EQ(r.Ammo, 5);
                   EXPECT_EQ(r.WeaponKind, 3);
                   auto mounted = scene.AllOf<TGunsCar>();
                   ASSERT_EQ(mounted.size(), 1u);
                   EXPECT_EQ(mounted[0]->Kind, 3);
                   EXPECT_EQ(scene.LiveOf<TIndexGuns>(), 1) << "the icon comes with the first";
                 }},
        TakeCase{"CrateWithShotsLeft", Crate(0), 5, 100, true, 3, "bell", 20,
                 [](RoadScene& s, TRaceState& r) {
                   auto& scene = static_cast<PickupTaken&>(s);
                   EXPECT_EQ(r.Ammo, 8);
                   EXPECT_EQ(scene.LiveOf<TIndexGuns>(), 0) << "no second icon";
                 }},
        TakeCase{"NitroRoundsTheSavedSpeedUp",
                 [](TSpriteEngine& e) { return e.Spawn<TNitroSprite>(); }, 7.5, 100, false, 0,
                 "beep", 50,
                 [](RoadScene& s, TRaceState& r) {
                   auto& scene = static_cast<PickupTaken&>(s);
                   EXPECT_TRUE(r.NitroOn);
                   EXPECT_EQ(r.SpeedBeforeNitro, 8);
                   EXPECT_DOUBLE_EQ(r.Speed, 15);
                   EXPECT_EQ(r.NitroSeconds, 0);
                   EXPECT_TRUE(MainForm->Timer_Nitro.Enabled());
                   EXPECT_EQ(scene.LiveOf<TIndexNitro>(), 1);
                   EXPECT_EQ(scene.LiveOf<TNitroCar>(), 1);
                 }},
        TakeCase{"NitroRoundsHalfToEven", [](TSpriteEngine& e) { return e.Spawn<TNitroSprite>(); },
                 6.5, 100, false, 0, "beep", 50,
                 [](RoadScene&, TRaceState& r) { EXPECT_EQ(r.SpeedBeforeNitro, 6); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadScene, CrateOfTheMountedKindKeepsThePictureAnotherKindReplacesIt) {
  PlaceCar(300, 5);
  race().HasGun = true;
  race().Ammo = 2;
  // A pistol already mounted, kind 1, with 2 shots.
  auto* pistol = engine().Spawn<TGunsCar>(uint8_t{1});
  Step();

  Draws({0, 0});  // a pistol crate
  At(engine().Spawn<TGunsSprite>(), 310, 370);
  Step();
  // A crate of the mounted kind leaves the pistol alive and adds its 5 shots, from 2 to 7.
  EXPECT_EQ(All<TGunsCar>().size(), 2u);
  EXPECT_FALSE(pistol->Deaded());
  EXPECT_EQ(race().Ammo, 7);

  Draws({3, 0});  // a rocket launcher crate
  At(engine().Spawn<TGunsSprite>(), 310, 370);
  Step();  // taken; the mounted pistols go at their next step
  EXPECT_EQ(race().WeaponKind, 4);
  Step();
  auto mounted = All<TGunsCar>();
  ASSERT_EQ(mounted.size(), 1u);
  EXPECT_EQ(mounted[0]->Kind, 4);
  EXPECT_EQ(mounted[0]->Image, Picture("raketnica"));
  // 7 plus 5 is 12: changing the kind keeps the shots already held.
  EXPECT_EQ(race().Ammo, 12);
}

TEST_F(RoadScene, SecondNitroDuringABoostRestartsTheCountButNotTheTimer) {
  PlaceCar(300, 4);
  At(engine().Spawn<TNitroSprite>(), 310, 380);
  Step();
  ASSERT_TRUE(form().Timer_Nitro.Enabled());
  // Two ticks of the boost's countdown pass before the second canister.
  form().Timer_NitroTimer();
  form().Timer_NitroTimer();
  race().Speed = 14;  // as the race frame holds it
  // Moving the fake clock 300 ms gives a point partway into the timer's period, to show that the
  // second canister does not restart it.
  game.fakes.clock->now += 300;
  const long due = form().Timer_Nitro.MsUntilDue(game.fakes.clock->now);

  At(engine().Spawn<TNitroSprite>(), 310, 380);
  Step();

  EXPECT_EQ(race().NitroSeconds, 0);
  // The new canister saves the speed held at that moment, 14, not the speed from before the first
  // boost.
  EXPECT_EQ(race().SpeedBeforeNitro, 14);
  EXPECT_EQ(Live<TIndexNitro>(), 1) << "no second icon";
  EXPECT_EQ(form().Timer_Nitro.MsUntilDue(game.fakes.clock->now), due) << "phase kept";
  // 50 points for each canister.
  EXPECT_EQ(form().Score, 100);
  // Five more ticks end the boost at the boosted speed.
  for (int i = 0; i < 4; ++i) form().Timer_NitroTimer();
  EXPECT_TRUE(race().NitroOn);
  form().Timer_NitroTimer();
  // The boost is off on the fifth tick and not the fourth: the count restarted from 0 with the
  // second canister, so the two earlier ticks no longer count.
  EXPECT_FALSE(race().NitroOn);
  EXPECT_DOUBLE_EQ(race().Speed, 14);
  // The nitro icon and TNitroCar go only at the next step after the boost ends.
  Step();
  EXPECT_EQ(Live<TIndexNitro>(), 0);
  EXPECT_EQ(Live<TNitroCar>(), 0);
}

TEST_F(RoadScene, PickupsTakeALaneAndTheClansPicture) {
  struct Case {
    const char* name;
    uint8_t clan;
    std::function<TImageSprite*()> make;
    std::vector<int> draws;
    const char* picture;
    double x, y;
  };
  // Lane draws 0 to 3 put pickups at 145, 300, 455 and 610, and lives 5 further right at 150 and
  // 615. Lives start at y 25 and the rest at -40. The picture name ends in _b for clan 1 and _d
  // for clan 2.
  std::vector<Case> cases = {
      {"life", 1, [&] { return engine().Spawn<TLiveSprite>(); }, {0}, "live_b", 150, 25},
      {"life", 2, [&] { return engine().Spawn<TLiveSprite>(); }, {3}, "live_d", 615, 25},
      {"bonus", 2, [&] { return engine().Spawn<TBonusSprite>(); }, {1}, "bonus_d", 300, -40},
      {"nitro", 1, [&] { return engine().Spawn<TNitroSprite>(); }, {2}, "nitro_b", 455, -40},
      {"repair", 2, [&] { return engine().Spawn<TMedicSprite>(); }, {3}, "remont_d", 610, -40},
      {"pistol", 1, [&] { return engine().Spawn<TGunsSprite>(); }, {0, 0}, "pistolet_b", 145, -40},
      {"automatic",
       2,
       [&] { return engine().Spawn<TGunsSprite>(); },
       {1, 1},
       "avtomat_d",
       300,
       -40},
      {"bazooka", 2, [&] { return engine().Spawn<TGunsSprite>(); }, {2, 3}, "bazuka_d", 610, -40},
      {"launcher",
       1,
       [&] { return engine().Spawn<TGunsSprite>(); },
       {3, 2},
       "raketnica_b",
       455,
       -40},
  };
  for (const Case& c : cases) {
    race().Clan = c.clan;
    // Draws are queued before each spawn; a crate takes two, the kind first and then the lane, so
    // bazooka {2, 3} lands at 610.
    for (int d : c.draws) game.fakes.random->script.push_back(d);
    TImageSprite* s = c.make();
    EXPECT_EQ(s->Image, Picture(c.picture)) << c.name;
    EXPECT_DOUBLE_EQ(s->X, c.x) << c.picture;
    EXPECT_DOUBLE_EQ(s->Y, c.y) << c.picture;
    EXPECT_EQ(s->Z(), 2);
    EXPECT_TRUE(s->FrameLoop);
    EXPECT_EQ(s->FrameCount, Picture(c.picture)->PatternCount());
    if (auto* crate = dynamic_cast<TGunsSprite*>(s)) {
      // The crate's kind is its first draw plus one.
      EXPECT_EQ(crate->Kind, c.draws[0] + 1);
    }
  }
}

// Pickups scroll with the road and, the nitro canister excepted, go by themselves at 1000.
TEST_F(RoadScene, PickupsScrollAndRemoveThemselvesFarBelow) {
  race().Speed = 1;
  std::vector<std::pair<TImageSprite*, bool>> pickups = {{engine().Spawn<TLiveSprite>(), true},
                                                         {engine().Spawn<TGunsSprite>(), true},
                                                         {engine().Spawn<TBonusSprite>(), true},
                                                         {engine().Spawn<TMedicSprite>(), true},
                                                         {engine().Spawn<TNitroSprite>(), false}};
  // From 998.5 at speed 1, one step gives 999.5 and the pickups are kept; the two steps after it
  // carry them past 1000.
  for (auto& [p, removes] : pickups) At(p, p->X, 998.5);
  engine().MoveAll(1);
  for (auto& [p, removes] : pickups) {
    EXPECT_FALSE(p->Deaded());
    EXPECT_DOUBLE_EQ(p->Y, 999.5);
  }
  engine().MoveAll(1);
  engine().MoveAll(1);
  // Only the nitro canister is still alive.
  for (auto& [p, removes] : pickups) EXPECT_EQ(p->Deaded(), removes);
  race().Driving = false;
  // The surviving canister no longer scrolls once driving stops.
  auto* nitro = pickups.back().first;
  double y = nitro->Y;
  engine().MoveAll(1);
  EXPECT_DOUBLE_EQ(nitro->Y, y);
}

TEST_F(RoadScene, OnlyThePlayersCarTakesAPickup) {
  std::vector<std::function<TSprite*()>> others = {
      [&] { return engine().Spawn<TEnemyCar>(); },
      [&] { return engine().Spawn<TEnemyCityCar>(); },
      [&] { return engine().Spawn<TCarPolice>(); },
      [&] { return engine().Spawn<TBoomSprite>(0.0, 0.0); },
      [&] {
        race().WeaponKind = 3;
        race().Ammo = 5;
        return engine().Spawn<TBuletSprite>(0.0);
      },
  };
  for (auto& make : others) {
    // Each round starts from an empty engine, with scrolling off so that the two sprites stay on
    // top of each other.
    engine().Clear();
    race().Driving = false;
    auto* bonus = At(engine().Spawn<TBonusSprite>(), 300, 300);
    At(make(), 300, 300);
    engine().MoveAll(1);
    EXPECT_FALSE(bonus->Deaded());
    // No sprite but the player's car takes the bonus, so it survives and no "beep" plays.
    EXPECT_EQ(CountPlayed("beep"), 0);
  }
}

}  // namespace
