// Game-over theme: short and sombre, D minor at 70 BPM. A soft lead sighing down
// over a slow pad and quiet keys, with a muffled march beat; it ends on the
// dominant so that starting over lands back on D minor.

#include "assets/music/instruments.h"
#include "assets/music/score.h"
#include "assets/music/scores/scores.h"

namespace music {
namespace {

constexpr int kRowsPerBar = 16;
constexpr int kRows = 2 * kRowsPerBar;

enum : std::uint8_t { kLead = 1, kBass, kKeys, kPad, kKick, kSnare, kHat, kCrash };
enum { kLeadCh, kEchoCh, kBassCh, kKeysCh, kPadCh, kBeatCh = kPadCh + 3, kHatCh, kCrashCh, kChannels };

const DrumKit kKit = {
    {'K', {kKick, kDrumNote, 44}}, {'k', {kKick, kDrumNote, 28}},  {'s', {kSnare, kDrumNote, 20}},
    {'h', {kHat, kDrumNote, 14}},  {'C', {kCrash, kDrumNote, 26}},
};

struct Section {
  const char* chords;
  const char* melody;  // eighth notes, 8 per bar
  const char* beat;
  bool crash;
};

xm::Pattern Compose(const Section& s) {
  PatternBuilder p(kRows, kChannels);
  const std::vector<Chord> chords = Progression(s.chords);
  p.Notes(kLeadCh, kLead, s.melody, 2);
  Echo(p, kLeadCh, kEchoCh, 3, 24);
  BassLine(p, kBassCh, kBass, chords, "R.......r.......", kRowsPerBar, 44);
  Arpeggio(p, kKeysCh, kKeys, chords, "0121", 4, kRowsPerBar, 20, 1);
  PadChords(p, kPadCh, 3, kPad, chords, kRowsPerBar, 28);
  DrumLoop(p, kBeatCh, kKit, s.beat);
  DrumLoop(p, kHatCh, kKit, "....h.......h...");
  if (s.crash) p.Drums(kCrashCh, kKit, "C");
  return p.Take();
}

const Section kSections[] = {
    {"Dm Bb", "A-4 . . . F-4 . E-4 D-4 | F-4 . . . D-4 . . .", "K.......s.......", true},
    {"Gm A", "G-4 . . . A#4 . A-4 G-4 | E-4 . . . . . C#4 .", "K.......s.......", false},
    {"Dm Bb", "D-5 . . . C-5 . A-4 . | A#4 . . . F-4 . D-4 .", "K.......s.....k.", false},
    {"Gm Asus4", "G-4 . . . F-4 . E-4 . | A-4 . . . . . ^ .", "K.......s.......", false},
};

}  // namespace

xm::Module GameOverModule() {
  xm::Module module;
  module.name = "GameOver";
  module.channels = kChannels;
  module.speed = 6;
  module.bpm = 70;
  module.instruments = {SoftLead(), SawBass(), ElectricKeys(), WarmPad(),
                        Kick(),     Snare(),   ClosedHat(),    Crash()};
  for (const Section& section : kSections) module.patterns.push_back(Compose(section));
  for (std::uint8_t i = 0; i < module.patterns.size(); ++i) module.orders.push_back(i);
  return module;
}

}  // namespace music
