// The race with a game controller or a plain joystick: steering, the handbrake, firing,
// pause and the exit confirmation, and devices plugged in and pulled out mid-race.
#include "tests/gamepad/pad_game.h"

namespace {

using PadRace = PadGame;

struct SteerCase {
  const char* name;
  VirtualPad::TKind kind;
  double stickX;  // left stick, -1 to 1
  int padButton;  // a pad button held instead (-1: none)
  int direction;  // -1 left, 0 none, 1 right
};

TEST_F(PadRace, StickAndPadSteerAndTheSecondButtonBrakes) {
  const SteerCase cases[] = {
      {"stick left", VirtualPad::Controller, -1.0, -1, -1},
      {"stick right", VirtualPad::Controller, 1.0, -1, 1},
      {"stick just past the dead zone", VirtualPad::Controller, 0.55, -1, 1},
      {"stick inside the dead zone", VirtualPad::Controller, 0.45, -1, 0},
      {"pad left", VirtualPad::Controller, 0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1},
      {"pad right", VirtualPad::Controller, 0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1},
      {"joystick left", VirtualPad::PlainJoystick, -1.0, -1, -1},
      {"joystick right", VirtualPad::PlainJoystick, 1.0, -1, 1},
  };
  StartQuietRace();
  for (const SteerCase& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualPad pad(c.kind);
    Pass();
    pad.Stick(c.stickX, 0);
    if (c.padButton >= 0) pad.Button(c.padButton, true);
    Car()->X = 370;
    double x0 = Car()->X;
    for (int i = 0; i < 10; ++i) {
      form->RaceState.Speed = 5;
      Advance(16);
    }
    double moved = Car()->X - x0;
    if (c.direction < 0) {
      EXPECT_LT(moved, -10);
    } else if (c.direction > 0) {
      EXPECT_GT(moved, 10);
    } else {
      EXPECT_EQ(moved, 0);
    }
    pad.Detach();
    Advance(16);
  }

  // The second button is the handbrake: the car slows and the brake is heard.
  for (VirtualPad::TKind kind : {VirtualPad::Controller, VirtualPad::PlainJoystick}) {
    VirtualPad pad(kind);
    Pass();
    form->RaceState.Speed = 8;
    int heard = fakes.waves->CountPlayed("ruchnik");
    pad.Button(1, true);
    Advance(16 * 5);
    EXPECT_LT(form->RaceState.Speed, 8 - 4 * 0.12);
    EXPECT_GE(fakes.waves->CountPlayed("ruchnik"), heard + 4);
    pad.Detach();
    Advance(16);
  }
}

TEST_F(PadRace, StickUpAccelerates) {
  StartQuietRace();
  VirtualPad pad;
  Pass();
  pad.Stick(0, -1);
  Advance(16 * 20);
  EXPECT_GT(form->RaceState.Speed, 1);
}

TEST_F(PadRace, SouthFiresAVolleyAndRepeatsWhileHeldAsCtrlDoes) {
  StartQuietRace();
  auto& race = form->RaceState;
  race.WeaponKind = 1;  // a pistol with plenty of shots
  race.HasGun = true;
  race.Ammo = 50;
  VirtualPad pad;
  Pass();
  auto shots = [&] { return fakes.waves->CountPlayed("shoot"); };

  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Pass();
  EXPECT_EQ(shots(), 1);  // at once, as the key-down of Ctrl
  EXPECT_TRUE(race.ShotInFlight);
  // The volley leaves the top long before the held button starts repeating.
  Advance(450);
  EXPECT_FALSE(race.ShotInFlight);
  EXPECT_EQ(shots(), 1);
  Advance(100);  // past the repeat delay
  EXPECT_EQ(shots(), 2);
  // Repeats go on while held: a new volley as soon as the last one has gone.
  Advance(1000);
  EXPECT_GE(shots(), 4);
  EXPECT_EQ(race.Ammo, 50 - shots());

  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  Advance(400);
  int released = shots();
  Advance(1500);
  EXPECT_EQ(shots(), released);
}

TEST_F(PadRace, StartPausesAndResumes) {
  StartQuietRace();
  VirtualPad pad;
  Pass();
  ASSERT_TRUE(form->RaceState.Driving);
  Press(pad, SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(form->RaceState.Paused);
  EXPECT_FALSE(form->RaceState.Driving);
  Press(pad, SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(form->RaceState.Paused);
  EXPECT_TRUE(form->RaceState.Driving);
}

TEST_F(PadRace, BackOpensTheExitConfirmationWhichThePointerAnswers) {
  StartQuietRace();
  VirtualPad pad;
  Pass();
  Press(pad, SDL_CONTROLLER_BUTTON_BACK);
  ASSERT_TRUE(form->GameMainExit);
  EXPECT_FALSE(form->RaceState.Driving);

  // The stick now moves the pointer, onto "No".
  ASSERT_TRUE(PointWithStick(pad, 480, 370));
  ASSERT_GE(form->MouseX, 414);
  ASSERT_LE(form->MouseX, 560);
  ASSERT_GE(form->MouseY, 340);
  ASSERT_LE(form->MouseY, 396);
  EXPECT_EQ(form->DXDraw.Cursor(), TCursorShape::crHandPoint);
  Press(pad, SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(form->GameMainExit);
  EXPECT_EQ(form->Screen, ScreenRace);
  EXPECT_TRUE(form->RaceState.Driving);
  // Back in the race the south button fires again rather than clicking.
  EXPECT_EQ(form->PadRole(), TPadRole::Race);
}

TEST_F(PadRace, PullingThePadOutLetsGoOfEverythingItHeld) {
  StartQuietRace();
  auto& race = form->RaceState;
  race.WeaponKind = 1;
  race.HasGun = true;
  race.Ammo = 50;
  auto pad = std::make_unique<VirtualPad>();
  Pass();
  pad->Stick(-1, 0);
  pad->Button(SDL_CONTROLLER_BUTTON_A, true);  // fire held too
  race.Speed = 5;
  Advance(16 * 5);
  ASSERT_TRUE(race.Driving);
  double turning = Car()->X;
  Advance(16);
  ASSERT_LT(Car()->X, turning);  // still turning left
  int shots = fakes.waves->CountPlayed("shoot");

  pad->Detach();
  double x = Car()->X;
  race.Speed = 5;
  Advance(16);
  EXPECT_EQ(Car()->X, x);  // the next step turns no more
  Advance(2000);
  EXPECT_EQ(fakes.waves->CountPlayed("shoot"), shots);  // no fire repeats either

  // A second device plugged in steers at once.
  VirtualPad second(VirtualPad::PlainJoystick);
  second.Stick(1, 0);
  race.Speed = 5;
  x = Car()->X;
  Advance(16);
  EXPECT_GT(Car()->X, x);
}

TEST_F(PadRace, APadPluggedInMidRaceTakesOverAtOnce) {
  StartQuietRace();
  VirtualPad first;
  Pass();
  first.Stick(1, 0);
  form->RaceState.Speed = 5;
  double x = Car()->X;
  Advance(16);
  ASSERT_GT(Car()->X, x);

  VirtualPad second;
  second.Stick(-1, 0);
  form->RaceState.Speed = 5;
  x = Car()->X;
  Advance(16);
  EXPECT_LT(Car()->X, x);
  // Its buttons are the ones that act now; the first pad's are not.
  Press(first, SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(form->RaceState.Paused);
  Press(second, SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(form->RaceState.Paused);
}

}  // namespace
