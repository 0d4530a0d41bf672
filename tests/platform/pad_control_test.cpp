// The game controller's presses as the key and pointer events they stand for, screen role
// by screen role, and the held fire button's repeat.
#include "platform/pad_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/event_loop.h"

namespace {

// Turns each key press, key release, pointer move and mouse press the pad sends into a short
// string, so a test compares the whole sequence with one expected list; the other sink callbacks
// record nothing.
class RecordingSink final : public EventSink {
 public:
  void FrameTick(int) override {}
  void KeyDown(uint16_t key, TShiftState shift) override {
    // The "+ctrl" suffix shows whether the shift state carried ssCtrl, as the Race role's fire
    // press does.
    events.push_back("key " + std::to_string(key) + (shift & ssCtrl ? "+ctrl" : ""));
  }
  void KeyUp(uint16_t key) override { events.push_back("up " + std::to_string(key)); }
  void MouseMove(TShiftState, int x, int y) override {
    events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  }
  void MouseDown(TMouseButton button, TShiftState, int x, int y) override {
    events.push_back(std::string(button == TMouseButton::mbLeft ? "left " : "other ") +
                     std::to_string(x) + "," + std::to_string(y));
  }
  void CloseRequested() override {}
  void ActivationChanged(bool) override {}
  void Resized() override {}
  void ShowError(const std::string&) override {}
  std::vector<std::string> events;
};

// Each case gets a fresh sink and pad, so nothing held in one case carries into the next; an empty
// list means the button does nothing in that role.
TEST(PadControl, EachRoleGivesItsKeysAndClicks) {
  const std::string ctrl = "key " + std::to_string(vk::Control) + "+ctrl";
  const std::string p = "key " + std::to_string(vk::Letter('P'));
  const std::string escape = "key " + std::to_string(vk::Escape);
  const std::string enter = "key " + std::to_string(vk::Return);
  const std::string tab = "key " + std::to_string(vk::Tab);
  const std::string fast = "key " + std::to_string(vk::Letter('F'));
  const std::string fastUp = "up " + std::to_string(vk::Letter('F'));
  struct Case {
    TPadRole role;
    TPadButton button;
    std::vector<std::string> events;
  } cases[] = {
      {TPadRole::Race, TPadButton::South, {ctrl}},
      {TPadRole::Race, TPadButton::Start, {p}},
      {TPadRole::Race, TPadButton::Back, {escape}},
      {TPadRole::Race, TPadButton::Other, {}},
      {TPadRole::Confirm, TPadButton::South, {enter}},
      {TPadRole::Confirm, TPadButton::Start, {enter}},
      {TPadRole::Confirm, TPadButton::Back, {}},
      {TPadRole::Confirm, TPadButton::North, {tab}},
      {TPadRole::Race, TPadButton::North, {}},
      {TPadRole::Race, TPadButton::RightShoulder, {}},
      {TPadRole::Viewer, TPadButton::Start, {p}},
      {TPadRole::Viewer, TPadButton::Back, {escape}},
      {TPadRole::Viewer, TPadButton::RightShoulder, {fast, fastUp}},
      {TPadRole::Viewer, TPadButton::South, {}},
      {TPadRole::Pointer, TPadButton::South, {"left 123,45"}},
      {TPadRole::Pointer, TPadButton::Start, {}},
      {TPadRole::Pointer, TPadButton::Back, {}},
      {TPadRole::None, TPadButton::South, {}},
  };
  for (const Case& c : cases) {
    RecordingSink sink;
    PadControl pad(sink);
    // Places the pointer so the Pointer role's click lands at 123,45; placing it records no move,
    // as no expected list holds one.
    pad.PointerMoved(123, 45);
    pad.ButtonDown(c.button, c.role, 1000);
    // Only the Viewer's shoulder records a release here ("up" for F); the other presses record
    // none on letting go.
    pad.ButtonUp(c.button);
    EXPECT_EQ(sink.events, c.events)
        << static_cast<int>(c.role) << " " << static_cast<int>(c.button);
  }
}

// Release, as on losing the window's focus, sends the F release while the shoulder is still down,
// and the later ButtonUp sends nothing more.
TEST(PadControl, AShoulderHeldForTheViewerIsLetGoWhenTheWindowLosesTheFocus) {
  RecordingSink sink;
  PadControl pad(sink);
  pad.ButtonDown(TPadButton::RightShoulder, TPadRole::Viewer, 1000);
  pad.Release();
  pad.ButtonUp(TPadButton::RightShoulder);
  const std::vector<std::string> wanted = {"key " + std::to_string(vk::Letter('F')),
                                           "up " + std::to_string(vk::Letter('F'))};
  EXPECT_EQ(sink.events, wanted) << "let go once, however it ends";
}

TEST(PadControl, HeldFireRepeatsAtTheKeyboardsRateUntilLetGo) {
  RecordingSink sink;
  PadControl pad(sink);
  pad.ButtonDown(TPadButton::South, TPadRole::Race, 1000);
  // Right after the press the first repeat is a whole repeat delay away.
  EXPECT_EQ(pad.MsUntilDue(1000, TPadRole::Race, {}), PadControl::kRepeatDelayMs);
  for (uint32_t t = 1001;
       t <= 1000 + PadControl::kRepeatDelayMs + 10 * PadControl::kRepeatIntervalMs; ++t)
    pad.Step(t, TPadRole::Race, {});
  EXPECT_EQ(sink.events.size(), 1u + 1 + 10);  // the press, the first repeat, ten more

  // A change of screen ends the repeat, as does letting go.
  pad.Step(2000, TPadRole::Pointer, {});
  // Back in Race after a Pointer step, the repeat does not resume: still 12.
  pad.Step(3000, TPadRole::Race, {});
  EXPECT_EQ(sink.events.size(), 12u);
  // Press and let go before any step: only the press is recorded, 13.
  pad.ButtonDown(TPadButton::South, TPadRole::Race, 4000);
  pad.ButtonUp(TPadButton::South);
  pad.Step(5000, TPadRole::Race, {});
  EXPECT_EQ(sink.events.size(), 13u);
  pad.ButtonDown(TPadButton::South, TPadRole::Race, 6000);
  // Release ends the repeat just as ButtonUp does, so nothing is due afterwards (-1).
  pad.Release();
  pad.Step(7000, TPadRole::Race, {});
  EXPECT_EQ(sink.events.size(), 14u);
  EXPECT_EQ(pad.MsUntilDue(7000, TPadRole::Race, {}), -1);
}

TEST(PadControl, ThePointerMovesOnlyInThePointerRoleAndOnlyBeyondTheDeadZone) {
  RecordingSink sink;
  PadControl pad(sink);
  pad.PointerMoved(400, 300);
  std::vector<std::pair<int, int>> followed;
  // Set after the pointer is placed, so only stick moves are counted.
  pad.OnPointerMoved = [&](int x, int y) { followed.emplace_back(x, y); };
  // Full stick in the Race role moves nothing.
  for (uint32_t t = 0; t < 500; t += 10) pad.Step(t, TPadRole::Race, {1, 1});
  // A 0.1 deflection stays inside the dead zone: no move, and MsUntilDue reports -1 for it but one
  // pointer step for 0.5.
  for (uint32_t t = 500; t < 1000; t += 10) pad.Step(t, TPadRole::Pointer, {0.1, -0.1});
  EXPECT_TRUE(sink.events.empty());
  EXPECT_EQ(pad.MsUntilDue(1000, TPadRole::Pointer, {0.1, 0}), -1);
  EXPECT_EQ(pad.MsUntilDue(1000, TPadRole::Pointer, {0.5, 0}), PadControl::kPointerStepMs);

  // Full left moves x below 400 while y stays at 300.
  for (uint32_t t = 1000; t < 1500; t += 10) pad.Step(t, TPadRole::Pointer, {-1, 0});
  ASSERT_FALSE(sink.events.empty());
  EXPECT_EQ(sink.events.back(), "move " + std::to_string(pad.PointerX()) + ",300");
  EXPECT_LT(pad.PointerX(), 400);
  ASSERT_FALSE(followed.empty());
  EXPECT_EQ(followed.back(), std::make_pair(pad.PointerX(), 300));
  // Every move is one the game has been told of, and none repeats a position.
  EXPECT_EQ(followed.size(), sink.events.size());
}

}  // namespace
