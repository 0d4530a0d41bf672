// The wave list's playing rules over a mixer the test controls: copies and their limit,
// the oldest copy cut off, looped items, stopping, settings, loading and its faults.
#include "platform/wave_list_output.h"

#include <gtest/gtest.h>

#include <memory>

#include "audio_test_files.h"
#include "fake_mixer.h"
#include "platform/game_error.h"

namespace {

using audio_test::FakeMixer;

// Writes two tones and a seven-item list into a temporary folder, then loads the list through a
// WaveListOutput that owns the FakeMixer; every test starts from that loaded state.
class WaveListOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    // a.wav lasts 0.1 s and gives 4410 frames, so it is written at 44100 Hz; b.wav lasts 0.2 s at
    // 22050 Hz and also gives 4410 frames.
    audio_test::WriteTone(folder_ / "Data/Sound/a.wav", 0.1);
    audio_test::WriteTone(folder_ / "Data/Sound/b.wav", 0.2, 22050);
    // Several items share one wave file, yet the loading test expects seven samples: one per item,
    // in list order, not one per file.
    Load(
        "# test list\n"
        "two\tSound/a.wav\t0\t2\t0\t0\t100\n"
        "three\tSound/a.wav\t0\t3\t0\t0\t100\n"
        "many\tSound/b.wav\t0\t0\t0\t0\t100\n"
        "siren\tSound/b.wav\t1\t0\t0\t0\t100\n"
        "police\tSound/a.wav\t1\t1\t0\t0\t100\n"
        "button_up\tSound/a.wav\t0\t1\t0\t0\t100\n"
        "tuned\tSound/a.wav\t0\t1\t11025\t-40\t75\n");
  }

  // Rewrites the list file and reloads it, so a test can swap the items partway through.
  void Load(const std::string& list) {
    audio_test::WriteText(folder_ / "Data/Sound.dxw", list);
    output_.LoadWaveList(folder_ / "Data/Sound.dxw");
  }

  // The channel of every start in order, which shows which copy each request took.
  std::vector<int> StartedChannels() const {
    std::vector<int> channels;
    for (const FakeMixer::Started& s : mixer_->starts) channels.push_back(s.channel);
    return channels;
  }

  audio_test::TempFolder folder_;
  std::unique_ptr<FakeMixer> owned_ = std::make_unique<FakeMixer>();
  // Must be taken before output_ is built: members initialize in declaration order, and output_'s
  // initializer moves owned_ out, leaving it empty.
  FakeMixer* mixer_ = owned_.get();
  WaveListOutput output_{std::move(owned_)};
};

TEST_F(WaveListOutputTest, LoadsEveryWaveRelativeToTheListsFolder) {
  ASSERT_EQ(mixer_->samples.size(), 7u);
  EXPECT_EQ(mixer_->samples[0].frames, 4410u);
  // Index 2 is the third item, many, the first one that uses b.wav.
  EXPECT_EQ(mixer_->samples[2].frames, 4410u);  // b.wav: 0.2 s at 22050 Hz
  EXPECT_EQ(mixer_->samples[2].rate, 22050);
  EXPECT_TRUE(output_.Has("two"));
  EXPECT_TRUE(output_.Has("tuned"));
  EXPECT_FALSE(output_.Has("Two"));  // names compare exactly
}

TEST_F(WaveListOutputTest, AtTheLimitTheOldestCopyIsCutOffAndRestarted) {
  for (int i = 0; i < 5; ++i) output_.Play("two");
  // Two channels only; the third request takes the first copy, the fourth the second...
  EXPECT_EQ(mixer_->playing.size(), 2u);
  // Requests one and two take channels 0 and 1; the third finds both playing and restarts channel
  // 0, the oldest; the fourth restarts channel 1, now the oldest; the fifth channel 0 again.
  EXPECT_EQ(StartedChannels(), (std::vector<int>{0, 1, 0, 1, 0}));
  EXPECT_EQ(output_.PlayingCopies("two"), 2);
}

TEST_F(WaveListOutputTest, AFinishedCopyIsReusedBeforeAnyIsCutOff) {
  output_.Play("three");
  output_.Play("three");
  output_.Play("three");
  mixer_->Finish(1);  // the middle copy ends; the first is now the oldest still playing
  output_.Play("three");
  // Channel 1 is taken again because its copy had ended, so channel 0, still playing, is not cut
  // off.
  EXPECT_EQ(StartedChannels(), (std::vector<int>{0, 1, 2, 1}));
  EXPECT_EQ(mixer_->playing.size(), 3u);
  EXPECT_EQ(output_.PlayingCopies("three"), 3);
  // Limit reached again: the oldest is now the first copy, started before the others.
  output_.Play("three");
  // All three play again, and channel 0 started before channels 2 and 1, so it is the one cut off.
  EXPECT_EQ(StartedChannels().back(), 0);
}

// A limit of 0 in the list means no limit: twelve requests give twelve copies on twelve channels.
TEST_F(WaveListOutputTest, WithoutALimitEveryRequestWhileAllPlayAddsACopy) {
  for (int i = 0; i < 12; ++i) output_.Play("many");
  EXPECT_EQ(output_.PlayingCopies("many"), 12);
  EXPECT_EQ(mixer_->playing.size(), 12u);
}

TEST_F(WaveListOutputTest, ALoopedItemIsStoppedRewoundAndStartedLoopingOnItsOneCopy) {
  output_.Play("siren");
  output_.Play("siren");
  output_.Play("siren");
  // siren has a limit of 0, yet a looped item still keeps a single copy: three requests restart
  // channel 0 three times.
  ASSERT_EQ(mixer_->starts.size(), 3u);
  for (const FakeMixer::Started& s : mixer_->starts) {
    EXPECT_EQ(s.channel, 0);
    EXPECT_TRUE(s.looped);
  }
  EXPECT_EQ(mixer_->halts, (std::vector<int>{0, 0, 0}));  // each start stops it first
  EXPECT_EQ(output_.PlayingCopies("siren"), 1);
}

TEST_F(WaveListOutputTest, TheCopyGetsTheItemsFrequencyPanAndVolume) {
  output_.Play("tuned");
  // Frequency is set on the sample, index 6 for the seventh item, while pan and volume go with
  // each start.
  EXPECT_EQ(mixer_->samples[6].frequency, 11025);
  ASSERT_EQ(mixer_->starts.size(), 1u);
  EXPECT_EQ(mixer_->starts[0].sample, 6);
  EXPECT_FALSE(mixer_->starts[0].looped);
  EXPECT_EQ(mixer_->starts[0].pan, -40);
  EXPECT_EQ(mixer_->starts[0].volume, 75);
}

TEST_F(WaveListOutputTest, AnUnknownNameIsTheWaveListsError) {
  try {
    output_.Play("sirene");
    FAIL() << "an unknown name played";
  } catch (const GameError& e) {
    EXPECT_EQ(e.what(),
              "Wave 'sirene' not found in the wave list '" + (folder_ / "Data/Sound.dxw") + "'");
  }
  // Nothing was started, so the name is looked up before the mixer is used.
  EXPECT_TRUE(mixer_->starts.empty());
}

TEST_F(WaveListOutputTest, StopSilencesOnlyThatItemAndStopAllEverything) {
  output_.Play("siren");
  output_.Play("two");
  output_.Play("two");
  output_.Play("police");
  // Both copies of two stop, while the looped items keep playing.
  output_.Stop("two");
  EXPECT_EQ(output_.PlayingCopies("two"), 0);
  EXPECT_TRUE(output_.IsPlaying("siren"));
  EXPECT_TRUE(output_.IsPlaying("police"));
  // Stop ignores an unknown name, unlike Play, which throws.
  output_.Stop("no such item");  // harmless
  output_.StopAll();
  EXPECT_FALSE(output_.IsPlaying("siren"));
  EXPECT_FALSE(output_.IsPlaying("police"));
}

TEST_F(WaveListOutputTest, LoadingReplacesThePreviousItems) {
  output_.Play("siren");
  const int clearsBefore = mixer_->clears;
  Load("other\tSound/a.wav\t0\t1\t0\t0\t100\n");
  // The mixer was cleared during the reload, releasing the old samples and channels.
  EXPECT_GT(mixer_->clears, clearsBefore);  // old samples and channels released
  EXPECT_FALSE(output_.Has("siren"));
  EXPECT_TRUE(output_.Has("other"));
  EXPECT_THROW(output_.Play("siren"), GameError);
  output_.Play("other");
  // The new item starts on channel 0 again, so channel numbers from the old list do not carry
  // over.
  EXPECT_EQ(mixer_->starts.back().channel, 0);
}

// After a failed load no item is known, and Play still names the list path it tried to read.
TEST_F(WaveListOutputTest, AMissingListLeavesNoItemsAndEveryPlayReportsTheName) {
  std::filesystem::remove(folder_ / "Data/Sound.dxw");
  EXPECT_THROW(output_.LoadWaveList(folder_ / "Data/Sound.dxw"), GameError);
  EXPECT_FALSE(output_.Has("two"));
  try {
    output_.Play("two");
    FAIL();
  } catch (const GameError& e) {
    EXPECT_EQ(e.what(),
              "Wave 'two' not found in the wave list '" + (folder_ / "Data/Sound.dxw") + "'");
  }
}

// A missing wave fails the whole load: the item before it is not kept, and none of the samples
// loaded in SetUp remain in the mixer.
TEST_F(WaveListOutputTest, AMissingWaveFailsTheWholeLoad) {
  audio_test::WriteText(folder_ / "Data/Sound.dxw",
                        "two\tSound/a.wav\t0\t2\t0\t0\t100\n"
                        "gone\tSound/gone.wav\t0\t2\t0\t0\t100\n");
  try {
    output_.LoadWaveList(folder_ / "Data/Sound.dxw");
    FAIL() << "a list with a missing wave loaded";
  } catch (const GameError& e) {
    EXPECT_NE(std::string(e.what()).find("gone.wav"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(output_.Has("two"));
  EXPECT_TRUE(mixer_->samples.empty());
}

}  // namespace
