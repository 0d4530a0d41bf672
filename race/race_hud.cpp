#include "race/race_hud.h"

#include "app/main_form.h"
#include "platform/canvas.h"

namespace {

constexpr int kHudSize = 16, kBannerSize = 30;
// Silver over the roadside and the checkpoint washes out: a dark outline keeps every
// glyph apart from what lies beneath. Two pixels wide, since a one-pixel stroke only
// half covers the first ring of pixels beside its anti-aliased glyphs, and a light booth
// still shows through there. The black banners lie on the dark road: a wide
// light halo lifts them off it.
constexpr TTextEdge kSilverEdge{2, clBlack};
constexpr TTextEdge kBannerEdge{2, 0xE8E8E8};

// A label followed by a number, as "Level 3" or "x5".
std::string Labelled(const char* label, int32_t number) {
  std::string text = label;
  text += std::to_string(number);
  return text;
}

}  // namespace

std::vector<THudLine> HudLines(const TMainForm& form) {
  const TRaceState& race = form.RaceState;
  std::vector<THudLine> lines;
  auto silver = [&](int x, int y, bool centred, std::string text) {
    lines.push_back({x, y, centred, kHudSize, clSilver, kSilverEdge, std::move(text)});
  };
  silver(400, 5, true, std::to_string(form.Score));
  silver(400, 567, true, std::to_string(RoundToEven(race.Health)).append("%"));
  silver(740, 520, true, std::to_string(RoundToEven(race.Speed * 10)));
  silver(720, 550, false, "mph");
  silver(112, 552, true, std::to_string(race.Lives));
  silver(3, 5, false, Labelled("Level ", form.Level));
  if (race.HasGun) silver(765, 260, true, Labelled("x", race.Ammo));
  if (race.NitroOn) silver(765, 400, true, std::to_string(5 - race.NitroSeconds));

  // The banners: no pause banner over the exit confirmation, and the level number only
  // while the level starts and the race runs.
  const bool dialogOpen = form.GameMainExit;
  if (race.Paused && !dialogOpen)
    lines.push_back({335, 270, false, kBannerSize, clBlack, kBannerEdge, "PAUSE"});
  if (form.Timer_Level.Enabled() && !race.Paused && !dialogOpen)
    lines.push_back(
        {400, 250, true, kBannerSize, clBlack, kBannerEdge, Labelled("Level ", form.Level)});
  return lines;
}

void WriteHudLines(Canvas& canvas, const std::string& fontName,
                   const std::vector<THudLine>& lines) {
  canvas.BrushClear = true;
  for (const THudLine& line : lines) {
    if (canvas.Font.Name != fontName || canvas.Font.Size != line.Size ||
        canvas.Font.Color != line.Color || canvas.Font.Edge != line.Edge)
      canvas.Font = {fontName, line.Size, line.Color, line.Edge};
    int x = line.X;
    // Centred on x: halves of the width round to the even neighbour.
    if (line.Centred) x -= RoundToEven(canvas.TextWidth(line.Text) / 2.0);
    canvas.TextOut(x, line.Y, line.Text);
  }
}
