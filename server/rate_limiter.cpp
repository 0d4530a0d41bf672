/*
 * Counts requests per kind and address in a sliding 60-second window. Entries sit in a list
 * ordered by last use, and a map points from each key to its place in that list, so a lookup, a
 * move to the front and the eviction of the oldest need no search. One mutex guards both.
 */
#include "server/rate_limiter.h"

#include <algorithm>

namespace {
constexpr auto kWindow = std::chrono::seconds(60);
}

bool RateLimiter::Allow(const std::string& address, char kind, Clock::time_point now) {
  if (perMinute_ <= 0) return true;
  std::lock_guard lock(mutex_);
  // Since the kind is exactly one character, "a" and "s" from one address never share a key or a
  // count.
  const std::string key = std::string(1, kind) + address;
  auto found = byKey_.find(key);
  if (found == byKey_.end()) {
    if (byKey_.size() >= addresses_) {  // the least recently seen goes
      byKey_.erase(recent_.back().key);
      recent_.pop_back();
    }
    recent_.push_front({key, {}});
    found = byKey_.emplace(key, recent_.begin()).first;
  } else {
    recent_.splice(recent_.begin(), recent_, found->second);
  }
  std::vector<Clock::time_point>& times = found->second->times;
  times.erase(times.begin(), std::find_if(times.begin(), times.end(),
                                          [now](auto t) { return now - t < kWindow; }));
  if (static_cast<int>(times.size()) >= perMinute_) return false;
  times.push_back(now);
  return true;
}

size_t RateLimiter::Remembered() {
  std::lock_guard lock(mutex_);
  return byKey_.size();
}
