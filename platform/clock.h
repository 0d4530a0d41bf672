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
};

std::unique_ptr<Clock> MakeSystemClock();
