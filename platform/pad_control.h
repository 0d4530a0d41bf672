#pragma once
// The game controller on the screens the mouse and the keyboard drive: its presses and its
// stick become the key and pointer events a keyboard and a mouse would give, handed to the
// game's own handlers. In the race the south button is Ctrl (repeating while held), Start
// is P and Back is Escape; on the splash and game-over screens the south button and Start
// are Enter and the north button (Y) is Tab; on the menu screens the stick moves the pointer
// and the south button is the left mouse button; while a replay is watched Start is P, Back
// is Escape and the right shoulder is F, held as long as the shoulder is.
#include <cstdint>
#include <functional>

#include "platform/input.h"

class EventSink;

enum class TPadButton { South, North, Start, Back, RightShoulder, Other };

class PadControl {
 public:
  // Full tilt crosses the 800-pixel surface in about a second; the stick's response grows
  // with the square of its deflection past a small dead zone, and a move starts at a
  // quarter of its speed, reaching the whole within a fifth of a second, so that short and
  // slight pushes make small moves.
  static constexpr double kPointerSpeed = 800.0;  // pixels per second at full tilt
  static constexpr double kPointerDeadZone = 0.15;
  static constexpr double kRampStart = 0.25;
  static constexpr uint32_t kRampMs = 200;
  // A held south button repeats its Ctrl as a held key does: after half a second, then
  // thirty times a second.
  static constexpr uint32_t kRepeatDelayMs = 500;
  static constexpr uint32_t kRepeatIntervalMs = 33;
  // How often the pointer moves while the stick is held.
  static constexpr uint32_t kPointerStepMs = 10;

  explicit PadControl(EventSink& sink) : sink_(sink) {}

  void ButtonDown(TPadButton button, TPadRole role, uint32_t now);
  void ButtonUp(TPadButton button);
  // Moves the pointer by the stick for the time since the last step and repeats a held
  // fire button.
  void Step(uint32_t now, TPadRole role, TPadStick stick);
  // Milliseconds until Step has something to do, or -1.
  long MsUntilDue(uint32_t now, TPadRole role, TPadStick stick) const;
  // A pointer move that did not come from the pad (the mouse, or the game warping the
  // pointer): the pad's pointer goes on from there.
  void PointerMoved(int x, int y);
  // Lets go of everything held: the pad went away, another took over, or the window lost
  // the focus.
  void Release();

  int PointerX() const { return lastX_; }
  int PointerY() const { return lastY_; }
  // Called with every pointer position the pad moves to, after the game has had it: the
  // system pointer follows, so its picture shows where the game's pointer is.
  std::function<void(int x, int y)> OnPointerMoved;

 private:
  static bool Deflected(TPadStick stick);
  void ReleaseFast();
  void MovePointer(uint32_t now, TPadStick stick);

  EventSink& sink_;
  // The pointer, in surface pixels with the fractions kept; it starts in the middle.
  double x_ = 400, y_ = 300;
  int lastX_ = 400, lastY_ = 300;
  bool moving_ = false;
  uint32_t moveStart_ = 0, lastStep_ = 0;
  bool fireHeld_ = false;
  uint32_t nextRepeat_ = 0;
  bool fastHeld_ = false;  // the viewer's F, held by the right shoulder
};
