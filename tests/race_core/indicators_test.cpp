// The speed sign that calls the police, and the dashboard indicators.
#include "race/indicators.h"

#include <vector>

#include "race/police.h"
#include "tests/race_core/race_fixture.h"

// Adds to the race fixture a way to put a speed sign exactly beside the player's car, so the catch
// tests control both the sign's kind and its distance from the car.
class Indicators : public RaceFixture {
 protected:
  // A sign of the given kind (0: 30, 1: 60, 2: 90) level with the car after its move.
  TZnak* SignLevelWithCar(int kind, double gap = 0) {
    // The sign takes its kind from the next random draw, so scripting that one draw fixes its
    // limit; every later draw gives 0.
    Script({kind});
    auto* sign = engine.Spawn<TZnak>();
    // The car moves up by its speed in the next step, so subtracting the speed puts the sign's top
    // where the car's top will be; at speed 8 with gap 49.5 the sign starts 41.5 below the car's
    // current top.
    sign->Y = race.PlayerY - race.Speed + gap;
    return sign;
  }
};

// The first six cases sit on each limit's edge: a speed of exactly a tenth of the limit passes and
// anything above it is caught. The last four move the 30 sign at speed 8 to show that a catch
// needs the sign's top less than 50 from the car's, above or below.
TEST_F(Indicators, ASignCatchesOnlyACarAboveItsLimit) {
  struct Case {
    int kind;
    uint8_t limit;
    double speed;
    double gap;  // the sign's top below the car's, after the move
    bool caught;
  };
  const Case cases[] = {{0, 30, 3, 0, false},   {0, 30, 3.01, 0, true}, {1, 60, 6, 0, false},
                        {1, 60, 6.5, 0, true},  {2, 90, 9, 0, false},   {2, 90, 9.25, 0, true},
                        {0, 30, 8, 49.5, true}, {0, 30, 8, 50, false},  {0, 30, 8, -49.5, true},
                        {0, 30, 8, -50, false}};
  StartQuietDrive();
  // Down alone keeps each case's speed from changing before the sign is met.
  Hold(false, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.limit << " at " << c.speed << " gap " << c.gap);
    race.Speed = c.speed;
    game.Frames(1);  // the car publishes its place
    ForgetSounds();
    TZnak* sign = SignLevelWithCar(c.kind, c.gap);
    EXPECT_EQ(sign->Limit, c.limit);
    EXPECT_TRUE(race.SignActive);
    game.Frames(1);
    EXPECT_EQ(bool(sign->Tripped), c.caught);
    EXPECT_EQ(race.PoliceAlert, c.caught);
    EXPECT_EQ(race.PoliceChase, c.caught);
    EXPECT_EQ(form.Timer_police.Enabled(), c.caught);
    EXPECT_EQ(engine.CountOf<TIndexPolice>(), c.caught ? 1 : 0);
    EXPECT_EQ(engine.CountOf<TCarPolice>(), c.caught ? 1 : 0);
    EXPECT_EQ(Played("police"), c.caught ? 1 : 0);
    // Reset for the next case.
    race.PoliceAlert = race.PoliceChase = race.PoliceArrest = false;
    form.Timer_police.SetEnabled(false);
    ClearRoad();
  }
}

TEST_F(Indicators, ATrippedSignStaysQuietAndASecondCatchRestartsTheEightSeconds) {
  StartQuietDrive();
  Hold(false, true);
  race.Speed = 5;
  game.Frames(1);
  TZnak* first = SignLevelWithCar(0);
  game.Frames(1);
  ASSERT_TRUE(first->Tripped);
  engine.First<TCarPolice>()->Kill();  // keep the chase flag, without the chase itself
  game.Frames(1);
  const uint32_t firstCatch = game.fakes.clock->now;

  // Still level with the car, the tripped sign does not catch again.
  first->Y = race.PlayerY - race.Speed;
  game.Frames(1);
  EXPECT_EQ(engine.CountOf<TIndexPolice>(), 1);

  // Five seconds into the alert it is still on, so a second catch falls inside a running alert.
  game.Advance(5000);
  ASSERT_TRUE(race.PoliceAlert);
  ClearRoad();
  TZnak* second = SignLevelWithCar(0);
  game.Frames(1);
  EXPECT_TRUE(second->Tripped);
  EXPECT_EQ(engine.CountOf<TCarPolice>(true), 0);  // a chase is on: no second police car
  EXPECT_EQ(engine.CountOf<TIndexPolice>(), 1);
  const uint32_t secondCatch = game.fakes.clock->now;
  // Because the second catch came more than 5000 ms after the first, its own 8000 ms end falls
  // well past the first catch's end; an alert still on just before that point shows the second
  // catch restarted the count.
  ASSERT_GT(secondCatch, firstCatch + 5000);

  race.Speed = 0;
  ClearRoad();
  // A fresh lamp shows that the lamp is removed once the alert ends, whatever sprite is shown.
  engine.Spawn<TIndexPolice>();
  // Moves the clock to 20 ms before the second catch's 8000 ms run out; the next 40 ms cross that
  // point.
  game.Advance(secondCatch + 8000 - game.fakes.clock->now - 20);
  EXPECT_TRUE(race.PoliceAlert);
  EXPECT_EQ(engine.CountOf<TIndexPolice>(), 1);
  game.Advance(40);
  EXPECT_FALSE(race.PoliceAlert);
  game.Frames(1);
  EXPECT_EQ(engine.CountOf<TIndexPolice>(true), 0);  // the lamp went at its next step
}

TEST_F(Indicators, HealthBarLengthFollowsHealth) {
  StartQuietDrive();
  auto* bar = engine.Spawn<TIndexGorod>();
  const int full = bar->Image->PatternWidth();
  Hold(false, true);
  struct Case {
    double health;
    int width;
  };
  // The bar is the picture's width scaled by health out of 100 and rounded half to even; with
  // health 1 it is a hundredth of the full width.
  const Case cases[] = {
      {100, full}, {50, RoundToEven(full / 2.0)}, {0, 0}, {1, RoundToEven(full / 100.0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    race.Health = c.health;
    game.Frames(1);
    EXPECT_EQ(bar->Width, c.width);
    // The bar never moves: it keeps the place it was given in the race scene, whatever its length.
    EXPECT_DOUBLE_EQ(bar->X, 170);
    EXPECT_DOUBLE_EQ(bar->Y, 565);
  }
}

TEST_F(Indicators, IconsStayWhileTheirFlagIsOnAndDoNotScroll) {
  StartQuietDrive();
  Hold(false, true);
  race.Speed = 8;
  race.HasGun = true;
  race.NitroOn = true;
  race.PoliceAlert = true;
  auto* guns = engine.Spawn<TIndexGuns>();
  auto* nitro = engine.Spawn<TIndexNitro>();
  auto* lamp = engine.Spawn<TIndexPolice>();
  // Three steps at speed 8 would carry any sprite that scrolls with the road away from its place;
  // the icons stay put.
  game.Frames(3);
  EXPECT_DOUBLE_EQ(guns->X, 730);
  EXPECT_DOUBLE_EQ(guns->Y, 190);
  EXPECT_DOUBLE_EQ(nitro->X, 730);
  EXPECT_DOUBLE_EQ(nitro->Y, 330);
  EXPECT_DOUBLE_EQ(lamp->X, 0);
  EXPECT_DOUBLE_EQ(lamp->Y, 40);
  EXPECT_EQ(guns->Image->Name(), "m_pistolet");

  race.HasGun = false;
  race.NitroOn = false;
  race.PoliceAlert = false;
  game.Frames(1);
  // This count includes dead sprites, so zero means all three icons were both killed and swept
  // within the one frame after their flags went off.
  EXPECT_EQ(engine.CountOf<TIndexGuns>(true) + engine.CountOf<TIndexNitro>(true) +
                engine.CountOf<TIndexPolice>(true),
            0);
}
