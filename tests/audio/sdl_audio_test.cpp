// The real mixer and module player on SDL's dummy audio driver (the tests run with it),
// and without any usable audio device.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "assets/music/minimal_module.h"
#include "assets/music/xm_writer.h"
#include "audio/music.h"
#include "audio/sound_effects.h"
#include "audio_test_files.h"
#include "platform/audio_device.h"
#include "platform/game_error.h"
#include "platform/openmpt_music.h"
#include "platform/wave_output.h"

namespace {

using Clock = std::chrono::steady_clock;

// Polls until the condition holds or a generous deadline passes; the audio thread runs
// in real time, so this is a wait for it, not a measurement.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds deadline = std::chrono::seconds(20)) {
  const auto end = Clock::now() + deadline;
  while (!condition()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The real device tests always use SDL's dummy driver: silent, but running in real time.
class DummyAudioTest : public testing::Test {
 protected:
  audio_test::ScopedEnvironment driver_{"SDL_AUDIODRIVER", "dummy"};
};

using SdlWaveOutput = DummyAudioTest;

TEST_F(SdlWaveOutput, PlaysStopsAndLimitsCopiesOfTheBuiltSounds) {
  std::unique_ptr<WaveOutput> waves = MakeSdlWaveOutput();
  ASSERT_TRUE(AudioDevice::Acquire()->IsOpen()) << "the dummy audio driver should open";
  waves->LoadWaveList("Data/Sound.dxw");

  waves->Play("police");
  waves->Play("police");
  EXPECT_EQ(waves->PlayingCopies("police"), 1);
  waves->Stop("police");
  EXPECT_FALSE(waves->IsPlaying("police"));

  // "boom" lasts 1.5 s and keeps at most four copies.
  for (int i = 0; i < 7; ++i) waves->Play("boom");
  EXPECT_EQ(waves->PlayingCopies("boom"), 4);

  for (int frame = 0; frame < 60; ++frame) waves->Play("forward2");
  EXPECT_EQ(waves->PlayingCopies("forward2"), 1);

  waves->StopAll();
  EXPECT_EQ(waves->PlayingCopies("boom"), 0);
  EXPECT_EQ(waves->PlayingCopies("forward2"), 0);

  try {
    waves->Play("boom2");
    FAIL();
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "Wave 'boom2' not found in the wave list 'Data/Sound.dxw'");
  }
}

TEST_F(SdlWaveOutput, AShortCopyEndsByItselfAndWaitingReturnsAfterIt) {
  std::unique_ptr<WaveOutput> waves = MakeSdlWaveOutput();
  waves->LoadWaveList("Data/Sound.dxw");
  bool sound = true;
  int polls = 0;
  SoundEffects effects(*waves, sound, [&](uint32_t ms) {
    ++polls;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  });
  effects.PlaySound("button_up", true);  // 35 ms long
  EXPECT_FALSE(waves->IsPlaying("button_up"));
  EXPECT_GT(polls, 0);
}

TEST_F(SdlWaveOutput, ReloadingTheListKeepsPlayingPossible) {
  std::unique_ptr<WaveOutput> waves = MakeSdlWaveOutput();
  waves->LoadWaveList("Data/Sound.dxw");
  waves->Play("police");
  waves->LoadWaveList("Data/Sound.dxw");  // as when the display is initialised again
  EXPECT_FALSE(waves->IsPlaying("police"));
  waves->Play("police");
  EXPECT_TRUE(waves->IsPlaying("police"));
}

TEST_F(SdlWaveOutput, AnItemsOwnFrequencyChangesHowLongItPlays) {
  audio_test::TempFolder folder;
  audio_test::WriteTone(folder / "Data/Sound/tone.wav", 0.1);
  audio_test::WriteText(folder / "Data/Sound.dxw", "slow\tSound/tone.wav\t0\t1\t11025\t30\t80\n");
  std::unique_ptr<WaveOutput> waves = MakeSdlWaveOutput();
  waves->LoadWaveList(folder / "Data/Sound.dxw");
  const auto started = Clock::now();
  waves->Play("slow");
  // Recorded at 44100 Hz and played as if at 11025 Hz, the 0.1 s tone lasts 0.4 s.
  std::this_thread::sleep_until(started + std::chrono::milliseconds(250));
  EXPECT_TRUE(waves->IsPlaying("slow"));
  EXPECT_TRUE(WaitFor([&] { return !waves->IsPlaying("slow"); }));
}

class OpenMptMusicTest : public DummyAudioTest {
 protected:
  // A module of three short orders (0.24 s each), written as the menu track.
  void SetUp() override {
    std::filesystem::create_directories(folder_.Path() / "Music");
    xm::WriteFile(xm::MakeOrderTestModule(3), folder_.Path() / "Music/Menu.xm");
  }

  audio_test::TempFolder folder_;
};

TEST_F(OpenMptMusicTest, AModulePlaysThroughItsOrdersAndThenReportsOrderZero) {
  std::unique_ptr<MusicLibrary> library = MakeOpenMptMusicLibrary();
  const uint32_t handle = library->SongLoadFromFile(folder_ / "Music/Menu.xm");
  ASSERT_NE(handle, 0u);
  EXPECT_EQ(library->SongGetOrder(handle), 0);
  library->SongPlay(handle);
  int highest = 0;
  ASSERT_TRUE(WaitFor([&] {
    highest = std::max(highest, library->SongGetOrder(handle));
    return highest == 2;
  })) << "the module never reached its last order";
  ASSERT_TRUE(WaitFor([&] { return library->SongGetOrder(handle) == 0; }))
      << "the end was never reported";
  library->SongFree(handle);
  EXPECT_EQ(library->SongGetOrder(handle), 0);
}

TEST_F(OpenMptMusicTest, TheMusicCheckRestartsTheModuleAfterItRunsThrough) {
  std::unique_ptr<MusicLibrary> library = MakeOpenMptMusicLibrary();
  audio_test::ScopedWorkingDirectory inFolder(folder_.Path());
  bool gameMusic = true;
  Music music(*library, gameMusic);
  music.PlayMusic("1");
  const uint32_t first = music.MusicHandle;
  ASSERT_NE(first, 0u);
  int highestSeen = 0;
  ASSERT_TRUE(WaitFor([&] {
    music.MusicCheck("1");
    highestSeen = std::max(highestSeen, static_cast<int>(music.MusicLastOrder));
    return music.MusicHandle != first;
  })) << "the module was never restarted";
  EXPECT_EQ(highestSeen, 2);
  EXPECT_NE(music.MusicHandle, 0u);
  EXPECT_EQ(music.MusicLastOrder, 0);
  music.StopMusic();
}

// The device opens on a thread of its own: waves, channels and a module handed over
// before it has finished (nothing here waits for it) play as soon as it is open, and
// asking whether it is open without waiting never blocks.
TEST_F(OpenMptMusicTest, WhatLoadsWhileTheDeviceOpensPlaysOnceItIsOpen) {
  std::unique_ptr<WaveOutput> waves = MakeSdlWaveOutput();
  std::unique_ptr<MusicLibrary> library = MakeOpenMptMusicLibrary();
  const std::shared_ptr<AudioDevice> device = AudioDevice::Acquire();
  waves->LoadWaveList("Data/Sound.dxw");
  const uint32_t handle = library->SongLoadFromFile(folder_ / "Music/Menu.xm");
  ASSERT_NE(handle, 0u);
  library->SongPlay(handle);
  const auto asked = Clock::now();
  const std::optional<bool> yet = device->OpenYet();
  EXPECT_LT(Clock::now() - asked, std::chrono::milliseconds(500)) << "OpenYet waited";
  if (yet) {
    EXPECT_TRUE(*yet);
  }

  ASSERT_TRUE(device->IsOpen());
  EXPECT_EQ(device->OpenYet(), std::optional<bool>(true));
  waves->Play("police");
  EXPECT_TRUE(waves->IsPlaying("police"));
  for (int i = 0; i < 7; ++i) waves->Play("boom");
  EXPECT_EQ(waves->PlayingCopies("boom"), 4);
  EXPECT_TRUE(WaitFor([&] { return library->SongGetOrder(handle) >= 1; }))
      << "the module never reached the device";
  waves->StopAll();
  library->SongFree(handle);
}

TEST_F(OpenMptMusicTest, FilesThatAreNotModulesLoadAsNothing) {
  std::unique_ptr<MusicLibrary> library = MakeOpenMptMusicLibrary();
  audio_test::WriteText(folder_ / "Music/text.xm", "this is not a module");
  audio_test::WriteText(folder_ / "Music/empty.xm", "");
  EXPECT_EQ(library->SongLoadFromFile(folder_ / "Music/missing.xm"), 0u);
  EXPECT_EQ(library->SongLoadFromFile(folder_ / "Music/text.xm"), 0u);
  EXPECT_EQ(library->SongLoadFromFile(folder_ / "Music/empty.xm"), 0u);
  EXPECT_EQ(library->SongLoadFromFile(folder_.Path().string()), 0u);  // a folder
}

TEST_F(OpenMptMusicTest, FreeingAPlayingModuleAndPlayingAnotherIsSafe) {
  std::unique_ptr<MusicLibrary> library = MakeOpenMptMusicLibrary();
  for (int round = 0; round < 20; ++round) {
    const uint32_t handle = library->SongLoadFromFile(folder_ / "Music/Menu.xm");
    ASSERT_NE(handle, 0u);
    library->SongPlay(handle);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    library->SongFree(handle);
  }
}

// Without a usable audio device everything is silent and nothing fails.
TEST(NoAudioDevice, SoundsAndMusicAreSilentNotErrors) {
  audio_test::ScopedEnvironment driver("SDL_AUDIODRIVER", "no_such_audio_driver");
  std::unique_ptr<WaveOutput> waves = MakeSdlWaveOutput();
  EXPECT_FALSE(AudioDevice::Acquire()->IsOpen());
  waves->LoadWaveList("Data/Sound.dxw");
  bool sound = true;
  SoundEffects effects(*waves, sound);
  EXPECT_NO_THROW(effects.PlaySound("boom", false));
  EXPECT_NO_THROW(effects.PlaySound("police", false));
  EXPECT_NO_THROW(effects.PlaySound("button_down", true));  // nothing to wait for
  EXPECT_FALSE(waves->IsPlaying("police"));
  EXPECT_NO_THROW(effects.StopSounds("all"));
  // The names are still checked: a missing item is the same error as with a device.
  EXPECT_THROW(effects.PlaySound("no such sound", false), GameError);

  audio_test::TempFolder folder;
  xm::WriteFile(xm::MakeOrderTestModule(2), folder.Path() / "song.xm");
  std::unique_ptr<MusicLibrary> library = MakeOpenMptMusicLibrary();
  const uint32_t handle = library->SongLoadFromFile(folder / "song.xm");
  EXPECT_NE(handle, 0u);
  library->SongPlay(handle);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(library->SongGetOrder(handle), 0);
  library->SongFree(handle);
}

}  // namespace
