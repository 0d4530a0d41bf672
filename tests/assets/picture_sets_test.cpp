// Every picture the game asks for, in the set it asks in, with the size its rectangles
// expect: a missing or misnamed picture fails here rather than in a player's race.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/picture_list.h"
#include "platform/picture_prefetch.h"
#include "tests/support/game_harness.h"

namespace {

// width and height are the size of one pattern. minPatterns is a lower bound, because a set may
// hold more patterns than the game uses.
struct Wanted {
  const char* name;
  int width, height, minPatterns;
};

// m_speed_needle's 57 patterns come from 140 / 2.5 = 56 steps, plus one more for 0 mph.
const Wanted kRacePictures[] = {
    {"background", 800, 600, 1}, {"carOfBuldogsPlayer", 60, 120, 4}, {"carOfDragonsPlayer", 60, 120, 4},
    {"carOfBuldogs", 60, 120, 1}, {"carOfDragons", 60, 120, 1}, {"carOfPolice", 60, 120, 1},
    {"car1_down", 60, 115, 1}, {"car2_down", 60, 115, 1}, {"moto_down", 30, 70, 1},
    {"gruz_down", 70, 170, 1}, {"fura", 96, 338, 6}, {"zagrajdenie", 95, 30, 1},
    {"rocks", 90, 140, 1}, {"luja", 110, 55, 1}, {"lujaUje", 110, 70, 1}, {"shipi", 130, 26, 1},
    {"policeState", 240, 150, 1}, {"cr_pr", 800, 50, 1}, {"boom", 64, 64, 8},
    {"pistolet", 24, 44, 4}, {"avtomat", 24, 44, 4}, {"bazuka", 24, 44, 4}, {"raketnica", 24, 44, 4},
    {"bulet_pistolet", 4, 12, 1}, {"raketa", 8, 24, 1}, {"nitroFlames", 52, 34, 1},
    {"live_b", 36, 36, 1}, {"live_d", 36, 36, 1}, {"pistolet_b", 45, 40, 1}, {"pistolet_d", 45, 40, 1},
    {"avtomat_b", 45, 40, 1}, {"avtomat_d", 45, 40, 1}, {"bazuka_b", 45, 40, 1}, {"bazuka_d", 45, 40, 1},
    {"raketnica_b", 45, 40, 1}, {"raketnica_d", 45, 40, 1}, {"bonus_b", 45, 40, 1}, {"bonus_d", 45, 40, 1},
    {"nitro_b", 45, 40, 1}, {"nitro_d", 45, 40, 1}, {"remont_b", 45, 40, 1}, {"remont_d", 45, 40, 1},
    {"znak30", 50, 70, 1}, {"znak60", 50, 70, 1}, {"znak90", 50, 70, 1},
    {"m_panel_down", 800, 152, 1}, {"m_panel_score", 200, 34, 1},
    {"m_panel_bandOfBuldogs", 119, 170, 1}, {"m_panel_bandOfDragons", 119, 170, 1},
    {"m_helthLineOfBuldogs", 460, 22, 1}, {"m_helthLineOfDragons", 460, 22, 1},
    {"m_police", 90, 45, 1}, {"m_pistolet", 64, 60, 1}, {"m_nitro", 64, 60, 1},
    // The volley's trails and muzzle flash, and the speedometer's needle (one pattern per
    // 2.5 mph from 0 to 140).
    {"shot_pistolet", 12, 40, 1}, {"shot_avtomat", 12, 40, 1}, {"shot_bazuka", 16, 60, 1},
    {"shot_raketnica", 16, 60, 1}, {"muzzle_flash", 24, 28, 3}, {"m_speed_needle", 100, 100, 57},
    // The exit confirmation opens over the race as well.
    {"Exit_Main", 400, 260, 1}, {"Exit_Main_Word", 330, 80, 1}, {"Exit_Main_Yes_d", 147, 57, 1},
    {"Exit_Main_No_d", 147, 57, 1},
};

// The exit-confirmation pictures appear here as well as in the race set, since the confirmation
// opens over both.
const Wanted kMenuPictures[] = {
    {"menu", 800, 600, 1}, {"mySplash_fon", 800, 600, 1}, {"mySplash", 500, 100, 1},
    {"Start Game_n", 257, 55, 1}, {"Options_n", 257, 55, 1}, {"High Score_n", 257, 55, 1},
    {"Help_n", 257, 55, 1}, {"Visit Web Site_n", 257, 55, 1}, {"Exit_n", 257, 55, 1},
    {"Start Game_d", 257, 55, 1}, {"Options_d", 257, 55, 1}, {"High Score_d", 257, 55, 1},
    {"Help_d", 257, 55, 1}, {"Visit Web Site_d", 257, 55, 1}, {"Exit_d", 257, 55, 1},
    {"zyq_inactiv", 74, 58, 1}, {"zyq_active", 72, 57, 1}, {"menuPodmenu", 476, 458, 1},
    {"BuldogsPic", 201, 201, 1}, {"DragonsPic", 201, 201, 1}, {"BuldogsPic_na", 201, 201, 1},
    {"DragonsPic_na", 201, 201, 1}, {"Help_prev", 137, 32, 1}, {"Help_back_n", 137, 32, 1},
    {"Help_next", 137, 32, 1}, {"Help_Up", 137, 32, 1}, {"Help_Back_p", 137, 32, 1},
    {"Help_Down", 137, 32, 1}, {"HighScore_Clear_n", 137, 32, 1}, {"HighScore_Back_n", 137, 32, 1},
    {"HighScore_View_n", 137, 32, 1}, {"HighScore_Clear_d", 137, 32, 1}, {"HighScore_Back_d", 137, 32, 1},
    {"HighScore_View_d", 137, 32, 1}, {"Options_Back_n", 137, 32, 1}, {"Options_Country", 204, 33, 1},
    {"HighScore_head", 430, 28, 1}, {"HighScore_Table_row", 430, 28, 1},
    {"HighScore_Play", 22, 22, 1}, {"Exit_Main", 400, 260, 1},
    {"Exit_Main_Yes_d", 147, 57, 1}, {"Exit_Main_No_d", 147, 57, 1}, {"Exit_Main_Word", 330, 80, 1},
    {"HighScore_Clear_Word", 390, 90, 1}, {"gameOver", 800, 600, 1}, {"Enter_Name", 440, 320, 1},
    {"Enter_Name_Send", 40, 32, 1}, {"palka", 12, 3, 1},
};

// Each set is loaded into a fresh list on its own display. ASSERT_NE returns from this function at
// the first picture that is missing. The later checks report every wrong size or too-small pattern
// count by the picture's name.
template <size_t N>
void ExpectSet(const char* manifest, const Wanted (&wanted)[N]) {
  Display display("pictures");
  TPictureList list(display);
  list.LoadFromFile(manifest);
  for (const Wanted& w : wanted) {
    const TPictureItem* item = list.TryFind(w.name);
    ASSERT_NE(item, nullptr) << manifest << " lacks " << w.name;
    EXPECT_EQ(item->PatternWidth(), w.width) << w.name;
    EXPECT_EQ(item->PatternHeight(), w.height) << w.name;
    EXPECT_GE(item->PatternCount(), w.minPatterns) << w.name;
  }
}

TEST(PictureSets, RaceSetHoldsEveryPictureTheRaceDraws) { ExpectSet("Data/GraphicsMain.dxg", kRacePictures); }

TEST(PictureSets, MenuSetHoldsEveryPictureTheMenusDraw) { ExpectSet("Data/GraphicsMenu.dxg", kMenuPictures); }

TEST(PictureSets, ABrokenManifestIsAClearErrorAndKeepsThePreviousPictures) {
  Display display("pictures");
  TPictureList list(display);
  list.LoadFromFile("Data/GraphicsMenu.dxg");
  // A load that fails leaves the list holding the previously loaded set, so "menu" can still be
  // found.
  EXPECT_THROW(list.LoadFromFile("Data/NoSuchSet.dxg"), std::exception);
  EXPECT_NE(list.TryFind("menu"), nullptr);
  try {
    // Unlike TryFind, which returns null, Find throws for an unknown name.
    list.Find("no such picture");
    FAIL();
  } catch (const std::exception& e) {
    // The error names the file to repair as well as the picture.
    EXPECT_STREQ(e.what(),
                 "Image 'no such picture' not found in the picture list 'Data/GraphicsMenu.dxg'");
  }
}

TEST(PictureSets, TheFirstPicturesNamedComeAtOnceAndAnyOtherBringsTheRest) {
  Display display("pictures");
  TPictureList list(display);
  // The named pictures are decoded at once and the rest wait. Pending stays true through a lookup
  // of a named picture and clears on the first lookup of any other.
  list.LoadFromFile("Data/GraphicsMenu.dxg", {"mySplash_fon", "mySplash"});
  EXPECT_TRUE(list.Pending());
  ASSERT_NE(list.TryFind("mySplash"), nullptr);
  EXPECT_EQ(list.TryFind("mySplash")->PatternWidth(), 500);
  EXPECT_TRUE(list.Pending());
  ASSERT_NE(list.TryFind("menu"), nullptr);
  EXPECT_FALSE(list.Pending());
  // Once everything is loaded, an unknown name gives null rather than an error.
  EXPECT_EQ(list.TryFind("no such picture"), nullptr);
}

TEST(PictureSets, TheGameShowsItsSplashBeforeTheOtherMenuPicturesAreDecoded) {
  GameHarness game;
  EXPECT_EQ(game.form->Screen, ScreenSplash);
  EXPECT_TRUE(game.form->ImageList.Pending());
  // The start leaves the menu pictures pending. The first frame presents exactly once and finishes
  // decoding them.
  const uint64_t shown = game.form->DXDraw.Presents();
  game.Frames(1);
  EXPECT_EQ(game.form->DXDraw.Presents(), shown + 1);
  EXPECT_FALSE(game.form->ImageList.Pending());
  EXPECT_NE(game.form->ImageList.TryFind("menu"), nullptr);
}

// Pictures decoded ahead on their own thread are the ones the load then uses: a file
// spoilt after the prefetch still loads, with the very pixels decoded on the spot; a file
// the prefetch could not decode is reported by the load as before.
TEST(PictureSets, PicturesDecodedAheadAreTheOnesLoadedWithTheSamePixels) {
  TempFolder folder;
  const std::filesystem::path set = folder.path() / "Set.dxg";
  std::filesystem::create_directories(folder.path() / "GraphicsMenu");
  std::filesystem::copy_file("Data/GraphicsMenu/mySplash.png",
                             folder.path() / "GraphicsMenu/mySplash.png");
  std::filesystem::copy_file("Data/GraphicsMenu/menu.png", folder.path() / "GraphicsMenu/menu.png");
  {
    std::ofstream manifest(set);
    // Each manifest line is tab-separated: name, file, pattern width, pattern height, pattern
    // count.
    manifest << "mySplash\tGraphicsMenu/mySplash.png\t500\t100\t1\n"
             << "menu\tGraphicsMenu/menu.png\t800\t600\t1\n";
  }
  Display display("pictures");
  TPictureList::Prefetch(set.string(), {"mySplash"});
  // Prefetch decodes on its own thread. Waiting here makes sure the decoding has finished before
  // the file is spoilt.
  WaitForPrefetchedPictures();
  // Spoilt after the prefetch: only the prefetched decoding can still give the picture.
  std::filesystem::resize_file(folder.path() / "GraphicsMenu/mySplash.png", 100);
  TPictureList ahead(display), onTheSpot(display);
  ahead.LoadFromFile(set.string(), {"mySplash"});
  // The same picture from the intact game data is decoded now, giving the pixels to compare
  // against.
  onTheSpot.LoadFromFile("Data/GraphicsMenu.dxg", {"mySplash"});
  std::vector<uint32_t> shown[2];
  for (int i = 0; i < 2; ++i) {
    // Both pictures are drawn over the same fill into the same rectangle, so any difference in
    // pixels comes from the decoding.
    display.Fill(0x203040);
    (i == 0 ? ahead : onTheSpot).Find("mySplash").Draw(display, 0, TRect{150, 250, 650, 350});
    shown[i] = display.ReadPixels();
    display.Flip();
  }
  EXPECT_TRUE(shown[0] == shown[1]);

  // Nothing waits ahead for the next load: the spoilt file is now reported.
  TPictureList again(display);
  // The prefetched result was used up by the load above, so this load decodes the spoilt file and
  // reports it.
  try {
    again.LoadFromFile(set.string(), {"mySplash"});
    FAIL() << "a spoilt picture loaded";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("cannot read the picture"), std::string::npos) << e.what();
  }
  // This prefetch fails on the spoilt file, and the load that follows still throws.
  TPictureList::Prefetch(set.string(), {"mySplash"});
  TPictureList afterBadPrefetch(display);
  EXPECT_THROW(afterBadPrefetch.LoadFromFile(set.string(), {"mySplash"}), std::exception);
}

}  // namespace
