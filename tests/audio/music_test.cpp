// The music rules over a module player the test controls: gating by the music flag,
// freeing before loading, the last-order rules and the restart with the track of the
// screen shown when the module runs through.
#include "audio/music.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Records every call in order; the order each handle reports is set by the test.
class ScriptedMusicLibrary final : public MusicLibrary {
 public:
  uint32_t SongLoadFromFile(const std::string& path) override {
    calls.push_back("load " + path);
    if (missing.count(path)) return 0;
    return nextHandle++;
  }
  void SongPlay(uint32_t handle) override { calls.push_back("play " + std::to_string(handle)); }
  int SongGetOrder(uint32_t handle) override {
    ++orderReads;
    auto& queue = orders[handle];
    if (queue.empty()) return 0;
    const int order = queue.front();
    if (queue.size() > 1) queue.erase(queue.begin());
    return order;
  }
  void SongFree(uint32_t handle) override { calls.push_back("free " + std::to_string(handle)); }

  std::vector<std::string> calls;
  std::map<uint32_t, std::vector<int>> orders;  // successive reads; the last one repeats
  std::map<std::string, bool> missing;
  uint32_t nextHandle = 7;
  int orderReads = 0;
};

class MusicTest : public testing::Test {
 protected:
  ScriptedMusicLibrary library_;
  bool gameMusic_ = true;
  Music music_{library_, gameMusic_};
};

TEST_F(MusicTest, EachTrackLoadsItsModuleFromTheMusicFolder) {
  const std::vector<std::pair<std::string, std::string>> tracks = {
      {"1", "Music/Menu.xm"}, {"2", "Music/Main.xm"}, {"3", "Music/GameOver.xm"}};
  for (const auto& [track, path] : tracks) {
    library_.calls.clear();
    const uint32_t previous = music_.MusicHandle;
    music_.PlayMusic(track);
    std::vector<std::string> expected;
    if (previous != 0) expected.push_back("free " + std::to_string(previous));
    expected.push_back("load " + path);
    expected.push_back("play " + std::to_string(music_.MusicHandle));
    EXPECT_EQ(library_.calls, expected) << "track " << track;
  }
}

// The game folder is read at every load, so a folder set after construction (as the program
// entry sets it) is the one used; an unknown track still asks for no file at all.
TEST_F(MusicTest, ModulesAreReadBelowTheGameFolder) {
  std::string folder;
  Music music{library_, gameMusic_, folder};
  folder = "/opt/afr/share/";
  music.PlayMusic("2");
  music.PlayMusic("9");
  EXPECT_EQ(library_.calls[0], "load /opt/afr/share/Music/Main.xm");
  EXPECT_EQ(library_.calls[3], "load ");  // after the play and free of the first
}

TEST_F(MusicTest, MusicOffLoadsNothingAndLeavesAPlayingModuleAlone) {
  music_.PlayMusic("1");
  const uint32_t handle = music_.MusicHandle;
  music_.MusicLastOrder = 5;
  gameMusic_ = false;
  library_.calls.clear();
  music_.PlayMusic("2");
  EXPECT_TRUE(library_.calls.empty());
  EXPECT_EQ(music_.MusicHandle, handle);
  EXPECT_EQ(music_.MusicLastOrder, 5);
}

TEST_F(MusicTest, PlayingResetsTheLastOrder) {
  music_.MusicLastOrder = 4;
  music_.PlayMusic("1");
  EXPECT_EQ(music_.MusicLastOrder, 0);
}

TEST_F(MusicTest, AMissingModuleLeavesNoMusicAndTheCheckIdle) {
  music_.PlayMusic("1");
  library_.missing["Music/Main.xm"] = true;
  library_.calls.clear();
  music_.PlayMusic("2");
  EXPECT_EQ(library_.calls, (std::vector<std::string>{"free 7", "load Music/Main.xm"}));
  EXPECT_EQ(music_.MusicHandle, 0u);
  const int readsBefore = library_.orderReads;
  for (int frame = 0; frame < 10; ++frame) music_.MusicCheck("2");
  EXPECT_EQ(library_.orderReads, readsBefore);
  EXPECT_EQ(library_.calls.size(), 2u);
}

TEST_F(MusicTest, StopFreesTheModuleButKeepsTheLastOrder) {
  music_.PlayMusic("1");
  music_.MusicLastOrder = 3;
  library_.calls.clear();
  music_.StopMusic();
  EXPECT_EQ(library_.calls, (std::vector<std::string>{"free 7"}));
  EXPECT_EQ(music_.MusicHandle, 0u);
  EXPECT_EQ(music_.MusicLastOrder, 3);
  music_.StopMusic();  // nothing left to free
  EXPECT_EQ(library_.calls.size(), 1u);
}

TEST_F(MusicTest, TheCheckFollowsTheOrderAndStoresTheSecondRead) {
  music_.PlayMusic("1");
  // Each check reads once, and a second time to store; the queue answers in turn.
  library_.orders[7] = {0, 0, 1, 2, 2, 3};
  music_.MusicCheck("1");  // 0 with last order 0: stores the next read, 0
  EXPECT_EQ(music_.MusicLastOrder, 0);
  music_.MusicCheck("1");  // reads 1, stores the next read, 2
  EXPECT_EQ(music_.MusicLastOrder, 2);
  music_.MusicCheck("1");  // reads 2, stores 3
  EXPECT_EQ(music_.MusicLastOrder, 3);
  EXPECT_EQ(music_.MusicHandle, 7u);
}

TEST_F(MusicTest, BackAtOrderZeroTheCurrentScreensTrackStartsAgain) {
  // The menu module runs through while each kind of screen is shown.
  const std::vector<std::pair<std::string, std::string>> screens = {
      {"1", "Music/Menu.xm"}, {"2", "Music/Main.xm"}, {"3", "Music/GameOver.xm"}};
  for (const auto& [currentTrack, path] : screens) {
    music_.PlayMusic("1");
    const uint32_t first = music_.MusicHandle;
    library_.orders[first] = {1, 1, 2, 2, 0};
    music_.MusicCheck(currentTrack);
    music_.MusicCheck(currentTrack);
    EXPECT_EQ(music_.MusicLastOrder, 2);
    library_.calls.clear();
    music_.MusicCheck(currentTrack);  // order 0 after 2: the module has run through
    EXPECT_EQ(library_.calls,
              (std::vector<std::string>{"free " + std::to_string(first), "load " + path,
                                        "play " + std::to_string(music_.MusicHandle)}))
        << "screen track " << currentTrack;
    EXPECT_EQ(music_.MusicLastOrder, 0);
  }
}

TEST_F(MusicTest, AModuleOfOneOrderIsNeverRestarted) {
  music_.PlayMusic("2");
  library_.calls.clear();
  for (int frame = 0; frame < 500; ++frame) music_.MusicCheck("2");
  EXPECT_TRUE(library_.calls.empty());
  EXPECT_EQ(music_.MusicLastOrder, 0);
}

TEST_F(MusicTest, AWrapWithMusicSwitchedOffRestartsNothing) {
  music_.PlayMusic("1");
  library_.orders[7] = {3, 3, 0};
  music_.MusicCheck("1");
  gameMusic_ = false;
  library_.calls.clear();
  music_.MusicCheck("1");
  music_.MusicCheck("1");
  EXPECT_TRUE(library_.calls.empty());
  EXPECT_EQ(music_.MusicHandle, 7u);
}

TEST_F(MusicTest, SwitchingMusicOnAgainStartsTheMenuFromItsBeginning) {
  music_.PlayMusic("1");
  gameMusic_ = false;
  music_.StopMusic();
  gameMusic_ = true;
  library_.calls.clear();
  music_.PlayMusic("1");
  EXPECT_EQ(library_.calls, (std::vector<std::string>{"load Music/Menu.xm", "play 8"}));
}

}  // namespace
