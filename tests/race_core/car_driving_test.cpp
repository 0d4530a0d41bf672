// The player's car: speed, health bands, steering, handbrake and its own crash reactions,
// each step run through the real frame loop on an otherwise empty road.
#include <cmath>
#include <vector>

#include "race/hazards.h"
#include "race/police.h"
#include "race/weapons.h"
#include "tests/race_core/race_fixture.h"

class CarDriving : public RaceFixture {};

TEST_F(CarDriving, UpFromStandstillGivesOneThenReachesTopSpeedInAbout270Steps) {
  StartQuietDrive();
  Hold(true);
  game.Frames(1);
  EXPECT_DOUBLE_EQ(race.Speed, 1);  // exactly 1, not 1 plus a step
  int steps = 1;
  while (race.Speed < 10 && steps < 1000) {
    game.Frames(1);
    ++steps;
  }
  EXPECT_DOUBLE_EQ(race.Speed, 10);
  // 1 + 30/900 per step: 9 / (1/30) = 270 steps after the first.
  EXPECT_GE(steps, 270);
  EXPECT_LE(steps, 272);
  game.Frames(50);
  EXPECT_DOUBLE_EQ(race.Speed, 10);  // held at the top speed of an undamaged car
}

TEST_F(CarDriving, SpeedChangesOfOneStepByKeys) {
  struct Case {
    const char* what;
    double health;  // picks the drive factor
    double speed;
    bool up, down, handbrake;
    double expected;
    int ruchnik;
  };
  const Case cases[] = {
      {"coasting", 100, 5, false, false, false, 5 - 30.0 / 1500, 0},
      {"coasting below 1 stops", 100, 1, false, false, false, 0, 0},
      {"down only holds", 100, 5, false, true, false, 5, 0},
      {"up and down accelerate", 100, 5, true, true, false, 5 + 30.0 / 900, 0},
      {"damaged car accelerates faster", 30, 5, true, false, false, 5 + 90.0 / 900, 0},
      {"handbrake while rolling", 100, 5, false, false, true, 5 - 30.0 / 250 - 30.0 / 1500, 1},
      {"handbrake at standstill does nothing", 100, 0, false, false, true, 0, 0},
      {"cannot start with the handbrake held", 100, 0, true, false, true, 0, 1},
      {"up and handbrake while rolling", 60, 5, true, false, true, 5 + 60.0 / 900 - 60.0 / 250, 1},
  };
  StartQuietDrive();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    race.Health = c.health;
    race.Speed = c.speed;
    Hold(c.up, c.down, false, false, c.handbrake);
    ForgetSounds();
    game.Frames(1);
    EXPECT_NEAR(race.Speed, c.expected, 1e-12);
    EXPECT_EQ(Played("ruchnik"), c.ruchnik);
  }
}

TEST_F(CarDriving, HealthBandsByRoundedHealth) {
  struct Case {
    double health;
    int pattern;
    int32_t factor;
    double topSpeed;
  };
  const Case cases[] = {{100, 0, 30, 10}, {75, 0, 30, 10},     {74.5, 1, 60, 8.5},
                        {50, 1, 60, 8.5}, {49.5, 1, 60, 8.5},  {49.4, 2, 90, 7},
                        {25, 2, 90, 7},   {24.5, 3, 120, 5.5}, {0.4, 3, 120, 5.5},
                        {-7, 3, 120, 5.5}};
  StartQuietDrive();
  Hold(false, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    race.Health = c.health;
    race.Speed = 9.5;
    game.Frames(1);
    EXPECT_EQ(static_cast<int>(Car()->Frame), c.pattern);
    EXPECT_EQ(race.DriveFactor, c.factor);
    EXPECT_DOUBLE_EQ(race.TopSpeed, c.topSpeed);
    // A speed above the band's top is cut to it in the same step.
    EXPECT_DOUBLE_EQ(race.Speed, std::min(9.5, c.topSpeed));
  }
  EXPECT_DOUBLE_EQ(race.Health, 0);  // a negative health is put back to 0 first
}

TEST_F(CarDriving, NitroKeepsTheCarAboveItsTopSpeedAtFourteen) {
  StartQuietDrive();
  Hold(false);
  race.Health = 60;  // top speed 8.5
  race.NitroOn = true;
  race.Speed = 15;
  for (int i = 0; i < 30; ++i) {
    game.Frames(1);
    ASSERT_DOUBLE_EQ(race.Speed, 14);
  }
  // Paused, the car does not step and the hold still applies.
  race.Paused = true;
  race.Driving = false;
  game.Frames(3);
  EXPECT_DOUBLE_EQ(race.Speed, 14);
}

TEST_F(CarDriving, SteeringFollowsSpeedAndStaysOnTheRoad) {
  StartQuietDrive();
  TCarSprite* car = Car();
  car->X = 300;
  race.Speed = 0;
  Hold(false, true, true);
  game.Frames(1);
  EXPECT_DOUBLE_EQ(car->X, 300);  // no steering at a standstill

  race.Speed = 6.5;
  game.Frames(1);
  EXPECT_DOUBLE_EQ(car->X, 295);  // 6.5 / 1.3
  Hold(false, true, true, true);
  game.Frames(1);
  EXPECT_DOUBLE_EQ(car->X, 295);  // both keys cancel

  Hold(false, true, true);
  game.Frames(100);
  EXPECT_DOUBLE_EQ(car->X, 90);
  EXPECT_DOUBLE_EQ(race.PlayerX, 90);
  Hold(false, true, false, true);
  game.Frames(200);
  EXPECT_DOUBLE_EQ(car->X, 650);
  EXPECT_DOUBLE_EQ(car->Y, 399);
  EXPECT_DOUBLE_EQ(race.PlayerY, 399);
  EXPECT_EQ(race.PlayerZ, 4);
}

TEST_F(CarDriving, RammingThePoliceCostsThirtyHealthEvenWhenInvulnerable) {
  StartQuietDrive();
  race.Invulnerable = true;
  race.Speed = 10;
  race.PoliceChase = true;
  race.PoliceArrest = false;
  Hold(false, true);
  auto* police = engine.Spawn<TCarPolice>();
  police->X = Car()->X + 5;
  police->Y = Car()->Y - 20;
  const double policeX = police->X, policeY = police->Y;
  ForgetSounds();
  game.Frames(1);

  EXPECT_DOUBLE_EQ(race.Health, 70);
  EXPECT_DOUBLE_EQ(race.Speed, 8);
  EXPECT_FALSE(race.PoliceChase);
  EXPECT_EQ(engine.CountOf<TCarPolice>(true), 0);
  EXPECT_EQ(Played("boom_stena"), 1);
  auto* boom = Live<TBoomSprite>();
  ASSERT_NE(boom, nullptr);
  EXPECT_DOUBLE_EQ(boom->X, policeX + 10);
  EXPECT_DOUBLE_EQ(boom->Y, policeY);
  EXPECT_EQ(race.Lives, 3);
}

TEST_F(CarDriving, RammingAtLowSpeedStopsTheCarAndAtLowHealthLosesIt) {
  StartQuietDrive();
  race.Speed = 2.5;  // 2.5 - 2 is below 1: the car stops
  race.Health = 30;
  Hold(false, true);
  auto* police = engine.Spawn<TCarPolice>();
  police->X = Car()->X;
  police->Y = Car()->Y;
  ForgetSounds();
  game.Frames(1);
  EXPECT_EQ(Played("boom"), 1);
  EXPECT_EQ(Played("boom_stena"), 0);
  EXPECT_EQ(race.Lives, 2);
  EXPECT_DOUBLE_EQ(race.Health, 100);  // the new car
  EXPECT_DOUBLE_EQ(race.Speed, 0);
}

TEST_F(CarDriving, APuddleSplashesAndTheSplashThrowsTheCarAside) {
  StartQuietDrive();
  TCarSprite* car = Car();
  race.Speed = 5;
  Hold(false, true);
  car->X = 300;
  auto* puddle = engine.Spawn<TLuja>();
  puddle->X = 320;
  puddle->Y = car->Y - 5 - 40;  // the puddle scrolls 5 before the car's pass
  ForgetSounds();
  game.Frames(1);
  EXPECT_EQ(Played("luja"), 1);
  EXPECT_EQ(engine.CountOf<TLuja>(), 0);
  auto* splash = Live<TLujaUje>();
  ASSERT_NE(splash, nullptr);
  EXPECT_DOUBLE_EQ(splash->X, 330);  // 10 to the right of the puddle

  // The car moves before the splash in each step. Its top more than half the splash's
  // height below the splash's top: no skid yet.
  splash->X = 320;
  splash->Y = car->Y - splash->Height / 2.0 - 1;
  game.Frames(1);
  EXPECT_DOUBLE_EQ(car->X, 300);
  // Exactly half: its centre is left of the splash's, so it skids out to the right.
  splash->Y = car->Y - splash->Height / 2.0;
  game.Frames(1);
  EXPECT_DOUBLE_EQ(car->X, 320 + splash->Width + 2);
  EXPECT_EQ(Played("luja"), 1);

  // Centred right of the splash: out to its left, past the road's edge...
  car->X = 120;
  splash->X = 60;
  splash->Y = car->Y - splash->Height / 2.0;
  game.Frames(1);
  EXPECT_DOUBLE_EQ(car->X, 60 - 2 - car->Width);
  // ...and back on the road at its next step.
  splash->Y = 0;
  game.Frames(1);
  EXPECT_DOUBLE_EQ(car->X, 90);
}

TEST_F(CarDriving, TheEmptyWeaponIsTakenOffTheCar) {
  StartQuietDrive();
  race.HasGun = true;
  race.Ammo = 1;
  auto* gun = engine.Spawn<TGunsCar>(uint8_t{1});
  Hold(false);
  game.Frames(2);
  EXPECT_FALSE(gun->Deaded());
  race.HasGun = false;
  race.Ammo = 0;
  game.Frames(1);
  EXPECT_EQ(engine.CountOf<TGunsCar>(true), 0);
}

TEST_F(CarDriving, PausedHeldOrInTheExitDialogTheCarIsFrozenWithPatternZero) {
  StartQuietDrive();
  race.Health = 10;
  race.Speed = 5;
  Hold(true);
  game.Frames(1);
  ASSERT_EQ(static_cast<int>(Car()->Frame), 3);
  const double x = Car()->X;
  for (int which = 0; which < 3; ++which) {
    SCOPED_TRACE(which);
    race.Paused = which == 0;
    form.GameMainExit = which == 1;
    race.PoliceArrest = which == 2;
    const double speed = race.Speed;
    game.Frames(1);
    EXPECT_EQ(static_cast<int>(Car()->Frame), 0);
    EXPECT_DOUBLE_EQ(Car()->X, x);
    if (which < 2) {
      EXPECT_DOUBLE_EQ(race.Speed, speed);
    }
  }
}
