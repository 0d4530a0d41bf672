// Typing the country and the player's name: which keys type what, the fields' limits, the
// country's key delay, and where the caret stands.
#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "screens/dialogs.h"
#include "tests/menus/menu_test_support.h"

namespace {

// The options screen with an empty country, so typing is on from the start.
class CountryEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    game.form->Edit1.Text.clear();
    ShowScreen(game, ScreenOptions);
    ASSERT_TRUE(game.form->GamegoEdit);
  }
  // One key, then enough frames for the next to be taken.
  void Type(uint16_t key, TShiftState shift = 0) {
    game.Key(key, shift);
    game.Frames(3);
  }
  int WidthAt18(const std::string& text) {
    Canvas& canvas = game.form->DXDraw.GetCanvas();
    canvas.Font = TFontSpec{"Arial", 18, clBlack};
    return canvas.TextWidth(text);
  }
  GameHarness game;
};

struct KeyCase {
  const char* name;
  uint16_t key;
  TShiftState shift;
  const char* typed;
};
class KeysTyped : public CountryEntry, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeysTyped, OnlyLettersAndDigitsByTheirKeyCodes) {
  const KeyCase& c = GetParam();
  Type(c.key, c.shift);
  EXPECT_EQ(game.form->Edit1.Text, c.typed);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysTyped,
    ::testing::Values(KeyCase{"Letter", vk::Letter('Q'), 0, "Q"},
                      KeyCase{"ShiftedLetter", vk::Letter('A'), ssShift, "A"},
                      KeyCase{"Digit", '7', 0, "7"},
                      KeyCase{"KeypadOne", vk::Numpad0 + 1, 0, "a"},
                      KeyCase{"KeypadNine", vk::Numpad0 + 9, 0, "i"},
                      KeyCase{"KeypadMultiply", vk::Multiply, 0, "j"},
                      KeyCase{"KeypadDivide", vk::Divide, 0, "o"},
                      KeyCase{"F1", vk::F1, 0, "p"},
                      KeyCase{"F11", vk::F1 + 10, 0, "z"},
                      KeyCase{"F12", vk::F12, 0, ""},
                      KeyCase{"KeypadZero", vk::Numpad0, 0, ""},
                      KeyCase{"Space", vk::Space, 0, ""},
                      KeyCase{"Comma", vk::OemComma, 0, ""},
                      KeyCase{"Escape", vk::Escape, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountryEntry, BackspaceRemovesTheLastCharacterAndLeavesAnEmptyFieldAlone) {
  Type(vk::Back);
  EXPECT_EQ(game.form->Edit1.Text, "");
  for (char c : std::string("AB")) Type(vk::Letter(c));
  Type(vk::Back);
  EXPECT_EQ(game.form->Edit1.Text, "A");
}

TEST_F(CountryEntry, TakesAtMostTenNarrowCharacters) {
  for (int i = 0; i < 12; ++i) Type(vk::Letter('I'));
  EXPECT_EQ(game.form->Edit1.Text, std::string(10, 'I'));
}

// Wide letters reach the width limit before ten characters: a character is refused once
// the text is wider than 165 pixels, however the caret happened to blink meanwhile.
TEST_F(CountryEntry, RefusesCharactersOnceTheTextIsWiderThanItsLimit) {
  for (int i = 0; i < 10; ++i) Type(vk::Letter('W'));
  const std::string& country = game.form->Edit1.Text;
  ASSERT_LT(country.size(), 10u);
  EXPECT_LE(WidthAt18(country.substr(0, country.size() - 1)), 165);
  EXPECT_GT(WidthAt18(country), 165);
  // The text still fits the box the options screen draws it in (x 269 to 469).
  EXPECT_LE(269 + WidthAt18(country), 469);
}

// A fast typist: each key goes down 20 ms after the one before and comes up 10 ms later;
// the first is a capital, with Shift pressed in the same step as its letter.
TEST_F(CountryEntry, AWordTypedFastArrivesWholeWithItsShiftedCapital) {
  game.Key(vk::Shift, ssShift);
  game.Key(vk::Letter('G'), ssShift);
  game.Advance(10);
  game.KeyRelease(vk::Letter('G'));
  game.KeyRelease(vk::Shift);
  game.Advance(10);
  for (char c : std::string("REECE")) {
    game.Key(vk::Letter(c));
    game.Advance(10);
    game.KeyRelease(vk::Letter(c));
    game.Advance(10);
  }
  EXPECT_EQ(game.form->Edit1.Text, "GREECE");
}

// Keys rolled over (the next goes down before the last comes up) all arrive too.
TEST_F(CountryEntry, DistinctKeysInTheSameFrameAllArrive) {
  game.Key(vk::Letter('A'));
  game.Key(vk::Letter('B'));
  game.Key(vk::Shift, ssShift);
  game.Key(vk::Letter('C'), ssShift);
  EXPECT_EQ(game.form->Edit1.Text, "ABC");
}

// A held key repeats at 30 Hz: the delay lets through one character per three frames at
// most, and releasing the key lets the next press through at once.
TEST_F(CountryEntry, AHeldKeysRepeatIsThinnedToOneCharacterPerDelay) {
  constexpr int kRepeatMs = 33, kRepeats = 9, kDelayMs = 3 * 16;
  for (int i = 0; i < kRepeats; ++i) {
    game.Key(vk::Letter('I'));
    game.Advance(kRepeatMs);
  }
  const size_t typed = game.form->Edit1.Text.size();
  EXPECT_LE(typed, static_cast<size_t>(kRepeats * kRepeatMs / kDelayMs + 1));
  EXPECT_GE(typed, 2u);  // thinned, not stopped
  EXPECT_LT(typed, static_cast<size_t>(kRepeats));

  game.Key(vk::Letter('O'));
  game.KeyRelease(vk::Letter('O'));
  game.Key(vk::Letter('O'));  // pressed again at once, in the same frame
  EXPECT_EQ(game.form->Edit1.Text, std::string(typed, 'I') + "OO");
}

TEST_F(CountryEntry, NothingIsTypedWhileTypingIsOff) {
  game.form->Edit1.Text = "NO";
  ClickAt(game, 100, 450);  // a click outside the box ends typing once there is a country
  ASSERT_FALSE(game.form->GamegoEdit);
  Type(vk::Letter('X'));
  Type(vk::Back);
  EXPECT_EQ(game.form->Edit1.Text, "NO");
}

TEST_F(CountryEntry, TheCaretBlinksBehindTheCountry) {
  for (char c : std::string("NEPAL")) Type(vk::Letter(c));
  // Run to the start of a blink cycle, then through its visible part.
  int visible = 0, hidden = 0;
  for (int frame = 0; frame < 30; ++frame) {
    game.Frames(1);
    if (Palka* caret = FirstAlive<Palka>(game)) {
      ++visible;
      EXPECT_EQ(caret->X, WidthAt18("NEPAL") + 272);
      EXPECT_EQ(caret->Y, 360);
    } else {
      ++hidden;
    }
  }
  EXPECT_EQ(visible, 14);
  EXPECT_EQ(hidden, 16);
  EXPECT_EQ(game.form->CaretTextWidth, WidthAt18("NEPAL"));
}

// With a country held, the options screen opens with typing off: no caret, though the
// blink keeps counting.
TEST(CountryCaret, NoneWhileTypingIsOff) {
  GameHarness game;
  game.form->Edit1.Text = "PERU";
  ShowScreen(game, ScreenOptions);
  ASSERT_FALSE(game.form->GamegoEdit);
  for (int frame = 0; frame < 30; ++frame) {
    const uint8_t blink = game.form->CaretBlink;
    game.Frames(1);
    EXPECT_EQ(Alive<Palka>(game), 0);
    EXPECT_EQ(game.form->CaretBlink, blink == 1 ? 30 : blink - 1);
  }
}

// The name entry of the game-over screen: ten characters at most, no width limit and no
// key delay.
TEST(NameEntry, TakesTenCharactersOfAnyWidthAtOnce) {
  GameHarness game;
  game.form->Edit2.Text.clear();
  ShowScreen(game, ScreenGameOver);
  game.form->Score = 5000;
  game.form->Timer1.SetEnabled(false);
  game.form->CheckHighScore();
  ASSERT_TRUE(game.form->GamegoEdit);
  for (int i = 0; i < 11; ++i) game.Key(vk::Letter('W'));
  EXPECT_EQ(game.form->Edit2.Text, std::string(10, 'W'));
  game.Key(vk::Back);
  game.Key(vk::Numpad0 + 2);
  EXPECT_EQ(game.form->Edit2.Text, std::string(9, 'W') + "b");
}

TEST(NameEntry, TheCaretStandsBehindTheCentredName) {
  GameHarness game;
  ShowScreen(game, ScreenGameOver);
  game.form->GamegoEdit = true;
  game.form->PlayerName = "ACE";
  game.form->CaretBlink = 30;
  game.form->AddCaret();
  game.form->SpriteEngine.MoveAll(1);
  Palka* caret = FirstAlive<Palka>(game);
  ASSERT_NE(caret, nullptr);
  Canvas& canvas = game.form->DXDraw.GetCanvas();
  canvas.Font = TFontSpec{"Arial", 20, clBlack};
  const int width = canvas.TextWidth("ACE");
  // Centred on x 400, the name ends at 400 + width / 2 (a half to the even neighbour).
  EXPECT_EQ(caret->X, std::nearbyint(width / 2.0) + 402);
  EXPECT_EQ(caret->Y, 330);
}

}  // namespace
