#pragma once
// The whole game driven by SDL's virtual game controllers and joysticks: the real input
// device and the real message loop on the dummy video driver, with the test's clock, so
// that every press goes the way a player's does (device events, the loop, the game's own
// key and pointer handlers, the car's polling).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/event_loop.h"
#include "race/road_and_car.h"
#include "tests/support/game_harness.h"

// A virtual device, attached on construction and pulled out on Detach or destruction. A
// controller has SDL's full set of controller axes and buttons, numbered as SDL numbers
// them (so SDL_CONTROLLER_BUTTON_A is button 0); a plain joystick has two axes and four
// buttons and no controller mapping.
class VirtualPad {
 public:
  enum TKind { Controller, PlainJoystick };
  explicit VirtualPad(TKind kind = Controller) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    if (kind == Controller) {
      desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
      desc.naxes = SDL_CONTROLLER_AXIS_MAX;
      desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
      desc.name = "Test controller";
    } else {
      desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
      desc.naxes = 2;
      desc.nbuttons = 4;
      desc.name = "Test joystick";
      // A USB device's numbers, which no mapping of SDL's own knows; a player's mapping
      // file names a device by them.
      desc.vendor_id = 0x1234;
      desc.product_id = 0x5678;
    }
    int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index);
    EXPECT_NE(joystick_, nullptr) << SDL_GetError();
    id_ = SDL_JoystickInstanceID(joystick_);
  }
  ~VirtualPad() { Detach(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  void Button(int button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down); }
  // -1 to 1.
  void Axis(int axis, double value) {
    double raw = std::clamp(value * 32767.0, -32768.0, 32767.0);
    SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(raw));
  }
  void Stick(double x, double y) {
    Axis(0, x);
    Axis(1, y);
  }
  void Detach() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
  }
  SDL_JoystickID Id() const { return id_; }

 private:
  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID id_ = -1;
};

class PadGame : public ::testing::Test {
 protected:
  PadGame() {
    // Nothing left over in SDL's queue from an earlier test of this program.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    fakes.set.input = MakeSdlInput();
    fakes.input = nullptr;  // the scripted device is gone
    form = std::make_unique<TMainForm>(fakes.set);
    form->SettingsPath = (folder.path() / "Config.cfg").string();
    loop = std::make_unique<EventLoop>(
        *fakes.set.display, *fakes.clock, form->DXTimer,
        std::vector<TTimer*>{&form->Timer1, &form->Timer_Level, &form->Timer_Nitro,
                             &form->Timer_LevCompl, &form->Timer_police, &form->Timer_GO},
        *form, fakes.set.input.get());
    EXPECT_TRUE(form->Start());
  }
  ~PadGame() override {
    loop.reset();
    form.reset();
  }

  // Moves the clock a millisecond at a time, with one pass of the message loop after each.
  void Advance(uint32_t ms) {
    for (uint32_t i = 0; i < ms; ++i) {
      ++fakes.clock->now;
      loop->RunOnce();
    }
  }
  // One pass of the loop at the same time: the events just made are handled.
  void Pass() { loop->RunOnce(); }
  // A short press of a controller button, as a player's thumb gives it.
  void Press(VirtualPad& pad, int button) {
    pad.Button(button, true);
    Advance(20);
    pad.Button(button, false);
    Advance(20);
  }

  // A race past its level banner on an empty road, the random source giving 0 from now on
  // (no traffic, no pickups), the car standing at its place.
  void StartQuietRace() {
    form->RaceState.Clan = 1;
    form->SetScreen(ScreenRace);
    for (int i = 0; i < 1000 && form->RaceState.IntroRunning; ++i) Advance(16);
    Advance(2100);
    fakes.random->script.insert(fakes.random->script.end(), 1000000, 0);
    TSpriteEngine& engine = form->SpriteEngine;
    for (int i = 0; i < engine.Count(); ++i) {
      TSprite* s = engine.Items(i);
      if (!dynamic_cast<TScrollBackground*>(s) && !dynamic_cast<TCarSprite*>(s)) s->Kill();
    }
    engine.RemoveDead();
    form->RaceState.Health = 100;
    form->RaceState.Speed = 0;
    form->RaceState.SignActive = true;  // no speed sign to be placed
  }
  // The mouse moves to a point of the surface (the window is as large as the surface).
  void MouseTo(int x, int y) {
    SDL_WarpMouseInWindow(form->DXDraw.Window(), x, y);
    Pass();
  }

  // Brings the game's pointer to within 3 pixels of a point with the stick, as a player
  // would: one axis after the other, at full tilt while far off and gently when near.
  bool PointWithStick(VirtualPad& pad, int x, int y, int limitMs = 5000) {
    auto tilt = [](int distance) {
      if (std::abs(distance) <= 3) return 0.0;
      return std::copysign(std::abs(distance) > 60 ? 1.0 : 0.45, distance);
    };
    for (int t = 0; t < limitMs; ++t) {
      double tx = tilt(x - form->MouseX), ty = tilt(y - form->MouseY);
      if (tx == 0 && ty == 0) break;
      pad.Stick(tx, tx == 0 ? ty : 0);
      Advance(1);
    }
    pad.Stick(0, 0);
    Advance(20);
    return std::abs(x - form->MouseX) <= 3 && std::abs(y - form->MouseY) <= 3;
  }

  TCarSprite* Car() const { return form->SpriteEngine.First<TCarSprite>(); }

  TempFolder folder;
  FakePlatform fakes;
  std::unique_ptr<TMainForm> form;
  std::unique_ptr<EventLoop> loop;
};
