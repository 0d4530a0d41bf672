#pragma once
// A replay watched inside the running game: a guest main window on the replay's clock and
// input plays the race on the game's display, sound and music, under a viewer's controls.
// The host's screen waits meanwhile: its timers are held, its music stopped; leaving puts
// back its pointer, caption, timers and the music of its screen.
#include <cstdint>
#include <memory>
#include <string>

#include "app/replay_player.h"
#include "app/replay_viewer.h"
#include "platform/display.h"
#include "platform/platform_set.h"
#include "storage/replay_file.h"

class TMainForm;

class TReplayWatch {
 public:
  // Builds the guest window and starts its race. Throws GameError when the game's data
  // cannot be loaded for it.
  TReplayWatch(TMainForm& host, const TReplay& replay);
  ~TReplayWatch();
  TReplayWatch(const TReplayWatch&) = delete;
  TReplayWatch& operator=(const TReplayWatch&) = delete;

  void Frame(uint32_t now) { viewer_->Frame(now); }
  void KeyDown(uint16_t key) { viewer_->KeyDown(key); }
  void KeyUp(uint16_t key) { viewer_->KeyUp(key); }
  bool Left() const { return viewer_->Left(); }

  const TReplayViewer& Viewer() const { return *viewer_; }
  const TReplayDriver& Driver() const { return *driver_; }
  TMainForm& Race() { return *guest_; }
  // Whether the race came to its recorded end as recorded (after the last record only).
  bool Whole() { return driver_->Finish(); }

 private:
  TMainForm& host_;
  TReplay replay_;
  TPlatformSet platform_;
  TReplayClock* clock_ = nullptr;
  TReplayInput* input_ = nullptr;
  std::unique_ptr<TMainForm> guest_;
  std::unique_ptr<TReplayDriver> driver_;
  std::unique_ptr<TReplayViewer> viewer_;
  TCursorShape cursor_;
  std::string caption_;
};
