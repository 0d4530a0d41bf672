#include "server/rate_limiter.h"

namespace {
constexpr auto kWindow = std::chrono::seconds(60);
}

bool RateLimiter::Allow(const std::string& address, char kind, Clock::time_point now) {
  if (perMinute_ <= 0) return true;
  std::lock_guard lock(mutex_);
  // Addresses quiet for a whole window are forgotten now and then.
  if (now - lastSweep_ >= kWindow) {
    std::erase_if(recent_, [now](const auto& entry) {
      return entry.second.empty() || now - entry.second.back() >= kWindow;
    });
    lastSweep_ = now;
  }
  auto& times = recent_[std::string(1, kind) + address];
  while (!times.empty() && now - times.front() >= kWindow) times.pop_front();
  if (static_cast<int>(times.size()) >= perMinute_) return false;
  times.push_back(now);
  return true;
}
