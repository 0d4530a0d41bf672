#pragma once
// At most N requests of one kind per address in any 60 seconds; 0 turns the limit off.
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}
  // True when one more request of `kind` from `address` at `now` is allowed (and counts it).
  bool Allow(const std::string& address, char kind, Clock::time_point now = Clock::now());

 private:
  int perMinute_;
  std::mutex mutex_;
  std::map<std::string, std::deque<Clock::time_point>> recent_;
  Clock::time_point lastSweep_{};
};
