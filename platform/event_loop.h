#pragma once
// The message loop: window events, key and pointer events, plain timers and the frame
// timer, all on one thread. Between events it sleeps until the next timer or tick is due.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/pad_control.h"

union SDL_Event;
class Clock;
class TFrameTimer;
class TTimer;

// What the loop delivers. The receiver guards each handler itself; anything that still
// escapes is shown through ShowError and the loop goes on.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void FrameTick(int lagCount) = 0;
  virtual void KeyDown(uint16_t key, TShiftState shift) = 0;
  virtual void KeyUp(uint16_t key) { (void)key; }
  virtual void MouseMove(TShiftState shift, int x, int y) = 0;
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y) = 0;
  virtual void CloseRequested() = 0;
  virtual void ActivationChanged(bool active) = 0;
  virtual void Resized() = 0;
  virtual void ShowError(const std::string& text) = 0;
  // What the game controller stands for on the screen shown now.
  virtual TPadRole PadRole() const { return TPadRole::None; }
};

// Keeps the window answering the window system while the game blocks (a result
// submission): the system's events are taken in, so the desktop never marks the game as
// not responding, while keys, clicks, pointer moves and game controller input of that time
// are dropped. Window events (close, focus, size) stay queued for the loop.
void KeepWindowAnswering();

class EventLoop {
 public:
  // With an input device, its game controllers are plugged in and out through the loop's
  // device events, and the controller in use also gives key and pointer events.
  EventLoop(Display& display, Clock& clock, TFrameTimer& frameTimer, std::vector<TTimer*> timers,
            EventSink& sink, InputDevice* input = nullptr);
  // Runs until Terminate is called.
  void Run();
  // One pass of the loop without waiting: the events there are, the pad, the due timers
  // and a due frame tick.
  void RunOnce() { Pass(0); }
  void Terminate() { terminated_ = true; }
  bool Active() const { return active_; }
  // The window gained or lost the input focus: the application's activation. Changes, and
  // the first activation, go to the game; frames run only while active.
  void WindowFocus(bool gained);

  // The key code of an SDL key symbol (0 for keys the game has no code for). The keypad's
  // digit keys give digit codes only with Num Lock on; otherwise they are the arrows and
  // page keys printed on them.
  static uint16_t VirtualKey(int sdlKeySym, bool numLock = true);
  // The game's button for an SDL button number (1 left, 2 middle, 3 right, 4 and 5 the side
  // buttons). Only the left button is the left: the side buttons, and any further ones,
  // act as the middle button does, that is only where any button acts.
  static TMouseButton MouseButton(int sdlButton);

 private:
  void Pass(int waitMs);
  void HandleEvents(int waitMs);
  void HandleEvent(const SDL_Event& e);
  void HandlePadEvent(const SDL_Event& e);
  void StepPad();
  void FireTimers();
  int WaitBudget() const;

  Display& display_;
  Clock& clock_;
  TFrameTimer& frameTimer_;
  std::vector<TTimer*> timers_;
  EventSink& sink_;
  InputDevice* input_;
  PadControl pad_;
  // The window point of the pad's last move of the system pointer: the motion event that
  // echoes it is not passed on, since the game has had that move already.
  bool echoPending_ = false;
  Display::TWindowPoint echo_;
  int warpsSeen_ = 0;
  bool terminated_ = false;
  bool active_ = true;
  bool activationReported_ = false;
};
