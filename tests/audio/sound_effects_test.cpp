// Sound effects as the game asks for them: gated by the sound flag, the three stop
// selections, waiting, and the engine and handbrake requests of every frame.
#include "audio/sound_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "audio_test_files.h"
#include "fake_mixer.h"
#include "platform/game_error.h"
#include "platform/wave_list_output.h"

namespace {

using audio_test::FakeMixer;

class SoundEffectsTest : public testing::Test {
 protected:
  void SetUp() override {
    audio_test::WriteTone(folder_ / "Data/Sound/a.wav", 0.05);
    audio_test::WriteText(folder_ / "Data/Sound.dxw",
                          "boom\tSound/a.wav\t0\t4\t0\t0\t100\n"
                          "police\tSound/a.wav\t1\t1\t0\t0\t100\n"
                          "button_up\tSound/a.wav\t0\t1\t0\t0\t100\n"
                          "engine\tSound/a.wav\t1\t1\t0\t0\t100\n");
    waves_.LoadWaveList(folder_ / "Data/Sound.dxw");
  }

  // Starts one copy of each item; returns the channel of each, by name.
  std::map<std::string, int> PlayAll() {
    std::map<std::string, int> channels;
    for (const char* name : {"boom", "police", "button_up", "engine"}) {
      effects_.PlaySound(name, false);
      channels[name] = mixer_->starts.back().channel;
    }
    return channels;
  }

  audio_test::TempFolder folder_;
  std::unique_ptr<FakeMixer> owned_ = std::make_unique<FakeMixer>();
  FakeMixer* mixer_ = owned_.get();
  WaveListOutput waves_{std::move(owned_)};
  bool gameSound_ = true;
  std::vector<uint32_t> sleeps_;
  SoundEffects effects_{waves_, gameSound_, [this](uint32_t ms) {
                          sleeps_.push_back(ms);
                          if (sleeps_.size() == 3) mixer_->Finish(0);
                        }};
};

TEST_F(SoundEffectsTest, SoundOffMakesNoLookupSoAnUnknownNameIsHarmless) {
  gameSound_ = false;
  EXPECT_NO_THROW(effects_.PlaySound("not in the list", false));
  effects_.PlaySound("boom", false);
  EXPECT_TRUE(mixer_->starts.empty());
}

TEST_F(SoundEffectsTest, SoundOnPlaysAndAnUnknownNameIsAnError) {
  effects_.PlaySound("boom", false);
  EXPECT_EQ(mixer_->starts.size(), 1u);
  try {
    effects_.PlaySound("not in the list", false);
    FAIL();
  } catch (const GameError& e) {
    EXPECT_EQ(e.what(), "Wave 'not in the list' not found in the wave list '" +
                            (folder_ / "Data/Sound.dxw") + "'");
  }
}

TEST_F(SoundEffectsTest, TheFlagIsReadAtEveryRequest) {
  effects_.PlaySound("boom", false);
  gameSound_ = false;
  effects_.PlaySound("boom", false);
  gameSound_ = true;
  effects_.PlaySound("boom", false);
  EXPECT_EQ(mixer_->starts.size(), 2u);
}

struct StopCase {
  const char* what;
  std::vector<std::string> silenced;
};

TEST_F(SoundEffectsTest, EachStopSelectionSilencesItsItemsOnly) {
  const std::vector<StopCase> cases = {
      {"all", {"boom", "police", "button_up", "engine"}},
      {"police", {"police"}},
      {"button_up", {"button_up"}},
      {"boom", {}},  // not a selection the game knows: nothing stops
      {"", {}},
  };
  for (const StopCase& c : cases) {
    waves_.StopAll();
    PlayAll();
    effects_.StopSounds(c.what);
    for (const char* name : {"boom", "police", "button_up", "engine"}) {
      const bool silenced =
          std::find(c.silenced.begin(), c.silenced.end(), name) != c.silenced.end();
      EXPECT_EQ(waves_.IsPlaying(name), !silenced)
          << "StopSounds(\"" << c.what << "\"), item " << name;
    }
  }
}

TEST_F(SoundEffectsTest, StoppingIsNotGatedByTheSoundFlag) {
  PlayAll();
  gameSound_ = false;
  effects_.StopSounds("police");
  EXPECT_FALSE(waves_.IsPlaying("police"));
  effects_.StopSounds("all");
  EXPECT_FALSE(waves_.IsPlaying("boom"));
}

TEST_F(SoundEffectsTest, WaitingPollsEveryTenMillisecondsUntilTheCopyEnds) {
  effects_.PlaySound("boom", true);  // the fake sleep ends the copy on its third call
  EXPECT_EQ(sleeps_, (std::vector<uint32_t>{10, 10, 10}));
  EXPECT_FALSE(waves_.IsPlaying("boom"));
  effects_.PlaySound("boom", false);
  EXPECT_EQ(sleeps_.size(), 3u);  // no waiting without wait
}

// The built wave list with a controlled mixer: what sixty race frames of requests do.
class BuiltSoundsTest : public testing::Test {
 protected:
  void SetUp() override { waves_.LoadWaveList("Data/Sound.dxw"); }

  std::unique_ptr<FakeMixer> owned_ = std::make_unique<FakeMixer>();
  FakeMixer* mixer_ = owned_.get();
  WaveListOutput waves_{std::move(owned_)};
  bool gameSound_ = true;
  SoundEffects effects_{waves_, gameSound_};
};

TEST_F(BuiltSoundsTest, RequestsOnEveryFrameRestartOneCopyInsteadOfPilingUp) {
  for (const char* name : {"back1", "forward1", "forward2", "ruchnik"}) {
    const std::size_t channelsBefore = mixer_->playing.size();
    const std::size_t startsBefore = mixer_->starts.size();
    for (int frame = 0; frame < 60; ++frame) effects_.PlaySound(name, false);
    EXPECT_EQ(mixer_->playing.size() - channelsBefore, 1u) << name;
    EXPECT_EQ(waves_.PlayingCopies(name), 1) << name;
    // Every request restarts that copy from its beginning, and it is not a loop: when
    // the requests stop, the copy plays out and ends by itself.
    EXPECT_EQ(mixer_->starts.size() - startsBefore, 60u) << name;
    EXPECT_FALSE(mixer_->starts.back().looped) << name;
  }
}

TEST_F(BuiltSoundsTest, TheSirenLoopsOnItsOneCopyUntilStopped) {
  effects_.PlaySound("police", false);
  effects_.PlaySound("police", false);
  EXPECT_TRUE(mixer_->starts.back().looped);
  EXPECT_EQ(waves_.PlayingCopies("police"), 1);
  effects_.StopSounds("police");
  EXPECT_FALSE(waves_.IsPlaying("police"));
}

}  // namespace
