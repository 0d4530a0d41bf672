// The message loop's handling of the window's focus: the application's activation as the
// game learns of it.
#include "platform/event_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/timers.h"
#include "tests/support/fake_platform.h"

namespace {

class RecordingSink final : public EventSink {
 public:
  void FrameTick(int) override {}
  void KeyDown(uint16_t, TShiftState) override {}
  void MouseMove(TShiftState, int, int) override {}
  void MouseDown(TMouseButton, TShiftState, int, int) override {}
  void CloseRequested() override {}
  void ActivationChanged(bool active) override { calls.push_back(active ? "active" : "inactive"); }
  void Resized() override {}
  void ShowError(const std::string&) override {}
  std::vector<std::string> calls;
};

TEST(EventLoop, ActivationChangesReachTheGameFromTheFirstOneOn) {
  struct Case {
    std::vector<bool> focus;  // gained (true) or lost, in order
    std::vector<std::string> calls;
    bool activeAfter;
  } cases[] = {
      {{}, {}, true},  // frames run before the window has ever had the focus
      // The loop starts active, yet the first activation is reported (it sets the
      // caption); a repeated one is not.
      {{true, true}, {"active"}, true},
      {{true, false, false, true}, {"active", "inactive", "active"}, true},
      {{false, true}, {"inactive", "active"}, true},
      {{true, false}, {"active", "inactive"}, false},
  };
  Display display("test");
  FakeClock clock;
  TFrameTimer frames(clock);
  for (const Case& c : cases) {
    RecordingSink sink;
    EventLoop loop(display, clock, frames, {}, sink);
    for (bool gained : c.focus) loop.WindowFocus(gained);
    EXPECT_EQ(sink.calls, c.calls);
    EXPECT_EQ(loop.Active(), c.activeAfter);
  }
}

// SDL's button numbers: 1 left, 2 middle, 3 right, 4 and 5 the side buttons. Only the left
// button is the game's left; the side buttons act where any button acts, as the middle does.
TEST(EventLoop, OnlyTheLeftButtonIsTheLeftButton) {
  EXPECT_EQ(EventLoop::MouseButton(1), TMouseButton::mbLeft);
  EXPECT_EQ(EventLoop::MouseButton(2), TMouseButton::mbMiddle);
  EXPECT_EQ(EventLoop::MouseButton(3), TMouseButton::mbRight);
  for (int side : {4, 5, 6})
    EXPECT_EQ(EventLoop::MouseButton(side), TMouseButton::mbMiddle) << side;
}

}  // namespace
