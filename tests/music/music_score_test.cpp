// The score helpers, the tuning of our synthesized instruments, their loops, and
// the shape of the three songs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <stdexcept>

#include "assets/music/instruments.h"
#include "assets/music/minimal_module.h"
#include "assets/music/score.h"
#include "assets/music/scores/scores.h"
#include "assets/music/synth.h"

namespace {

using music::NoteNumber;

// Checks the score helpers, the synthesized instruments and the three songs against concrete
// notes, cells and limits. Note names count semitones up from C-0 = 1, so C-4 is 1 + 4 × 12 = 49
// and A-4 is 49 + 9 = 58. PatternBuilder tests read back single cells with At(row, channel), so
// each helper's placement rule shows up as a fixed row. The synth tests recompute pitch from a
// sample's relativeNote and finetune. The song tests walk each module's order list through its
// patterns to time it and to collect the instruments it actually plays.
TEST(MusicScore, NoteNamesMapToTrackerNoteNumbers) {
  const std::pair<const char*, int> cases[] = {
      {"C-0", 1}, {"C#0", 2}, {"B-0", 12}, {"C-4", 49}, {"A-4", 58}, {"F#2", 31}, {"B-7", 96},
  };
  for (const auto& [name, number] : cases) EXPECT_EQ(NoteNumber(name), number) << name;
  // Rejected in turn: an unknown letter, octave 8, a missing separator, a lowercase letter,
  // trailing text, and B#7, which would be 97, one past B-7.
  for (const char* bad : {"H-4", "C-8", "C4", "c-4", "E#4x", "B#7", ""})
    EXPECT_THROW(NoteNumber(bad), std::invalid_argument) << bad;
}

// Roots stay inside octave two even when the spelling crosses it: Cb gives B-2, not B-1, and Bb is
// spelled A#2.
TEST(MusicScore, ChordNamesGiveRootInOctaveTwoAndIntervals) {
  struct Case {
    const char* name;
    const char* root;
    std::vector<int> intervals;
  };
  const Case cases[] = {
      {"Am", "A-2", {0, 3, 7}},  {"C", "C-2", {0, 4, 7}},      {"Bb", "A#2", {0, 4, 7}},
      {"F#m", "F#2", {0, 3, 7}}, {"E7", "E-2", {0, 4, 7, 10}}, {"Asus4", "A-2", {0, 5, 7}},
      {"Cb", "B-2", {0, 4, 7}},
  };
  for (const Case& c : cases) {
    const music::Chord chord = music::ChordNamed(c.name);
    EXPECT_EQ(chord.root, NoteNumber(c.root)) << c.name;
    EXPECT_EQ(chord.intervals, c.intervals) << c.name;
  }
  // An empty name, an unknown letter, an unknown suffix and a lowercase root all throw.
  for (const char* bad : {"", "Hm", "Cx", "am"})
    EXPECT_THROW(music::ChordNamed(bad), std::invalid_argument) << bad;
  // Four chords come back from "Am F | C G", so the bar line adds no chord.
  EXPECT_EQ(music::Progression("Am F | C G").size(), 4u);
}

TEST(MusicScore, NoteLinesPlaceNotesVolumesAndReleasesEveryStep) {
  music::PatternBuilder p(16, 2);
  // Tokens land every 2 rows from row 1. C-4 goes on 1, the rest "." on 3 and E-4:40 on 5. The bar
  // line takes no row, so the release lands on 7 and G-4 on 9. ":40" fills the volume column.
  p.Notes(1, 3, "C-4 . E-4:40 | ^ G-4", 2, 1);
  // A note without ":volume" leaves the volume column at 0.
  EXPECT_EQ(p.At(1, 1), (xm::Cell{49, 3, 0, 0, 0}));
  EXPECT_EQ(p.At(3, 1), xm::Cell{});
  // E-4 is 49 + 4 = 53.
  EXPECT_EQ(p.At(5, 1), (xm::Cell{53, 3, xm::VolumeColumn(40), 0, 0}));
  EXPECT_EQ(p.At(7, 1).note, xm::kNoteOff);
  EXPECT_EQ(p.At(9, 1).note, NoteNumber("G-4"));
  // Channel 0 is never touched by a line written to channel 1.
  for (int row = 0; row < 16; ++row) EXPECT_EQ(p.At(row, 0), xm::Cell{}) << row;

  // With a step of 8 from row 0, the third note would fall on row 16 of a 16-row pattern.
  EXPECT_THROW(p.Notes(0, 1, "C-4 C-4 C-4", 8), std::invalid_argument);  // runs past row 15
  EXPECT_THROW(p.Notes(0, 1, "C-4x"), std::invalid_argument);
}

TEST(MusicScore, DrumLoopRepeatsThroughThePatternAndEndsWithTheFill) {
  // The first number of each entry is the instrument and the last is the volume, as the checks
  // below read them.
  const music::DrumKit kit = {{'K', {5, 49, 60}}, {'s', {6, 49, 20}}};
  music::PatternBuilder p(12, 1);
  // "K..|." is four steps once the bar line is dropped. It repeats over the 12 rows, putting K on
  // 0, 4 and 8, and the fill "ss" then takes the last two rows, 10 and 11.
  music::DrumLoop(p, 0, kit, "K..|.", "ss");
  std::string seen;
  for (int row = 0; row < 12; ++row) {
    const xm::Cell& cell = p.At(row, 0);
    seen += cell.instrument == 5 ? 'K' : cell.instrument == 6 ? 's' : '.';
  }
  EXPECT_EQ(seen, "K...K...K.ss");
  EXPECT_EQ(p.At(0, 0).volume, xm::VolumeColumn(60));
  // A letter missing from the kit throws.
  EXPECT_THROW(music::DrumLoop(p, 0, kit, "X"), std::invalid_argument);
}

TEST(MusicScore, BassLineFollowsTheChordOfEachBar) {
  music::PatternBuilder p(8, 1);
  // One chord per 4-row bar at volume 50. In "R.O^", R strikes the root on the bar's first row and
  // O the root an octave up two rows later. ^ releases on the fourth row.
  music::BassLine(p, 0, 2, music::Progression("Am F"), "R.O^", 4, 50);
  EXPECT_EQ(p.At(0, 0).note, NoteNumber("A-2"));
  EXPECT_EQ(p.At(0, 0).volume, xm::VolumeColumn(50));
  EXPECT_EQ(p.At(2, 0).note, NoteNumber("A-3"));
  EXPECT_EQ(p.At(3, 0).note, xm::kNoteOff);
  EXPECT_EQ(p.At(4, 0).note, NoteNumber("F-2"));
  EXPECT_EQ(p.At(6, 0).note, NoteNumber("F-3"));
}

TEST(MusicScore, PadChordsHoldEveryChordToneAndMoveLittle) {
  const std::vector<music::Chord> chords = music::Progression("Am F C G G");
  music::PatternBuilder p(5 * 4, 3);
  // Five 4-row bars, Am F C G G, voiced on channels 0 to 2, are read back at each bar's first row.
  music::PadChords(p, 0, 3, 4, chords, 4, 30);
  std::vector<int> previous;
  for (int bar = 0; bar < 4; ++bar) {
    std::set<int> pitchClasses, expected;
    std::vector<int> voicing;
    for (int v = 0; v < 3; ++v) {
      const int note = p.At(bar * 4, v).note;
      ASSERT_NE(note, 0) << bar;
      // Both sides reduce note numbers modulo 12, so C-0 being 1 rather than 0 cancels out.
      pitchClasses.insert(note % 12);
      voicing.push_back(note);
    }
    for (int interval : chords[static_cast<std::size_t>(bar)].intervals)
      expected.insert((chords[static_cast<std::size_t>(bar)].root + interval) % 12);
    EXPECT_EQ(pitchClasses, expected) << bar;
    // Channel 0 must be at or above G-3 and channel 2 at or below C-6.
    EXPECT_GE(voicing.front(), NoteNumber("G-3"));
    EXPECT_LE(voicing.back(), NoteNumber("C-6"));
    if (!previous.empty()) {
      int moved = 0;
      for (int v = 0; v < 3; ++v)
        moved += std::abs(voicing[static_cast<std::size_t>(v)] - previous[static_cast<std::size_t>(v)]);
      // Summed over the three voices, the change from one bar to the next may be at most 7
      // semitones.
      EXPECT_LE(moved, 7) << "voices jump at bar " << bar;
    }
    previous = voicing;
  }
  // The repeated G is held, not struck again.
  for (int v = 0; v < 3; ++v) EXPECT_EQ(p.At(16, v).note, xm::kNoNote);
}

TEST(MusicScore, EchoRepeatsNotesLaterQuieterAndTransposed) {
  music::PatternBuilder p(8, 2);
  // C-4 on row 0, E-4 at volume 32 on row 3 and a release on row 6, all on channel 0 with
  // instrument 1.
  p.Notes(0, 1, "C-4 . . E-4:32 . . ^ .");
  // The echo goes to channel 1, two rows later and 12 semitones up. A note without a volume echoes
  // at 32, and E-4's 32 echoes at 16, consistent with scaling by 32 out of 64.
  music::Echo(p, 0, 1, 2, 32, 12);
  EXPECT_EQ(p.At(2, 1), (xm::Cell{NoteNumber("C-5"), 1, xm::VolumeColumn(32), 0, 0}));
  EXPECT_EQ(p.At(5, 1), (xm::Cell{NoteNumber("E-5"), 1, xm::VolumeColumn(16), 0, 0}));
  // The echo channel holds nothing at the source rows themselves.
  EXPECT_EQ(p.At(0, 1), xm::Cell{});
  // The release lands on row 8, past the end, and is dropped.
  for (int row = 6; row < 8; ++row) EXPECT_EQ(p.At(row, 1), xm::Cell{}) << row;
}

// Frequency a sample plays at on a note, in the linear frequency table.
double PlaybackRate(const xm::Sample& sample, int note) {
  // C-4 (note 49) plays at 8363 Hz when relativeNote and finetune are 0. finetune counts 1/128 of
  // a semitone, so relativeNote 12 gives 16726 Hz.
  const double semitones = note - 49 + sample.relativeNote + sample.finetune / 128.0;
  return 8363.0 * std::pow(2.0, semitones / 12.0);
}

// 1200 cents to the octave, so 0 means the two frequencies are equal.
double Cents(double hz, double reference) { return 1200.0 * std::log2(hz / reference); }

TEST(MusicSynth, TuningPlaysSamplesAtTheRightSpeedAndPitch) {
  EXPECT_EQ(music::TuningForRate(8363.0).relativeNote, 0);
  EXPECT_EQ(music::TuningForRate(8363.0).finetune, 0);
  // Twice 8363 Hz is one octave, 12 semitones, above.
  EXPECT_EQ(music::TuningForRate(16726.0).relativeNote, 12);
  for (double rate : {22050.0, 44100.0, 48000.0}) {
    xm::Sample sample = music::MakeSample("x", {}, music::TuningForRate(rate));
    // Each rate must come back within one cent when played at C-4.
    EXPECT_LT(std::fabs(Cents(PlaybackRate(sample, 49), rate)), 1.0) << rate;
  }
  // A wave of kPeriod frames per cycle sounds at A = 440 Hz on A-4.
  xm::Sample wave = music::MakeSample("x", {}, music::TuningForPeriod(music::kPeriod));
  // The playback rate divided by the frames per cycle is the wave's pitch, checked on A-4.
  EXPECT_LT(std::fabs(Cents(PlaybackRate(wave, NoteNumber("A-4")) / music::kPeriod, 440.0)), 1.0);
}

struct InstrumentCase {
  const char* name;
  std::function<xm::Instrument()> make;
  bool looped;
};

// The five melodic instruments expect a loop and the five drums expect a one-shot.
const InstrumentCase kInstruments[] = {
    {"SawBass", music::SawBass, true},
    {"PulseLead", music::PulseLead, true},
    {"SoftLead", music::SoftLead, true},
    {"WarmPad", music::WarmPad, true},
    {"ElectricKeys", music::ElectricKeys, true},
    {"Kick", music::Kick, false},
    {"Snare", music::Snare, false},
    {"ClosedHat", music::ClosedHat, false},
    {"OpenHat", music::OpenHat, false},
    {"Crash", music::Crash, false},
};

TEST(MusicSynth, InstrumentSamplesLoopWithoutASeamAndEndWithoutAClick) {
  for (const InstrumentCase& c : kInstruments) {
    SCOPED_TRACE(c.name);
    const xm::Instrument instrument = c.make();
    ASSERT_EQ(instrument.samples.size(), 1u);
    const xm::Sample& sample = instrument.samples[0];
    const std::vector<std::int16_t>& f = sample.frames;
    ASSERT_GT(f.size(), 64u);
    const auto [low, high] = std::minmax_element(f.begin(), f.end());
    // The peak must pass 16000 of 32767. Both extremes are widened to int first, so negating
    // -32768 cannot overflow.
    EXPECT_GT(std::max(-*low, static_cast<int>(*high)), 16000) << "too quiet";

    EXPECT_EQ(sample.loop != xm::LoopType::None, c.looped);
    if (c.looped) {
      // The step from the loop's last frame back to its first must be no bigger than
      // the steps inside the loop, or every pass would click.
      const std::size_t start = sample.loopStart, end = sample.loopStart + sample.loopLength;
      // The loop is in frames here and must lie inside the sample.
      ASSERT_LE(end, f.size());
      int largestStep = 0;
      for (std::size_t i = start + 1; i < end; ++i)
        largestStep = std::max(largestStep, std::abs(f[i] - f[i - 1]));
      EXPECT_LE(std::abs(f[start] - f[end - 1]), largestStep);
    } else {
      // A one-shot must end within 64 of silence.
      EXPECT_LE(std::abs(f.back()), 64) << "one-shot stops on a jump";
    }
    // A one-pattern module hosts each instrument, and Validate returning an empty string means the
    // format's limits hold.
    xm::Module module = xm::MakeOrderTestModule(1);
    module.instruments.push_back(instrument);
    EXPECT_EQ(xm::Validate(module), "");
  }
}

struct SongCase {
  const char* name;
  std::function<xm::Module()> make;
  double minSeconds;
};

const SongCase kSongs[] = {
    {"Menu", music::MenuModule, 60.0},
    {"Main", music::MainModule, 90.0},
    {"GameOver", music::GameOverModule, 20.0},
};

TEST(MusicSongs, EachSongIsLongEnoughAndWrapsThroughSeveralOrders) {
  for (const SongCase& song : kSongs) {
    SCOPED_TRACE(song.name);
    const xm::Module module = song.make();
    ASSERT_EQ(xm::Validate(module), "");
    EXPECT_EQ(module.name, song.name);
    EXPECT_GE(module.orders.size(), 4u);
    // Every song wraps back to its first order.
    EXPECT_EQ(module.restartPosition, 0);

    // With no speed or tempo changes in the patterns, the length is rows times the
    // time of a row.
    double seconds = 0.0;
    for (std::uint8_t order : module.orders) {
      // Order entries are pattern indexes.
      const xm::Pattern& pattern = module.patterns[order];
      for (const xm::Cell& cell : pattern.cells) ASSERT_NE(cell.effect, xm::fx::kSetSpeed);
      // Each pattern lasts its rows times the time of one row at the module's speed and bpm.
      seconds += pattern.rows * xm::RowSeconds(module.speed, module.bpm);
    }
    EXPECT_GE(seconds, song.minSeconds);
  }
}

TEST(MusicSongs, EachSongHasMelodyBassAndDrumsAndUsesAllItsInstruments) {
  for (const SongCase& song : kSongs) {
    SCOPED_TRACE(song.name);
    const xm::Module module = song.make();
    std::set<std::string> played;
    for (std::uint8_t order : module.orders)
      for (const xm::Cell& cell : module.patterns[order].cells)
        if (cell.instrument > 0 && cell.note != xm::kNoNote && cell.note != xm::kNoteOff)
          played.insert(module.instruments.at(cell.instrument - 1u).name);
    // Module instrument names differ from the factory function names, e.g. "Soft lead".
    EXPECT_TRUE(played.count("Soft lead") || played.count("Pulse lead"));
    EXPECT_TRUE(played.count("Saw bass"));
    EXPECT_TRUE(played.count("Kick"));
    EXPECT_TRUE(played.count("Snare"));
    // Every instrument a song carries must sound at least once.
    for (const xm::Instrument& instrument : module.instruments)
      EXPECT_TRUE(played.count(instrument.name)) << instrument.name << " is never played";
  }
}

}  // namespace
