// Every head-up text and both banners stay readable on real race frames: over the road at
// every scroll position (its darkest patches included), over the roadside grass and over a
// police checkpoint's booth passing beneath the level text, each text keeps a contrast of
// at least 4.5:1 against the pixels around its glyphs.
#include <gtest/gtest.h>

#include <map>

#include "race/police.h"
#include "race/race_hud.h"
#include "tests/race_core/race_fixture.h"
#include "tests/support/text_contrast.h"

namespace {

class HudContrast : public RaceFixture {
 protected:
  void SetUp() override {
    StartRace();
    RunIntro();
    game.Advance(2100);
    QuietRandom();
    race.Driving = false;  // everything stands still while the backdrop is arranged
    race.Speed = 0;
    race.HasGun = true;
    race.Ammo = 5;
    race.NitroOn = true;
    race.NitroSeconds = 2;
    form.Timer_Nitro.SetEnabled(false);
    form.Timer_police.SetEnabled(false);
  }

  // Shows one frame in the present state and measures every line the HUD wrote on it,
  // keeping each line's worst ratio.
  void MeasureFrame(const std::string& backdrop) {
    game.Frames(1);
    const std::vector<uint32_t> frame = form.DXDraw.ReadPixels();
    for (THudLine line : HudLines(form)) {
      const std::string name =
          line.Text + " at " + std::to_string(line.X) + "," + std::to_string(line.Y);
      line.Color = clWhite;
      line.Edge = {};
      form.DXDraw.Fill(clBlack);
      WriteHudLines(form.DXDraw.GetCanvas(), form.TextFontName, {line});
      const text_contrast::Measure m = text_contrast::Contrast(frame, form.DXDraw.ReadPixels());
      ASSERT_GT(m.solid, 0) << name;
      auto [worst, inserted] = worst_.try_emplace(name, m.ratio, backdrop);
      if (inserted || m.ratio < worst->second.first) worst->second = {m.ratio, backdrop};
    }
  }

  // Every banner state over the present backdrop: paused, then the level starting.
  void MeasureBothBanners(const std::string& backdrop) {
    race.Paused = true;
    MeasureFrame(backdrop + ", paused");
    race.Paused = false;
    form.Timer_Level.SetEnabled(true);
    MeasureFrame(backdrop + ", level banner");
    form.Timer_Level.SetEnabled(false);
  }

  void ExpectAllReadable() {
    for (const auto& [name, worst] : worst_) {
      std::printf("contrast %-14s %5.2f:1 (worst over %s)\n", name.c_str(), worst.first,
                  worst.second.c_str());
      EXPECT_GE(worst.first, 4.5) << name << " over " << worst.second;
    }
  }

  std::map<std::string, std::pair<double, std::string>> worst_;
};

TEST_F(HudContrast, EveryTextReadsOverTheRoadTheGrassAndTheCheckpoint) {
  TScrollBackground* road = engine.First<TScrollBackground>();
  ASSERT_NE(road, nullptr);
  // The road tile at every scroll position in steps of 25 pixels: each patch of road and
  // roadside passes beneath the banners and the level text.
  for (int offset = 0; offset < 600; offset += 25) {
    road->Y = offset;
    MeasureBothBanners("road scrolled " + std::to_string(offset));
  }
  // A checkpoint sliding down the top left corner, its booth beneath the level text.
  auto* checkpoint = engine.Spawn<TPoliceState>();
  checkpoint->X = TPoliceState::StartX;
  for (int y = -140; y <= 0; y += 10) {
    checkpoint->Y = y;
    MeasureBothBanners("checkpoint at y " + std::to_string(y));
  }
  ExpectAllReadable();
}

}  // namespace
