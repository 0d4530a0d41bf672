// Race theme: driving E minor at 140 BPM. Four-on-the-floor kick, pumping octave
// bass, sixteenth-note keys and a pulse lead; verse, bridge and a lifted chorus in
// G, a breakdown and a snare build, then the second half and a turnaround that
// hands back to the intro when the song starts over.

#include "assets/music/instruments.h"
#include "assets/music/score.h"
#include "assets/music/scores/scores.h"

namespace music {
namespace {

constexpr int kRowsPerBar = 16;
constexpr int kBars = 4;
constexpr int kRows = kBars * kRowsPerBar;

enum : std::uint8_t { kLead = 1, kBass, kKeys, kPad, kKick, kSnare, kHat, kOpenHat, kCrash };
enum {
  kLeadCh,
  kEchoCh,
  kBassCh,
  kKeysCh,
  kPadCh,
  kKickCh = kPadCh + 3,
  kSnareCh,
  kHatCh,
  kCymbalCh,
  kDoubleCh,
  kChannels,
};

const DrumKit kKit = {
    {'K', {kKick, kDrumNote, 62}},
    {'k', {kKick, kDrumNote, 40}},
    {'S', {kSnare, kDrumNote, 50}},
    {'s', {kSnare, kDrumNote, 24}},
    {'h', {kHat, kDrumNote, 24}},
    {'H', {kHat, kDrumNote, 36}},
    {'o', {kOpenHat, kDrumNote, 28}},
    {'C', {kCrash, kDrumNote, 40}},
    // Snare build, getting louder.
    {'1', {kSnare, kDrumNote, 16}},
    {'2', {kSnare, kDrumNote, 26}},
    {'3', {kSnare, kDrumNote, 36}},
    {'4', {kSnare, kDrumNote, 48}},
};

// Drum lines repeat through the section; the snare may take a fill in the last bar.
struct Beat {
  const char* kick;
  const char* snare;
  const char* snareFill;
  const char* hats;
  const char* cymbals;
};

const Beat kDriving = {"K...K...K...K...", "....S.......S...", "....S.......S.SS", "h.H.h.H.h.H.h.H.",
                       nullptr};
const Beat kFull = {"K...K...K...K.k.", "....S.......S...", "....S...s.S.SSSS", "hhHhhhHhhhHhhhHh",
                    "..o...o...o...o."};
const Beat kSparse = {"K...............", nullptr, nullptr, "....h.......h...", nullptr};
const Beat kBuild = {"K...............|K...............|K...K...K...K...|K...K...K...K.K.",
                     "1.1.1.1.1.1.1.1.|2.2.2.2.2.2.2.2.|3333333333333333|4444444444444444", nullptr,
                     "....h.......h...|....h.......h...|h.h.h.h.h.h.h.h.|h.h.h.h.h.h.h.h.", nullptr};

struct Section {
  const char* chords;
  const char* melody;  // eighth notes
  const Beat* beat;
  const char* bass;
  const char* keys;  // arpeggio figure in sixteenths, nullptr for none
  bool pad;
  bool crash;
  bool doubled;  // lead doubled an octave below
};

xm::Pattern Compose(const Section& s) {
  PatternBuilder p(kRows, kChannels);
  const std::vector<Chord> chords = Progression(s.chords);
  if (s.melody) {
    p.Notes(kLeadCh, kLead, s.melody, 2);
    Echo(p, kLeadCh, kEchoCh, 3, 20);
    if (s.doubled) Echo(p, kLeadCh, kDoubleCh, 0, 30, -12);
  }
  if (s.bass) BassLine(p, kBassCh, kBass, chords, s.bass, kRowsPerBar, 54);
  if (s.keys) Arpeggio(p, kKeysCh, kKeys, chords, s.keys, 1, kRowsPerBar, 22, 1);
  if (s.pad) PadChords(p, kPadCh, 3, kPad, chords, kRowsPerBar, 22);
  if (const Beat* b = s.beat) {
    if (b->kick) DrumLoop(p, kKickCh, kKit, b->kick);
    if (b->snare) DrumLoop(p, kSnareCh, kKit, b->snare, b->snareFill ? b->snareFill : "");
    if (b->hats) DrumLoop(p, kHatCh, kKit, b->hats);
    if (b->cymbals) DrumLoop(p, kCymbalCh, kKit, b->cymbals);
  }
  if (s.crash) p.Drums(kCymbalCh, kKit, "C");
  return p.Take();
}

const char* const kVerse = "Em C D B";
const char* const kBridge = "Am Em C D";
const char* const kChorus = "C D G B";

const Section kSections[] = {
    // 0: intro, beat and bass.
    {kVerse, nullptr, &kDriving, "R.R.R.R.R.R.R.R.", nullptr, false, false, false},
    // 1: intro with keys.
    {kVerse, nullptr, &kDriving, "R.R.O.R.R.R.O.R.", "0212", false, true, false},
    // 2: verse.
    {kVerse,
     "E-5 . G-5 . B-5 . A-5 G-5 | E-5 . . . G-5 . E-5 . | F#5 . A-5 . D-6 . C-6 A-5 | B-5 . . . A-5 . F#5 .",
     &kDriving, "R.R.O.R.R.R.O.R.", "0212", false, false, false},
    // 3: verse, answering phrase.
    {kVerse,
     "G-5 . F#5 . E-5 . B-4 . | C-5 . E-5 . G-5 . E-5 . | F#5 . E-5 . D-5 . F#5 . | D#5 . . . F#5 . B-5 .",
     &kDriving, "R.R.O.R.R.R.O.R.", "0212", false, false, false},
    // 4: bridge.
    {kBridge,
     "A-5 . . . C-6 . B-5 A-5 | G-5 . . . E-5 . . . | E-5 . G-5 . C-6 . B-5 . | A-5 . . . F#5 . D-5 .",
     &kDriving, "R.O.R.O.R.O.R.O.", "0123", true, true, false},
    // 5: chorus.
    {kChorus, "G-5 . . . . . E-5 G-5 | A-5 . . . . . F#5 A-5 | B-5 . . . D-6 . B-5 . | A-5 . . . F#5 . D#5 .",
     &kFull, "R.O.R.O.R.O.R.O.", "0121", true, true, true},
    // 6: chorus, reaching higher.
    {kChorus, "G-5 . . . . . E-5 G-5 | A-5 . . . . . B-5 C-6 | D-6 . . . B-5 . G-5 . | F#5 . . . . . ^ .",
     &kFull, "R.O.R.O.R.O.R.O.", "0121", true, false, true},
    // 7: breakdown.
    {"Em C Am B", "B-4:40 . . . . . . . | C-5:40 . . . . . . . | E-5:40 . . . . . . . | D#5:40 . . . . . ^ .",
     &kSparse, "R.......R.......", "0123", true, true, false},
    // 8: snare build into the second half.
    {"C C D D", nullptr, &kBuild, "R.R.R.R.R.R.R.R.", "0124", true, false, false},
    // 9: turnaround back to the intro.
    {kVerse, "E-5 . G-5 . B-5 . A-5 G-5 | E-5 . . . . . ^ . | . . . . . . . . | B-4 . . . D#5 . F#5 .",
     &kDriving, "R.R.O.R.R.R.O.R.", "0212", false, true, false},
};

}  // namespace

xm::Module MainModule() {
  xm::Module module;
  module.name = "Main";
  module.channels = kChannels;
  module.speed = 6;
  module.bpm = 140;
  module.instruments = {PulseLead(), SawBass(),   ElectricKeys(), WarmPad(), Kick(),
                        Snare(),     ClosedHat(), OpenHat(),      Crash()};
  for (const Section& section : kSections) module.patterns.push_back(Compose(section));

  module.orders = {0, 1, 2, 3, 4, 5, 6, 7, 8, 2, 3, 4, 5, 6, 9};
  return module;
}

}  // namespace music
