/*
 * A Clock whose reading changes only in Update, which takes the steady-clock milliseconds since
 * construction, and in Sleep, which adds the requested milliseconds. The cast to 32 bits wraps
 * after about 49.7 days.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace {

class SystemClock final : public Clock {
 public:
  uint32_t NowMs() const override { return now_; }
  void Sleep(uint32_t ms) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    // Exactly the time slept, whatever the system added: the next Update catches up.
    now_ += ms;
  }
  void Update() override {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    // Steady time never goes backwards, even if the wall clock is changed.
    now_ = static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  uint32_t now_ = 0;
};

}  // namespace

std::unique_ptr<Clock> MakeSystemClock() { return std::make_unique<SystemClock>(); }
