// Typing into the country (options screen) and the player's name (game-over screen). Keys
// arrive as virtual-key codes: the letter keys carry the capitals' codes and the digit keys
// the digits', so the main keyboard types capitals and digits whatever the Shift state, and
// the keys whose codes are lower-case letters (keypad digits and operators, F1 to F11) type
// those letters. Nothing else can enter a field.
#include <string_view>

#include "app/main_form.h"
#include "screens/surface_text.h"

namespace {

constexpr std::string_view kTypable =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";
constexpr size_t kMaxLength = 10;
// The country must stay inside its box: a character is taken only while the text is at
// most 165 pixels wide at size 18.
constexpr int kCountryWidthLimit = 180 - 15;
// Frames during which the country refuses the auto-repeat of the key just typed (counted
// down by OptionsFrame).
constexpr uint8_t kCountryTypeDelay = 3;

// Shift, Ctrl, Alt and Caps Lock type nothing and are pressed together with the letter they
// change: they must never hold up the key that follows them.
bool IsModifier(uint16_t key) {
  return key == vk::Shift || key == vk::Control || key == vk::Menu || key == vk::Capital;
}

}  // namespace

void TMainForm::TextEntryKey(uint16_t key) {
  std::string* field = Screen == ScreenOptions    ? &Edit1.Text
                       : Screen == ScreenGameOver ? &Edit2.Text
                                                  : nullptr;
  if (!field) return;  // the key has already left the screen (Escape)

  if (key == vk::Back && GamegoEdit && !field->empty()) field->pop_back();
  if (!GamegoEdit) return;

  if (Screen == ScreenOptions) {
    // Measured now rather than taken from the caret, which refreshes the width only while it
    // shows: keys typed while it blinks off would otherwise pass a stale width and push the
    // country out of its box.
    CaretTextWidth = TTextBlock(DXDraw, TextFontName, 18).Width(*field);
    if (IsModifier(key)) return;
    // The delay only thins the auto-repeat of a held key: another key typed quickly after
    // it is a new keystroke and always arrives.
    if (TypeDelay != 0 && key == TypeDelayKey) return;
    if (CaretTextWidth > kCountryWidthLimit || field->size() >= kMaxLength) return;
    TypeDelay = kCountryTypeDelay;
    TypeDelayKey = key;
  } else if (field->size() >= kMaxLength) {
    return;
  }

  const char typed = static_cast<char>(key & 0xFF);
  if (typed != '\0' && kTypable.find(typed) != std::string_view::npos) field->push_back(typed);
}

void TMainForm::TextEntryKeyUp(uint16_t key) {
  // Releasing the key whose repeat is being thinned ends its delay: pressing it again at
  // once is a new keystroke.
  if (key == TypeDelayKey) TypeDelay = 0;
}
