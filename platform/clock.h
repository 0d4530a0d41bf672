#pragma once
// The millisecond clock and the blocking sleep. The game never reads the system clock
// directly: tests hand in a clock they step by hand.
#include <cstdint>
#include <memory>

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; wraps like a 32-bit tick count.
  virtual uint32_t NowMs() const = 0;
  // Blocks the calling thread; the game uses it for its two deliberate pauses.
  virtual void Sleep(uint32_t ms) = 0;
  // Takes a new reading of real time. The event loop calls it before it dispatches an
  // event, a timer or a frame, so that one handler sees one time from start to end and a
  // race can be played again from the readings it was given. Clocks that tests step by
  // hand have nothing to read.
  virtual void Update() {}
};

// The real clock: NowMs gives the reading of the last Update, moved on by each Sleep.
std::unique_ptr<Clock> MakeSystemClock();
