// Race frames rendered headless and left in <game>/screenshots for a person to look at: a
// volley leaving a car with its muzzle flashes and trails, and the speedometer's needle,
// whose place on the dial a few pixels prove.
#include <gtest/gtest.h>

#include <filesystem>

#include "race/weapon_visuals.h"
#include "race/weapons.h"
#include "tests/race_core/race_fixture.h"

namespace {

class RaceScreenshot : public RaceFixture {
 protected:
  std::vector<uint32_t> Frame(const std::string& name) {
    game.Frames(1);
    const auto folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    form.DXDraw.SavePng((folder / (name + ".png")).string());
    return form.DXDraw.ReadPixels();
  }
  static bool Reddish(uint32_t p) {
    const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
    return r > 150 && r > g + 60 && r > b + 60;
  }
  static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) {
    return pixels[y * 800 + x];
  }
};

TEST_F(RaceScreenshot, AVolleyLeavesWithFlashesAndTrailsAndTheNeedleShowsTheSpeed) {
  for (uint8_t clan : {1, 2}) {
    StartRace(clan);
    RunIntro();
    game.Advance(2100);
    QuietRandom();
    race.WeaponKind = 4;
    race.HasGun = true;
    race.Ammo = 5;
    race.Speed = 0;
    engine.Spawn<TGunsCar>(4);
    game.Frames(6);  // the mounted weapon swings up
    race.Speed = 0;
    const std::vector<uint32_t> still =
        Frame(clan == 1 ? "race_still_bulldogs" : "race_still_dragons");
    // At 0 the needle lies along the start of the scale, down to the left of the hub.
    EXPECT_TRUE(Reddish(At(still, 740 - 30, 540 + 17)));
    EXPECT_FALSE(Reddish(At(still, 740, 540 - 30)));

    form.FireWeapon();
    race.Speed = 7.0;  // 70 mph: the middle of the scale, straight up
    game.Frames(1);
    const std::vector<uint32_t> volley =
        Frame(clan == 1 ? "race_volley_bulldogs" : "race_volley_dragons");
    EXPECT_TRUE(Reddish(At(volley, 740, 540 - 30)));
    EXPECT_FALSE(Reddish(At(volley, 740 - 30, 540 + 17)));
    EXPECT_GT(engine.CountOf<TShotTrail>(), 0);
    form.SetScreen(ScreenMainMenu);
  }
}

}  // namespace
