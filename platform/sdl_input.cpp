#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/input.h"

namespace {

constexpr int kRange = 1000;
constexpr int kDeadZone = 50;  // percent of kRange, on each axis

class SdlInput final : public InputDevice {
 public:
  SdlInput() {
    // The window's activation is followed by the game itself (SetActive); SDL would
    // otherwise drop every pad event while no window of its own has the keyboard focus,
    // which is also the case under the dummy video driver.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
    // The devices already there are announced by added events too; opening the first one
    // now lets the game steer with it before the message loop has run.
    OpenFirstDevice(-1);
  }
  ~SdlInput() override { Close(); }

  void Update() override {
    states_ = TInputStates{};
    if (!active_) return;
    // No pump of its own: the message loop takes in the system's events just before every
    // frame, and the race reads the states many times a frame.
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
    ReadDevice();
  }

  const TInputStates& States() const override { return states_; }
  void SetActive(bool active) override {
    active_ = active;
    if (!active) states_ = TInputStates{};
  }

  void DeviceAdded(int index) override {
    if (SDL_JoystickGetDeviceInstanceID(index) == CurrentId()) return;  // the one in use
    Open(index);
  }

  void DeviceRemoved(int instanceId) override {
    if (instanceId != CurrentId()) return;
    // Everything the device held is let go at once, not at the next poll.
    Close();
    states_ = TInputStates{};
    OpenFirstDevice(instanceId);
  }

  int PadId() const override {
    return controller_ ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) : -1;
  }

  TPadStick PadStick() const override {
    TPadStick stick;
    if (!controller_) return stick;
    auto axis = [this](SDL_GameControllerAxis a) {
      return std::clamp(SDL_GameControllerGetAxis(controller_, a) / 32767.0, -1.0, 1.0);
    };
    auto button = [this](SDL_GameControllerButton b) {
      return SDL_GameControllerGetButton(controller_, b) != 0;
    };
    stick.X = axis(SDL_CONTROLLER_AXIS_LEFTX);
    stick.Y = axis(SDL_CONTROLLER_AXIS_LEFTY);
    if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) stick.X = -1;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) stick.X = 1;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_UP)) stick.Y = -1;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) stick.Y = 1;
    return stick;
  }

  void AddMappingsFrom(const std::string& path) override {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return;
    if (SDL_GameControllerAddMappingsFromFile(path.c_str()) <= 0) return;
    // A plain joystick in use that the new mappings describe becomes a game controller.
    if (!joystick_) return;
    int index = IndexOf(SDL_JoystickInstanceID(joystick_));
    if (index >= 0 && SDL_IsGameController(index)) Open(index);
  }

 private:
  // Scales an axis to the range and applies the dead zone.
  static int Axis(Sint16 raw) {
    int v = raw * kRange / 32767;
    return std::abs(v) < kRange * kDeadZone / 100 ? 0 : v;
  }

  int CurrentId() const {
    if (controller_) return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    if (joystick_) return SDL_JoystickInstanceID(joystick_);
    return -1;
  }

  static int IndexOf(SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    return -1;
  }

  void Close() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (joystick_) SDL_JoystickClose(joystick_);
    controller_ = nullptr;
    joystick_ = nullptr;
  }

  // A game controller through its mapping; any other device as a plain joystick.
  void Open(int index) {
    Close();
    if (SDL_IsGameController(index)) controller_ = SDL_GameControllerOpen(index);
    if (!controller_) joystick_ = SDL_JoystickOpen(index);
  }

  void OpenFirstDevice(int skipId) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == skipId) continue;
      Open(i);
      if (controller_ || joystick_) return;
    }
  }

  void ReadDevice() {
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
