#pragma once
// Polled driving input: four directions and 32 buttons, bound to keys and to the first
// game controller or joystick. Reports nothing while the window is inactive.
#include <bitset>
#include <memory>
#include <string>

struct TInputStates {
  bool Up = false, Down = false, Left = false, Right = false;
  std::bitset<32> Buttons;  // Buttons[0] is button 1
  bool Button(int number) const { return number >= 1 && number <= 32 && Buttons[number - 1]; }
};

// Where the game controller's left stick and pad point, each axis from -1 to 1 (right and
// down positive), with no dead zone applied.
struct TPadStick {
  double X = 0, Y = 0;
};

// What the game controller's buttons and stick stand for on the current screen: the race's
// keys, the Enter key, the mouse pointer and its left button, or a replay viewer's keys.
enum class TPadRole { None, Race, Confirm, Pointer, Viewer };

class InputDevice {
 public:
  virtual ~InputDevice() = default;
  // Refreshes the states from the devices.
  virtual void Update() = 0;
  virtual const TInputStates& States() const = 0;
  // The window's activation: an inactive window reads as nothing held.
  virtual void SetActive(bool active) = 0;

  // Hot plug, as the message loop's device events tell it: a device added at this index
  // takes over at once; when the one in use is removed, another one still there does.
  virtual void DeviceAdded(int /*deviceIndex*/) {}
  virtual void DeviceRemoved(int /*instanceId*/) {}
  // The instance id of the game controller in use, or -1 (none, or a plain joystick).
  virtual int PadId() const { return -1; }
  // The left stick of the controller in use, its pad taking precedence on each axis.
  virtual TPadStick PadStick() const { return {}; }
  // Adds game controller mappings from a file in SDL's mapping format, when there is one.
  virtual void AddMappingsFrom(const std::string& /*path*/) {}
};

// Keys: up W/Up/keypad 8, down S/Down/keypad 2, left A/Left/keypad 4, right D/Right/keypad 6,
// button 1 Enter, button 2 X/Space, button 3 Escape/P. The controller's stick and pad give the
// directions (dead zone 50 of a range of 1000), its buttons the buttons in order.
std::unique_ptr<InputDevice> MakeSdlInput();

// An input device whose states a test sets by hand.
class ScriptedInput final : public InputDevice {
 public:
  void Update() override { ++updates; }
  const TInputStates& States() const override { return active_ ? held : none_; }
  void SetActive(bool active) override { active_ = active; }
  TInputStates held;
  int updates = 0;

 private:
  bool active_ = true;
  TInputStates none_;
};
