/*
 * Checks what firing a weapon does on a road scene. A volley's projectiles, their lines and their
 * picture depend on the weapon kind and on the shots left, and each projectile fired costs one
 * shot, gives 5 points and plays "shoot". The parameterised hit cases show which sprites a
 * projectile destroys, with the points, explosions, replacements and police flags that follow.
 * Later tests cover how the siblings of a hit die, the mounted weapon, the nitro flames and the
 * explosion sprite. Tests set state through race() and call form().FireWeapon(), then advance with
 * Step or engine().MoveAll. Several results depend on which sprite one MoveAll moves first.
 */
#include <cmath>
#include <functional>

#include "tests/race_sprites/road_scene.h"

namespace {

// Fixture that only adds a way to arm the car; the road, the form and the sprite engine come from
// RoadScene.
class Weapons : public RoadScene {
 protected:
  // HasGun follows the ammunition, so Arm(kind, 0) leaves the car unarmed; a test that needs
  // another combination sets HasGun afterwards, as the blocking cases below do.
  void Arm(uint8_t kind, int ammo) {
    race().WeaponKind = kind;
    race().HasGun = ammo > 0;
    race().Ammo = ammo;
  }
};

// One volley expectation: the kind and ammunition to arm with, where each projectile's centre
// should land and which picture every projectile must carry.
struct VolleyCase {
  const char* name;
  uint8_t kind;
  int ammo;
  std::vector<double> lines;  // centre lines relative to PlayerX, in firing order
  const char* picture;
};
// gtest calls this to print a parameter, so a failing case shows its name instead of raw struct
// bytes.
void PrintTo(const VolleyCase& c, std::ostream* os) {
  *os << c.name;
}

class Volley : public Weapons, public ::testing::WithParamInterface<VolleyCase> {};

// The first projectile always flies, the others only while shots are left.
TEST_P(Volley, FiresByKindAndAmmunition) {
  const VolleyCase& c = GetParam();
  Arm(c.kind, c.ammo);
  race().PlayerX = 300;
  race().PlayerY = 399;
  race().PlayerZ = 4;
  race().Speed = 0;  // a standing car fires too

  form().FireWeapon();

  auto shots = All<TBuletSprite>();
  ASSERT_EQ(shots.size(), c.lines.size());
  for (size_t i = 0; i < shots.size(); ++i) {
    EXPECT_EQ(shots[i]->Image, Picture(c.picture));
    // Sprites are placed by their left edge, so the centre is compared: with a centre offset of 29
    // the projectile's X + Width/2 must be 329, whatever its width.
    EXPECT_DOUBLE_EQ(shots[i]->X + shots[i]->Width / 2.0, 300 + c.lines[i]) << i;
    EXPECT_DOUBLE_EQ(shots[i]->Y, 399);
    // Projectiles take the car's depth, here 4.
    EXPECT_EQ(shots[i]->Z(), 4);
  }
  const int fired = static_cast<int>(c.lines.size());
  EXPECT_EQ(race().Ammo, c.ammo - fired);
  // HasGun stays set only while shots remain: Pistol with 5 keeps it (5 > 1), PistolLastShot with
  // 1 loses it (1 > 1 is false).
  EXPECT_EQ(race().HasGun, c.ammo > fired);
  EXPECT_TRUE(race().ShotInFlight);
  EXPECT_EQ(form().Score, 5 * fired);
  EXPECT_EQ(CountPlayed("shoot"), fired);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Volley,
    ::testing::Values(VolleyCase{"Pistol", 1, 5, {29}, "bulet_pistolet"},
                      VolleyCase{"PistolLastShot", 1, 1, {29}, "bulet_pistolet"},
                      VolleyCase{"Automatic", 2, 5, {17, 40}, "bulet_pistolet"},
                      VolleyCase{"AutomaticOneLeft", 2, 1, {17}, "bulet_pistolet"},
                      VolleyCase{"AutomaticTwoLeft", 2, 2, {17, 40}, "bulet_pistolet"},
                      VolleyCase{"Bazooka", 3, 5, {17, 40}, "raketa"},
                      VolleyCase{"BazookaOneLeft", 3, 1, {17}, "raketa"},
                      VolleyCase{"Launcher", 4, 5, {29, 7, 50}, "raketa"},
                      VolleyCase{"LauncherTwoLeft", 4, 2, {29, 7}, "raketa"},
                      VolleyCase{"LauncherThreeLeft", 4, 3, {29, 7, 50}, "raketa"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each case re-arms with 5 shots so the unchanged Ammo of 5 shows that no shot was spent.
TEST_F(Weapons, NoVolleyWithoutDrivingAWeaponOrWhileOneFlies) {
  struct Case {
    const char* name;
    bool driving, hasGun, inFlight;
  };
  for (Case c : {Case{"not driving", false, true, false}, Case{"no gun", true, false, false},
                 Case{"volley in flight", true, true, true}}) {
    Arm(1, 5);
    race().Driving = c.driving;
    race().HasGun = c.hasGun;
    race().ShotInFlight = c.inFlight;
    form().FireWeapon();
    EXPECT_EQ(Live<TBuletSprite>(), 0) << c.name;
    EXPECT_EQ(race().Ammo, 5) << c.name;
  }
  // All the blocking conditions are cleared again here, and HasGun was left true by the last case,
  // so the unknown kind is the only reason left for firing nothing.
  race().Driving = true;
  race().ShotInFlight = false;
  race().WeaponKind = 7;  // no such weapon
  form().FireWeapon();
  EXPECT_EQ(Live<TBuletSprite>(), 0);
  EXPECT_EQ(form().Score, 0);
}

// A volley flies 20 pixels per driving step and ends when it leaves the top; only then can
// the next one be fired.
TEST_F(Weapons, VolleyEndsAtTheTopAndTheNextCanFollow) {
  // Kind 2 fires two projectiles; from 5 shots two are spent per volley, so after the second
  // volley 1 remains.
  Arm(2, 5);
  form().FireWeapon();
  auto shots = All<TBuletSprite>();
  ASSERT_EQ(shots.size(), 2u);
  race().Driving = false;  // a paused race holds its projectiles
  // With Driving false, three steps leave the projectile at its starting Y of 399.
  Step(3);
  EXPECT_DOUBLE_EQ(shots[0]->Y, 399);
  race().Driving = true;
  Step(20);  // 399 - 400: just above the top
  EXPECT_DOUBLE_EQ(shots[0]->Y, -1);
  EXPECT_TRUE(race().ShotInFlight);
  // At Y -1 the volley still counts as in flight, so Ctrl is refused until the next step removes
  // it.
  form().FireWeapon();
  EXPECT_EQ(Live<TBuletSprite>(), 2) << "no second volley while one flies";
  Step();
  EXPECT_EQ(Live<TBuletSprite>(), 0);
  EXPECT_FALSE(race().ShotInFlight);
  form().FireWeapon();
  EXPECT_EQ(Live<TBuletSprite>(), 2);
  EXPECT_EQ(race().Ammo, 1);
}

// One target case: make spawns the target, hit says whether the projectile destroys it, points is
// the score for the hit alone, boomAtShot places the explosion at the projectile rather than the
// target, and rivals and townCars count the replacements spawned.
struct HitCase {
  const char* name;
  uint8_t kind;
  std::function<TImageSprite*(TSpriteEngine&)> make;
  bool hit;
  int points;
  bool boomAtShot;       // else at the target
  int rivals, townCars;  // replacements
};
void PrintTo(const HitCase& c, std::ostream* os) {
  *os << c.name;
}

class ShotHits : public Weapons, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ShotHits, DestroysTheFirstTargetItTouchesAndScores) {
  const HitCase& c = GetParam();
  // All three flags start true so the end of the test can show that only a police car clears the
  // chase and arrest, and only a checkpoint clears CheckpointActive.
  race().PoliceChase = race().PoliceArrest = race().CheckpointActive = true;
  race().Speed = 1;  // the police car holds and brakes the (absent) player's car
  TImageSprite* target = At(c.make(engine()), 300, 355);
  Arm(c.kind, 5);
  race().PlayerX = 300;
  form().FireWeapon();
  TBuletSprite* shot = All<TBuletSprite>()[0];
  // Firing already scored 5 per projectile and played "shoot"; taking the score here and clearing
  // the sounds leaves only what the hit adds.
  const int scoreAfterFiring = form().Score;
  game.fakes.waves->played.clear();

  // A single step: for kinds 2 and 3 the second projectile moves later in the same step, so after
  // a hit it has gone too and ShotInFlight is already false.
  engine().MoveAll(1);

  EXPECT_EQ(target->Deaded(), c.hit);
  EXPECT_EQ(shot->Deaded(), c.hit);
  EXPECT_EQ(race().ShotInFlight, !c.hit);
  EXPECT_EQ(form().Score - scoreAfterFiring, c.points);
  auto booms = All<TBoomSprite>();
  if (!c.hit) {
    EXPECT_TRUE(booms.empty());
    EXPECT_TRUE(Played().empty());
    EXPECT_DOUBLE_EQ(shot->Y, 379) << "it flies on";
    return;
  }
  EXPECT_EQ(Played(), std::vector<std::string>{"boom"});
  ASSERT_FALSE(booms.empty());
  // The explosion's X is 10 more than the sprite it is placed at, as for any explosion spawned at
  // an X (100 gives 110 in the explosion test).
  const TSprite& at = c.boomAtShot ? static_cast<TSprite&>(*shot) : *target;
  EXPECT_DOUBLE_EQ(booms[0]->X, at.X + 10);
  EXPECT_DOUBLE_EQ(booms[0]->Y, at.Y);
  int rivals = 0, townCars = 0;
  // The target is dead but not yet swept, so it is left out of the counts; what remains are the
  // replacements.
  for (auto* r : All<TEnemyCar>()) rivals += r != target;
  for (auto* t : All<TEnemyCityCar>()) townCars += t != target;
  EXPECT_EQ(rivals, c.rivals);
  EXPECT_EQ(townCars, c.townCars);
  const bool police = dynamic_cast<TCarPolice*>(target) != nullptr;
  EXPECT_EQ(race().PoliceChase, !police);
  EXPECT_EQ(race().PoliceArrest, !police);
  EXPECT_EQ(race().CheckpointActive, !dynamic_cast<TPoliceState*>(target));
}

// Adapts Spawn<T> to the function type HitCase stores, for targets built without arguments.
template <class T>
TImageSprite* Make(TSpriteEngine& e) {
  return e.Spawn<T>();
}

// Rivals and police cars give 50, town cars and police barriers 20, and a checkpoint 100, but only
// to kinds 3 and 4. The first rival, road barriers, puddles, rocks, spike strips and pickups are
// flown over.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShotHits,
    ::testing::Values(
        HitCase{"Rival", 1, Make<TEnemyCar>, true, 50, true, 1, 0},
        HitCase{"TownCar", 2, Make<TEnemyCityCar>, true, 20, true, 0, 1},
        HitCase{"PoliceCar", 3, Make<TCarPolice>, true, 50, false, 0, 0},
        HitCase{"PoliceBarrier", 1,
                [](TSpriteEngine& e) -> TImageSprite* { return e.Spawn<TPoliceZabor>(0); }, true,
                20, false, 0, 0},
        HitCase{"CheckpointByBazooka", 3, Make<TPoliceState>, true, 100, false, 0, 0},
        HitCase{"CheckpointByLauncher", 4, Make<TPoliceState>, true, 100, false, 0, 0},
        HitCase{"CheckpointByPistol", 1, Make<TPoliceState>, false, 0, false, 0, 0},
        HitCase{"CheckpointByAutomatic", 2, Make<TPoliceState>, false, 0, false, 0, 0},
        HitCase{"FirstRival", 1,
                [](TSpriteEngine& e) -> TImageSprite* { return e.Spawn<TEnemyCarFirst>(0.0); },
                false, 0, false, 0, 0},
        HitCase{"RoadBarrier", 1, Make<TStolb>, false, 0, false, 0, 0},
        HitCase{"Puddle", 1, Make<TLuja>, false, 0, false, 0, 0},
        HitCase{"Rocks", 1, Make<TRocksMassovka>, false, 0, false, 0, 0},
        HitCase{"SpikeStrip", 1,
                [](TSpriteEngine& e) -> TImageSprite* { return e.Spawn<TPoliceShips>(0); }, false,
                0, false, 0, 0},
        HitCase{"Pickup", 1, Make<TMedicSprite>, false, 0, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The launcher's lines from PlayerX 150 are 179, 157 and 200, all across the checkpoint at X 35.
// The nine explosions sit at fixed offsets from its corner, plus 10 in X: the second lands at 35 +
// 166 + 10 = 211, 250. The score is the 15 for firing plus the 100 for the checkpoint, with one
// "boom" for all nine.
TEST_F(Weapons, HeavyShotDemolishesACheckpointWithNineExplosions) {
  race().Speed = 0;
  auto* checkpoint = At(engine().Spawn<TPoliceState>(), 35, 250);
  Arm(4, 5);
  race().PlayerX = 150;
  form().FireWeapon();  // three rockets; the first one moved hits

  engine().MoveAll(1);

  EXPECT_TRUE(checkpoint->Deaded());
  auto booms = All<TBoomSprite>();
  const double offsets[][2] = {{0, 0},   {166, 0},  {0, 84},  {166, 84}, {123, 87},
                               {40, 20}, {126, 20}, {40, 64}, {126, 64}};
  ASSERT_EQ(booms.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_DOUBLE_EQ(booms[i]->X, 35 + offsets[i][0] + 10) << i;
    EXPECT_DOUBLE_EQ(booms[i]->Y, 250 + offsets[i][1]) << i;
  }
  EXPECT_EQ(form().Score, 3 * 5 + 100);
  EXPECT_EQ(CountPlayed("boom"), 1);
  EXPECT_EQ(All<TBuletSprite>().size(), 0u) << "the siblings moved after it are gone too";
}

TEST_F(Weapons, ProjectileDestroysAtMostOneTarget) {
  race().Speed = 0;
  race().PlayerY = 399;
  auto* first = At(engine().Spawn<TEnemyCityCar>(), 300, 300);
  auto* second = At(engine().Spawn<TEnemyCar>(), 305, 310);
  Arm(1, 5);
  race().PlayerX = 300;
  form().FireWeapon();
  race().PlayerY = 2000;  // keeps the rival from steering
  engine().MoveAll(1);
  EXPECT_TRUE(first->Deaded());
  EXPECT_FALSE(second->Deaded());
  EXPECT_EQ(form().Score, 5 + 20);
}

// When one projectile hits, its siblings die at their next step: one moved later in the
// same step goes at once and hits nothing, one moved earlier goes in the next step.
TEST_F(Weapons, SiblingsOfAHitDieAtTheirNextStep) {
  // The centres are 317 and 340; the rival at 256 lies on the first line only and the one at 339
  // on the second only.
  race().Speed = 0;
  Arm(2, 5);  // lines 17 and 40
  race().PlayerX = 300;
  race().PlayerY = 399;
  form().FireWeapon();
  auto shots = All<TBuletSprite>();
  race().PlayerY = 2000;  // no steering by the rivals below

  // Each rival in the path of one projectile only.
  auto* leftRival = At(engine().Spawn<TEnemyCar>(), 256, 300);
  auto* rightRival = At(engine().Spawn<TEnemyCar>(), 339, 300);
  engine().MoveAll(1);
  EXPECT_TRUE(leftRival->Deaded());
  EXPECT_FALSE(rightRival->Deaded()) << "the later sibling went before its pass";
  EXPECT_TRUE(shots[1]->Deaded());
  // Removes the dead sprites and empties the scene; ShotInFlight is then reset by hand before the
  // second volley.
  engine().RemoveDead();
  engine().Clear();

  Arm(2, 5);
  race().ShotInFlight = false;
  race().PlayerY = 399;
  form().FireWeapon();
  shots = All<TBuletSprite>();
  race().PlayerY = 2000;
  auto* hit = At(engine().Spawn<TEnemyCar>(), 339, 300);
  // The first projectile, moved before the hit, survives that step but is gone at its next one,
  // before it reaches the rival 50 pixels up. Each part of the test plays one "boom", two in all.
  auto* ahead = At(engine().Spawn<TEnemyCar>(), 256, 250);  // on the left line, one step on
  engine().MoveAll(1);
  EXPECT_TRUE(hit->Deaded());
  EXPECT_FALSE(shots[0]->Deaded()) << "moved before the hit";
  engine().MoveAll(1);
  EXPECT_TRUE(shots[0]->Deaded());
  EXPECT_FALSE(ahead->Deaded());
  EXPECT_EQ(CountPlayed("boom"), 2);
}

// A hit ends the volley only once its last projectile has gone: until then Ctrl fires
// nothing, and the survivor, gone at its next step, hits nothing as part of no volley.
TEST_F(Weapons, AVolleyLastsUntilItsLastProjectileIsGone) {
  race().Speed = 0;
  Arm(2, 5);  // lines 17 and 40
  race().PlayerX = 300;
  race().PlayerY = 399;
  form().FireWeapon();
  auto shots = All<TBuletSprite>();
  ASSERT_EQ(shots.size(), 2u);
  race().PlayerY = 2000;                                    // no steering by the rivals below
  auto* hit = At(engine().Spawn<TEnemyCar>(), 339, 300);    // in the right line only
  auto* ahead = At(engine().Spawn<TEnemyCar>(), 256, 250);  // the left line, a step on

  engine().MoveAll(1);
  ASSERT_TRUE(hit->Deaded());
  engine().RemoveDead();
  // The destroyed rival is replaced, so two rivals remain after the sweep.
  EXPECT_EQ(All<TEnemyCar>().size(), 2u) << "the one ahead and the replacement";
  EXPECT_EQ(All<TBuletSprite>().size(), 1u) << "the sibling moved before the hit still flies";
  EXPECT_TRUE(race().ShotInFlight);
  race().PlayerY = 399;
  form().FireWeapon();  // Ctrl between the frames
  EXPECT_EQ(All<TBuletSprite>().size(), 1u);
  // Ammo is still 5 - 2 = 3: the refused Ctrl spent nothing.
  EXPECT_EQ(race().Ammo, 3);

  race().PlayerY = 2000;
  Step();
  EXPECT_TRUE(All<TBuletSprite>().empty());
  EXPECT_FALSE(race().ShotInFlight);
  EXPECT_FALSE(ahead->Deaded()) << "the survivor hit nothing";
  // 2 projectiles fired at 5 each plus one rival hit at 50.
  EXPECT_EQ(form().Score, 2 * 5 + 50);

  race().PlayerY = 399;
  form().FireWeapon();  // now the next volley flies
  EXPECT_EQ(All<TBuletSprite>().size(), 2u);
  EXPECT_EQ(race().Ammo, 1);
}

// A rival wrecked earlier in the same step (here by crashing into the player's car) lies
// on the road until the sweep; a projectile flies over it: one score, one replacement.
TEST_F(Weapons, AWreckOfTheSameStepIsNotHitAgain) {
  // The rival overlaps the car's top by 10 pixels, so it crashes into the car during the step,
  // before the projectile, fired later, is moved.
  TCarSprite* car = PlaceCar(270, 0);
  auto* rival = engine().Spawn<TEnemyCar>();
  At(rival, car->X, car->Y - rival->Height + 10);
  Arm(1, 5);
  form().FireWeapon();  // moved after the rival, on its rectangle
  TBuletSprite* shot = All<TBuletSprite>()[0];
  const int scoreAfterFiring = form().Score;

  engine().MoveAll(1);
  EXPECT_TRUE(rival->Deaded());
  EXPECT_EQ(All<TEnemyCar>().size(), 1u) << "one replacement";
  // The crash scores nothing and the projectile passes over the wreck, so the score stays at its
  // value after firing.
  EXPECT_EQ(form().Score, scoreAfterFiring);
  EXPECT_FALSE(shot->Deaded()) << "it flies on";
  EXPECT_TRUE(race().ShotInFlight);
  EXPECT_EQ(CountPlayed("boom"), 0);
}

TEST_F(Weapons, ShootingThePoliceCarFreesAnArrestedCarAtOnce) {
  TCarSprite* car = PlaceCar(300, 10);
  // The police car stands 120 + 70 pixels above the car's Y of 399; one step later the arrest
  // holds.
  At(engine().Spawn<TCarPolice>(), 305, 399 - 120 - 70);
  Step();
  ASSERT_TRUE(race().PoliceArrest);
  Arm(1, 1);
  form().FireWeapon();
  EXPECT_FALSE(race().HasGun);

  // Left is held throughout, so the car's X shows when steering returns; 20 steps bound the wait
  // for the arrest to end.
  game.fakes.input->held.Left = true;
  int steps = 0;
  while (race().PoliceArrest) {
    ASSERT_DOUBLE_EQ(car->X, 300) << "frozen while held";
    Step();
    ASSERT_LT(++steps, 20);
  }
  EXPECT_FALSE(race().PoliceChase);
  EXPECT_EQ(Live<TCarPolice>(), 0);
  EXPECT_EQ(race().Lives, 3);
  const double speed = race().Speed;
  // The police car moves before the projectile: it brakes in the step of the hit too.
  EXPECT_NEAR(speed, 10 - 0.04 * steps, 1e-9);
  Step();
  // Steering moves the car by speed / 1.3 per step: at a speed of 9.6 the car goes to about
  // 292.62.
  EXPECT_DOUBLE_EQ(car->X, 300 - speed / 1.3) << "it steers again";
}

TEST_F(Weapons, MountedWeaponRidesOnTheCarUntilItsShotsAreUsedUp) {
  TCarSprite* car = PlaceCar(300, 5);
  Arm(1, 1);
  auto* mounted = engine().Spawn<TGunsCar>(uint8_t{1});
  EXPECT_EQ(race().WeaponKind, 1);
  EXPECT_EQ(mounted->Z(), 5);
  game.fakes.input->held.Right = true;
  Step();
  // The mounted weapon is centred on the car's pistol line, X + 29, and sits 4 pixels above Y 399.
  EXPECT_DOUBLE_EQ(mounted->X, car->X + 29 - mounted->Width / 2.0);
  EXPECT_DOUBLE_EQ(mounted->Y, 399 - 4);
  Step(4);
  EXPECT_DOUBLE_EQ(mounted->X, car->X + 29 - mounted->Width / 2.0);
  // Five steps at 0.25 a frame give 1.25.
  EXPECT_DOUBLE_EQ(mounted->Frame, 1.25) << "plays through once";

  form().FireWeapon();  // the last shot
  Step();
  EXPECT_EQ(Live<TGunsCar>(), 0) << "the car takes it off";
}

TEST_F(Weapons, MountedWeaponAndFlamesGoWithTheCarsHealth) {
  race().PlayerX = 200;
  race().NitroOn = true;
  auto* mounted = engine().Spawn<TGunsCar>(uint8_t{2});
  auto* flames = engine().Spawn<TNitroCar>();
  // The flames start at PlayerX + 4 and 120 below Y 399.
  EXPECT_DOUBLE_EQ(flames->X, 204);
  EXPECT_DOUBLE_EQ(flames->Y, 399 + 120);
  race().Distance = 10;
  engine().MoveAll(1);
  // After a step they sit 125 below Y 399 and sway with the distance: 3 * sin(10 / 3) at a
  // Distance of 10.
  EXPECT_DOUBLE_EQ(flames->Y, 399 + 125 + 3 * std::sin(10 / 3.0));
  EXPECT_FALSE(mounted->Deaded());
  // With Health at 0 the mounted weapon and the flames both go in the next step.
  race().Health = 0;
  engine().MoveAll(1);
  EXPECT_TRUE(mounted->Deaded());
  EXPECT_TRUE(flames->Deaded());
}

TEST_F(Weapons, FlamesGoWhenTheBoostEnds) {
  race().NitroOn = true;
  auto* flames = engine().Spawn<TNitroCar>();
  Step(3);
  EXPECT_FALSE(flames->Deaded());
  race().NitroOn = false;
  engine().MoveAll(1);
  EXPECT_TRUE(flames->Deaded());
}

TEST_F(Weapons, ExplosionPlaysOnceScrollsWithTheRoadAndGoesBelow) {
  // The explosion's X is the given 100 plus 10.
  auto* boom = engine().Spawn<TBoomSprite>(100.0, 600.0);
  EXPECT_DOUBLE_EQ(boom->X, 110);
  EXPECT_EQ(boom->FrameCount, Picture("boom")->PatternCount());
  race().Speed = 0;
  engine().MoveAll(3);  // a late frame: the animation catches up, the road does not
  // Three frames' worth of time at 0.25 each advances the animation to 0.75, while a Speed of 0
  // keeps it from scrolling.
  EXPECT_DOUBLE_EQ(boom->Frame, 0.75);
  engine().MoveAll(100);
  EXPECT_DOUBLE_EQ(boom->Frame, boom->FrameCount - 1) << "held on the remains";
  race().Driving = false;
  race().Speed = 50;
  // While the race is not driving, the road does not carry the explosion even at a Speed of 50.
  engine().MoveAll(1);
  EXPECT_DOUBLE_EQ(boom->Y, 600);
  race().Driving = true;
  engine().MoveAll(1);
  EXPECT_DOUBLE_EQ(boom->Y, 650);
  EXPECT_FALSE(boom->Deaded());
  engine().MoveAll(1);
  // Two driving steps at 50 take it from 600 to 700, which still keeps it.
  EXPECT_DOUBLE_EQ(boom->Y, 700);
  EXPECT_FALSE(boom->Deaded()) << "700 is not past";
  race().Speed = 0.5;
  // At 700.5 it is past the bound and dies.
  engine().MoveAll(1);
  EXPECT_TRUE(boom->Deaded());
}

}  // namespace
