// The message loop's side of the pad: the pointer moves it makes reach the game once each,
// the system pointer follows them, and the mouse still moves the pointer as before.
#include <utility>
#include <vector>

#include "platform/timers.h"
#include "tests/gamepad/pad_game.h"

namespace {

class PointerSink final : public EventSink {
 public:
  void FrameTick(int) override {}
  void KeyDown(uint16_t, TShiftState) override {}
  void MouseMove(TShiftState, int x, int y) override { moves.emplace_back(x, y); }
  void MouseDown(TMouseButton, TShiftState, int, int) override {}
  void CloseRequested() override {}
  void ActivationChanged(bool) override {}
  void Resized() override {}
  void ShowError(const std::string&) override {}
  TPadRole PadRole() const override { return TPadRole::Pointer; }
  std::vector<std::pair<int, int>> moves;
};

TEST(PadLoop, EachPadMoveReachesTheGameOnceAndTheSystemPointerFollows) {
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  Display display("pad loop");
  FakeClock clock;
  TFrameTimer frames(clock);
  auto input = MakeSdlInput();
  PointerSink sink;
  EventLoop loop(display, clock, frames, {}, sink, input.get());
  VirtualPad pad;
  loop.RunOnce();

  // The mouse first: its move reaches the game, and the pad goes on from there.
  SDL_WarpMouseInWindow(display.Window(), 100, 200);
  loop.RunOnce();
  ASSERT_EQ(sink.moves.size(), 1u);
  EXPECT_EQ(sink.moves[0], std::make_pair(100, 200));

  pad.Stick(1, 0);
  for (int i = 0; i < 300; ++i) {
    ++clock.now;
    loop.RunOnce();
  }
  ASSERT_GT(sink.moves.size(), 20u);
  for (size_t i = 1; i < sink.moves.size(); ++i) {
    EXPECT_NE(sink.moves[i], sink.moves[i - 1]) << i;  // no echo of the same move
    EXPECT_GT(sink.moves[i].first, sink.moves[i - 1].first) << i;
    EXPECT_EQ(sink.moves[i].second, 200) << i;
  }
  int x = -1, y = -1;
  SDL_GetMouseState(&x, &y);
  EXPECT_EQ(std::make_pair(x, y), sink.moves.back());
}

}  // namespace
