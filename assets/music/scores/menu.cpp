// Menu theme: a moody A minor groove at 100 BPM. Soft lead with a tape echo over
// electric-keys arpeggios, a warm pad and a laid-back beat. Eight positions of four
// bars each; the last one thins out so the loop back to the intro is seamless.

#include "assets/music/instruments.h"
#include "assets/music/score.h"
#include "assets/music/scores/scores.h"

namespace music {
namespace {

constexpr int kRowsPerBar = 16;
constexpr int kRows = 4 * kRowsPerBar;

// Instrument numbers, in the order they are added to the module.
enum : std::uint8_t { kLead = 1, kBass, kKeys, kPad, kKick, kSnare, kHat, kOpenHat, kCrash };
// Channels.
enum { kLeadCh, kEchoCh, kBassCh, kKeysCh, kPadCh, kBeatCh = kPadCh + 3, kHatCh, kCrashCh, kChannels };

const DrumKit kKit = {
    {'K', {kKick, kDrumNote, 60}},    {'k', {kKick, kDrumNote, 36}},  {'S', {kSnare, kDrumNote, 46}},
    {'s', {kSnare, kDrumNote, 18}},   {'h', {kHat, kDrumNote, 28}},   {'H', {kHat, kDrumNote, 40}},
    {'o', {kOpenHat, kDrumNote, 30}}, {'C', {kCrash, kDrumNote, 34}},
};

const char* const kVerse = "Am F C G";
const char* const kBridge = "Dm F Am E";

struct Section {
  const char* chords;
  const char* melody;  // eighth notes, 8 per bar
  const char* beat;    // kick and snare, repeated; the last bar uses `fill`
  const char* fill;
  const char* hats;
  const char* bass;  // rhythm for BassLine
  bool crash;
  int keysVolume;
};

xm::Pattern Compose(const Section& s) {
  PatternBuilder p(kRows, kChannels);
  const std::vector<Chord> chords = Progression(s.chords);
  if (s.melody) {
    p.Notes(kLeadCh, kLead, s.melody, 2);
    Echo(p, kLeadCh, kEchoCh, 3, 22);
  }
  if (s.bass) BassLine(p, kBassCh, kBass, chords, s.bass, kRowsPerBar, 50);
  Arpeggio(p, kKeysCh, kKeys, chords, "0124", 2, kRowsPerBar, s.keysVolume, 1);
  PadChords(p, kPadCh, 3, kPad, chords, kRowsPerBar, 26);
  if (s.beat) DrumLoop(p, kBeatCh, kKit, s.beat, s.fill ? s.fill : "");
  if (s.hats) DrumLoop(p, kHatCh, kKit, s.hats);
  if (s.crash) p.Drums(kCrashCh, kKit, "C");
  return p.Take();
}

const Section kSections[] = {
    // 0: intro, pad and keys; hats and bass join in the second half.
    {kVerse, nullptr, nullptr, nullptr, "................|................|h...h...h...h.o.|h...h...h...h.o.",
     "................|................|R.......R.......|R.......R.......", false, 30},
    // 1: first verse.
    {kVerse, "A-4 . C-5 . E-5 . . D-5 | C-5 . . . A-4 . . . | G-4 . C-5 . E-5 . G-5 . | D-5 . . . B-4 . ^ .",
     "K...S.....K.S...", "K...S.....K.S.ss", "h.h.H.h.h.h.H.o.", "R.....R...R.....", true, 24},
    // 2: second verse, the melody climbs.
    {kVerse,
     "E-5 . . D-5 E-5 . A-5 . | G-5 . F-5 . E-5 . C-5 . | D-5 . E-5 . G-5 . . E-5 | D-5 . . . . . ^ .",
     "K...S.....K.S...", "K...S...K.K.S.ss", "h.h.H.h.h.h.H.o.", "R.....R...O...r.", false, 24},
    // 3: bridge.
    {kBridge, "F-5 . . E-5 D-5 . A-4 . | C-5 . . . F-5 . A-5 . | G-5 . . E-5 . . C-5 . | B-4 . . . G#4 . ^ .",
     "K...S.....K.S...", "K...S.....K.SsS.", "h.h.H.h.h.h.H.o.", "R.....R...R...F.", true, 24},
    // 4: bridge again, higher.
    {kBridge,
     "A-5 . . G-5 F-5 . D-5 . | E-5 . F-5 . G-5 . A-5 . | C-6 . B-5 . A-5 . E-5 . | G#5 . . . B-5 . ^ .",
     "K...S.....K.S...", "K...S...K.K.SsSS", "hhh.Hhh.hhh.Hho.", "R.....R...O...r.", false, 24},
    // 5: breakdown, long notes over the keys.
    {kVerse, "E-5:40 . . . . . . . | C-5:40 . . . . . . . | G-5:40 . . . . . . . | D-5:40 . . . B-4:36 . ^ .",
     "K...............", "K.......K.......", "....h.......h...", "R...............", false, 34},
    // 6: verse with the full beat.
    {kVerse,
     "A-4 . C-5 . E-5 . . D-5 | C-5 . . . A-4 . . . | G-4 . C-5 . E-5 . G-5 . | D-5 . E-5 . D-5 . B-4 .",
     "K...S.....K.S...", "K...S.....K.S.ss", "h.h.H.h.h.h.H.o.", "R.....R...O...r.", true, 24},
    // 7: turnaround, settling on A minor before the intro comes round again.
    {"F G Am Am", "C-5 . . . A-4 . C-5 . | D-5 . . . B-4 . G-4 . | A-4 . . . . . . . | . . . . ^ . . .",
     "K...S.....K.S...", "K...............", "h.h.H.h.h.h.H.o.", "R.....R...R.....", false, 26},
};

}  // namespace

xm::Module MenuModule() {
  xm::Module module;
  module.name = "Menu";
  module.channels = kChannels;
  module.speed = 6;
  module.bpm = 100;
  module.instruments = {SoftLead(), SawBass(),   ElectricKeys(), WarmPad(), Kick(),
                        Snare(),    ClosedHat(), OpenHat(),      Crash()};
  for (const Section& section : kSections) module.patterns.push_back(Compose(section));

  for (std::uint8_t i = 0; i < module.patterns.size(); ++i) module.orders.push_back(i);
  return module;
}

}  // namespace music
