#pragma once
// At most N requests of one kind per address in any 60 seconds; 0 turns the limit off.
// It remembers a bounded number of addresses: past that, the least recently seen is
// forgotten first (an address spraying new addresses cannot grow the server's memory).
#include <chrono>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  explicit RateLimiter(int perMinute, size_t addresses = 100000)
      : perMinute_(perMinute), addresses_(addresses) {}
  // True when one more request of `kind` from `address` at `now` is allowed (and counts it).
  bool Allow(const std::string& address, char kind, Clock::time_point now = Clock::now());
  // How many address-and-kind entries it remembers now.
  size_t Remembered();

 private:
  struct TEntry {
    std::string key;
    std::vector<Clock::time_point> times;  // oldest first, at most perMinute_
  };
  int perMinute_;
  size_t addresses_;
  std::mutex mutex_;
  std::list<TEntry> recent_;  // most recently seen first
  std::unordered_map<std::string, std::list<TEntry>::iterator> byKey_;
};
