#include <SDL.h>

#include <cstdlib>

#include "platform/input.h"

namespace {

constexpr int kRange = 1000;
constexpr int kDeadZone = 50;  // percent of kRange, on each axis

class SdlInput final : public InputDevice {
 public:
  SdlInput() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK); }
  ~SdlInput() override {
    if (controller_) SDL_GameControllerClose(controller_);
    if (joystick_) SDL_JoystickClose(joystick_);
  }

  void Update() override {
    states_ = TInputStates{};
    if (!active_) return;
    SDL_PumpEvents();
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    auto any = [keys](std::initializer_list<SDL_Scancode> codes) {
      for (SDL_Scancode c : codes)
        if (keys[c]) return true;
      return false;
    };
    states_.Up = any({SDL_SCANCODE_W, SDL_SCANCODE_UP, SDL_SCANCODE_KP_8});
    states_.Down = any({SDL_SCANCODE_S, SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2});
    states_.Left = any({SDL_SCANCODE_A, SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4});
    states_.Right = any({SDL_SCANCODE_D, SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6});
    states_.Buttons[0] = any({SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER});
    states_.Buttons[1] = any({SDL_SCANCODE_X, SDL_SCANCODE_SPACE});
    states_.Buttons[2] = any({SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P});
    ReadController();
  }

  const TInputStates& States() const override { return states_; }
  void SetActive(bool active) override {
    active_ = active;
    if (!active) states_ = TInputStates{};
  }

 private:
  // Scales an axis to the range and applies the dead zone.
  static int Axis(Sint16 raw) {
    int v = raw * kRange / 32767;
    return std::abs(v) < kRange * kDeadZone / 100 ? 0 : v;
  }

  void OpenFirstDevice() {
    for (int i = 0; i < SDL_NumJoysticks() && !controller_ && !joystick_; ++i) {
      if (SDL_IsGameController(i))
        controller_ = SDL_GameControllerOpen(i);
      else
        joystick_ = SDL_JoystickOpen(i);
    }
  }

  void ReadController() {
    // Hot plug: drop a device that went away, pick up the first one that is there.
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
      SDL_GameControllerClose(controller_);
      controller_ = nullptr;
    }
    if (joystick_ && !SDL_JoystickGetAttached(joystick_)) {
      SDL_JoystickClose(joystick_);
      joystick_ = nullptr;
    }
    if (!controller_ && !joystick_) OpenFirstDevice();
    int x = 0, y = 0;
    if (controller_) {
      x = Axis(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX));
      y = Axis(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY));
      if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) x = -kRange;
      if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) x = kRange;
      if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_UP)) y = -kRange;
      if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) y = kRange;
      for (int b = 0; b < SDL_CONTROLLER_BUTTON_DPAD_UP && b < 32; ++b)
        if (SDL_GameControllerGetButton(controller_, static_cast<SDL_GameControllerButton>(b)))
          states_.Buttons[b] = true;
    } else if (joystick_) {
      if (SDL_JoystickNumAxes(joystick_) >= 2) {
        x = Axis(SDL_JoystickGetAxis(joystick_, 0));
        y = Axis(SDL_JoystickGetAxis(joystick_, 1));
      }
      for (int b = 0; b < SDL_JoystickNumButtons(joystick_) && b < 32; ++b)
        if (SDL_JoystickGetButton(joystick_, b)) states_.Buttons[b] = true;
    }
    if (x < 0) states_.Left = true;
    if (x > 0) states_.Right = true;
    if (y < 0) states_.Up = true;
    if (y > 0) states_.Down = true;
  }

  TInputStates states_;
  bool active_ = true;
  SDL_GameController* controller_ = nullptr;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace

std::unique_ptr<InputDevice> MakeSdlInput() { return std::make_unique<SdlInput>(); }
