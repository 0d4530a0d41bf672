/*
 * Tests the frame timer and the interval timer against a fake clock advanced by hand, and the
 * system clock against real time. The timers are handed the current time through TakeTick,
 * FireIfDue and MsUntilDue rather than reading a clock themselves. Enabling a stopped timer starts
 * its count at that moment. The system clock's reading changes only on Update or by exactly what
 * it sleeps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/clock.h"
#include "platform/timers.h"
#include "tests/support/fake_platform.h"

TEST(FrameTimer, TicksAtLeastSixteenMillisecondsApartWithTheLagCount) {
  FakeClock clock;
  TFrameTimer timer(clock);
  timer.SetEnabled(true);
  struct Step {
    uint32_t after;
    int lag;
  } steps[] = {{15, 0}, {1, 1}, {16, 1}, {31, 1}, {32, 2}, {100, 6}, {0, 0}};
  for (const Step& s : steps) {
    clock.now += s.after;
    EXPECT_EQ(timer.TakeTick(clock.now), s.lag) << "after " << s.after;
  }
  timer.SetEnabled(false);
  clock.now += 50;
  EXPECT_EQ(timer.TakeTick(clock.now), 0);
  EXPECT_EQ(timer.MsUntilDue(clock.now), -1);
  // Enabled again, it counts from the moment it was enabled.
  timer.SetEnabled(true);
  clock.now += 10;
  EXPECT_EQ(timer.TakeTick(clock.now), 0);
  // Enabled 10 ms ago, the next tick is 16 - 10 = 6 ms away.
  EXPECT_EQ(timer.MsUntilDue(clock.now), 6);
}

TEST(PlainTimer, FiresEveryIntervalAndRestartsWhenEnabledAgain) {
  FakeClock clock;
  TTimer timer(clock, 100);
  int fired = 0;
  timer.OnTimer = [&] { ++fired; };
  clock.now += 500;
  EXPECT_FALSE(timer.FireIfDue(clock.now));  // disabled at creation
  timer.SetEnabled(true);
  timer.SetEnabled(true);  // already running: the count goes on
  clock.now += 99;
  EXPECT_FALSE(timer.FireIfDue(clock.now));
  clock.now += 1;
  EXPECT_TRUE(timer.FireIfDue(clock.now));
  clock.now += 100;
  EXPECT_TRUE(timer.FireIfDue(clock.now));
  EXPECT_EQ(fired, 2);
  timer.SetEnabled(false);
  clock.now += 60;
  timer.SetEnabled(true);
  clock.now += 60;
  EXPECT_FALSE(timer.FireIfDue(clock.now));  // counts from the restart
  // The new interval counts from this call: 60 ms after the restart plus 199 does not fire, 200
  // does.
  timer.SetInterval(200);
  clock.now += 199;
  EXPECT_FALSE(timer.FireIfDue(clock.now));
  clock.now += 1;
  EXPECT_TRUE(timer.FireIfDue(clock.now));
}

TEST(SystemClock, MovesOnlyWhenReadAgainAndByExactlyWhatItSleeps) {
  auto clock = MakeSystemClock();
  clock->Update();
  const uint32_t read = clock->NowMs();
  // Real time passes, but a handler keeps seeing the reading taken before it ran.
  clock->Sleep(0);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // Thirty real milliseconds have passed, yet the reading is unchanged.
  EXPECT_EQ(clock->NowMs(), read);
  clock->Sleep(20);
  EXPECT_EQ(clock->NowMs(), read + 20);
  clock->Update();
  // Real time has advanced at least 30 slept outside plus 20 by Sleep.
  EXPECT_GE(clock->NowMs(), read + 50);
}
