/*
 * Both timers measure elapsed time as unsigned 32-bit differences of clock milliseconds, so a wrap
 * of the counter still gives the right interval. TTimer remembers when its current interval began
 * and fires at most once per FireIfDue call. TFrameTimer remembers its last tick and reports how
 * many intervals have passed.
 */
#include "platform/timers.h"

#include <algorithm>

void TTimer::SetEnabled(bool enabled) {
  // Any explicit enable or disable ends a hold, so a later Resume does nothing.
  held_ = false;
  if (enabled && !enabled_) start_ = clock_.NowMs();
  enabled_ = enabled;
}

void TTimer::SetInterval(uint32_t interval) {
  interval_ = interval;
  start_ = clock_.NowMs();
}

long TTimer::MsUntilDue(uint32_t now) const {
  if (!enabled_) return -1;
  // Example: start 4294967290 and now 10 give elapsed 16 through unsigned wrap.
  uint32_t elapsed = now - start_;
  return elapsed >= interval_ ? 0 : static_cast<long>(interval_ - elapsed);
}

bool TTimer::FireIfDue(uint32_t now) {
  if (!enabled_ || now - start_ < interval_) return false;
  // Late firings are not made up for: the next one comes a whole interval after this one.
  start_ = now;
  if (OnTimer) OnTimer();
  return true;
}

void TTimer::Hold(uint32_t now) {
  if (!enabled_) return;
  held_ = true;
  heldElapsed_ = now - start_;
  enabled_ = false;
}

void TTimer::Resume(uint32_t now) {
  if (!held_) return;
  held_ = false;
  enabled_ = true;
  start_ = now - heldElapsed_;
}

void TFrameTimer::SetEnabled(bool enabled) {
  if (enabled && !enabled_) last_ = clock_.NowMs();
  enabled_ = enabled;
}

long TFrameTimer::MsUntilDue(uint32_t now) const {
  if (!enabled_) return -1;
  uint32_t elapsed = now - last_;
  return elapsed >= Interval ? 0 : static_cast<long>(Interval - elapsed);
}

int TFrameTimer::TakeTick(uint32_t now) {
  if (!enabled_) return 0;
  uint32_t elapsed = now - last_;
  if (elapsed < Interval) return 0;
  last_ = now;
  // Example: Interval 16 and elapsed 50 give lag 3. The leftover 2 ms are dropped, since last_
  // becomes now.
  return std::max<int>(1, static_cast<int>(elapsed / Interval));
}
