// The options screen: display mode, music and sound, each line with its current choice in
// white, and the player's country typed into its box.
#include "app/main_form.h"
#include "screens/screen_parts.h"
#include "screens/surface_text.h"

namespace {

constexpr int kLabelX = 62;
constexpr TTextEdge kChosenWordEdge{1, clBlack};

// A label in black with its two choices; the current one is written again in white over
// the same word of the label, with a dark outline: no tone of the light panel lets both a
// black and a white word stand out from it, and the outline carries the white one.
struct TOptionLine {
  int y;
  const char* label;
  const char* first;   // shown in white while the setting is clear
  const char* second;  // shown in white while the setting is set
  bool TMainForm::*setting;
};

const TOptionLine kOptionLines[] = {
    {255, "DISPLAY: WINDOW \\ FULL SCREEN", "WINDOW", "FULL SCREEN", &TMainForm::GameFullScreen},
    {285, "MUSIC: ON \\ OFF", "OFF", "ON", &TMainForm::GameMusic},
    {315, "SOUND: ON \\ OFF", "OFF", "ON", &TMainForm::GameSound},
};

// Where a word of a label starts: the label's x plus the width of the text before the
// word, measured in the font that writes both. The word is the label's last occurrence of
// it ("ON" and "OFF" appear once, after the colon), so the white word always covers the
// black one exactly, whatever the face's metrics.
int WordX(TTextBlock& text, const std::string& label, const std::string& word) {
  return kLabelX + text.Width(label.substr(0, label.rfind(word)));
}

}  // namespace

void TMainForm::EnterOptions() {
  BeginSubScreen(*this, 255, 320);
  AddMenuColumn();
  AddImage(SpriteEngine, "Options_Country", 266, 340, 1);
  AddImage(SpriteEngine, "Options_Back_n", 187, 523, 1);
  CaretBlink = 30;
  // With no country yet, typing goes straight into its box.
  GamegoEdit = Edit1.Text.empty();
}

void TMainForm::OptionsFrame() {
  // The country's key delay runs out one frame at a time: a held key's repeat is taken at
  // most once in three frames (about 50 ms), while other keys are never held up by it.
  if (TypeDelay != 0) --TypeDelay;

  MenuFrameBase(true);
  Country = Edit1.Text;
  if (!GameMainExit) TTextBlock(DXDraw, TextFontName, 18).Out(269, 343, Country);
  TTextBlock(DXDraw, TextFontName, 20).Out(195, 120, "OPTIONS");
  if (GameMainExit) return;

  TTextBlock text(DXDraw, TextFontName, 18);
  for (const TOptionLine& line : kOptionLines) {
    text.SetColor(clBlack);
    text.Out(kLabelX, line.y, line.label);
    const char* current = this->*line.setting ? line.second : line.first;
    text.SetColor(clWhite);
    text.SetEdge(kChosenWordEdge);
    text.Out(WordX(text, line.label, current), line.y, current);
    text.SetEdge({});
  }
  text.SetColor(clBlack);
  text.Out(kLabelX, 345, "YOUR COUNTRY:");
}
