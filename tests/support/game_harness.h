#pragma once
// A whole game in a test: the real main window on fake services, started as the program
// starts it, with the settings file in a temporary folder. Time moves only when the test
// steps it; timers and frame ticks then fire in the order the event loop fires them.
#include <filesystem>
#include <memory>
#include <string>

#include "app/main_form.h"
#include "tests/support/fake_platform.h"

// A fresh temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class GameHarness {
 private:
  TempFolder temp_;  // first in, last out: it outlives the game that writes into it

 public:
  // Starts the game unless told not to (then the test calls Start itself).
  explicit GameHarness(bool start = true);
  ~GameHarness();

  bool Start();
  // Moves the clock by `ms`, firing due timers and frame ticks on the way, as the event
  // loop does: timers first, then the tick.
  void Advance(uint32_t ms);
  // Runs `count` frames 16 ms apart (lag count 1 each).
  void Frames(int count);
  // One frame after `ms` milliseconds, with the lag count that gives.
  void FrameAfter(uint32_t ms);
  void Key(uint16_t key, TShiftState shift = 0) { form->KeyDown(key, shift); }
  void KeyRelease(uint16_t key) { form->KeyUp(key); }
  void PointerMove(int x, int y) { form->MouseMove(0, x, y); }
  void Click(int x, int y) { form->MouseDown(TMouseButton::mbLeft, 0, x, y); }

  std::filesystem::path folder;  // holds Config.cfg; removed with the harness
  FakePlatform fakes;
  std::unique_ptr<TMainForm> form;

 private:
  void FireDue();
};
