#pragma once
// The message loop: window events, key and pointer events, plain timers and the frame
// timer, all on one thread. Between events it sleeps until the next timer or tick is due.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/keys.h"

class Clock;
class Display;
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
};

class EventLoop {
 public:
  EventLoop(Display& display, Clock& clock, TFrameTimer& frameTimer, std::vector<TTimer*> timers,
            EventSink& sink);
  // Runs until Terminate is called.
  void Run();
  void Terminate() { terminated_ = true; }
  bool Active() const { return active_; }
  // The window gained or lost the input focus: the application's activation. Changes, and
  // the first activation, go to the game; frames run only while active.
  void WindowFocus(bool gained);

  // The key code of an SDL key symbol (0 for keys the game has no code for). The keypad's
  // digit keys give digit codes only with Num Lock on; otherwise they are the arrows and
  // page keys printed on them.
  static uint16_t VirtualKey(int sdlKeySym, bool numLock = true);

 private:
  void HandleEvents(int waitMs);
  void FireTimers();
  int WaitBudget() const;

  Display& display_;
  Clock& clock_;
  TFrameTimer& frameTimer_;
  std::vector<TTimer*> timers_;
  EventSink& sink_;
  bool terminated_ = false;
  bool active_ = true;
  bool activationReported_ = false;
};
