#pragma once
// Plain timers and the frame timer, both read from the game's clock. The event loop fires
// them between events, never inside a frame; tests fire them by stepping a fake clock.
#include <cstdint>
#include <functional>

#include "platform/clock.h"

// A repeating timer: once enabled it fires every Interval milliseconds until disabled.
// Enabling a stopped timer, or changing the interval, starts the count from now.
class TTimer {
 public:
  TTimer(Clock& clock, uint32_t interval) : clock_(clock), interval_(interval) {}

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  uint32_t Interval() const { return interval_; }
  void SetInterval(uint32_t interval);

  // Milliseconds until the next firing; -1 when disabled.
  long MsUntilDue(uint32_t now) const;
  // Fires the event when due. Returns true if it fired.
  bool FireIfDue(uint32_t now);
  // Stops the count at `now` without losing it (a replay watched over the screen); Resume
  // goes on from there, so the firing comes as late as the hold lasted.
  void Hold(uint32_t now);
  void Resume(uint32_t now);
  bool Held() const { return held_; }

  std::function<void()> OnTimer;

 private:
  Clock& clock_;
  uint32_t interval_;
  bool enabled_ = false;
  uint32_t start_ = 0;
  bool held_ = false;
  uint32_t heldElapsed_ = 0;
};

// The frame timer: a tick at least Interval ms after the previous one, carrying the lag
// count (whole intervals since the previous tick, at least 1).
class TFrameTimer {
 public:
  explicit TFrameTimer(Clock& clock) : clock_(clock) { last_ = clock.NowMs(); }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  uint32_t Interval = 16;

  long MsUntilDue(uint32_t now) const;
  // The lag count of a tick due now, or 0 when none is due; a due tick is consumed.
  int TakeTick(uint32_t now);

 private:
  Clock& clock_;
  bool enabled_ = false;
  uint32_t last_ = 0;
};
