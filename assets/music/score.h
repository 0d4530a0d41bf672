#pragma once
// Helpers for writing the scores as readable code: note names, chords, text lines
// of notes and drum hits placed into patterns, and generated parts (bass lines,
// arpeggios, pad voicings, echoes) that follow a chord progression.
//
// Note lines are space-separated tokens, one every `step` rows:
//   "C-4", "C#4", "A-2"  a note (octaves 0..7)
//   "C-4:40"             a note with its volume (0..64)
//   "."                  nothing new, the previous note goes on
//   "^"                  the note is released
//   "|"                  a bar line, ignored (does not take a step)
// Drum lines are strings of single characters, one every `step` rows; each character
// is looked up in a DrumKit, '.' and ' ' are rests and '|' is ignored.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "assets/music/xm_writer.h"

namespace music {

// "C-4" -> 49. Throws std::invalid_argument for anything else.
std::uint8_t NoteNumber(std::string_view name);

struct Chord {
  std::uint8_t root = 0;       // note number of the root, in octave 2
  std::vector<int> intervals;  // semitones above the root, including 0
};
// "Am", "F", "C#m", "Bb", "E7", "Dsus4" -> chord with root in octave 2.
Chord ChordNamed(std::string_view name);
// One chord per bar from a space-separated list such as "Am F C G".
std::vector<Chord> Progression(std::string_view names);

struct DrumHit {
  std::uint8_t instrument = 0;
  std::uint8_t note = 0;
  int volume = 64;
};
using DrumKit = std::map<char, DrumHit>;

class PatternBuilder {
 public:
  PatternBuilder(int rows, int channels) : pattern_(rows, channels) {}

  int Rows() const { return pattern_.rows; }
  xm::Cell& At(int row, int channel) { return pattern_.At(row, channel); }

  // Places a note line (see the top of this file) on `channel`.
  void Notes(int channel, std::uint8_t instrument, std::string_view line, int step = 1, int firstRow = 0);
  // Places a drum line on `channel`.
  void Drums(int channel, const DrumKit& kit, std::string_view line, int step = 1, int firstRow = 0);
  // Sets the effect column of one cell.
  void Effect(int row, int channel, std::uint8_t effect, std::uint8_t param);

  const xm::Pattern& Pattern() const { return pattern_; }
  xm::Pattern Take() { return std::move(pattern_); }

 private:
  xm::Pattern pattern_;
};

// Repeats a drum line through the whole pattern, one character per row ('|' is
// ignored, so a line may span several bars). A non-empty `fill` replaces the line
// over the pattern's last rows.
void DrumLoop(PatternBuilder& builder, int channel, const DrumKit& kit, std::string_view line,
              std::string_view fill = {});

// Bass line following one chord per bar. Each character of `rhythm` is one row; the
// rhythm repeats through the pattern ('|' is ignored): 'R' root, 'O' root an octave up, 'F' fifth, 'T' third,
// 'r' the root quieter, '^' release, '.' rest. `octaveShift` moves the whole line.
void BassLine(PatternBuilder& builder, int channel, std::uint8_t instrument, const std::vector<Chord>& chords,
              std::string_view rhythm, int rowsPerBar, int volume, int octaveShift = 0);

// Arpeggio: each character of `figure` is one step; digits pick chord tones counting
// up from the root ('0' root, '1' next tone, ... wrapping into higher octaves), '.'
// rests. The figure repeats through each bar.
void Arpeggio(PatternBuilder& builder, int channel, std::uint8_t instrument, const std::vector<Chord>& chords,
              std::string_view figure, int step, int rowsPerBar, int volume, int octaveShift);

// Sustained chords on consecutive channels starting at `firstChannel`, one voice per
// channel, voiced to move as little as possible from chord to chord. A chord that
// repeats in the next bar is held rather than struck again.
void PadChords(PatternBuilder& builder, int firstChannel, int voices, std::uint8_t instrument,
               const std::vector<Chord>& chords, int rowsPerBar, int volume);

// Copies the notes of one channel onto another `delayRows` later, `semitones` higher
// and at `volume`/64 of their level: a tape echo, or with no delay a doubling an
// octave away. Notes pushed past the end of the pattern are dropped.
void Echo(PatternBuilder& builder, int fromChannel, int toChannel, int delayRows, int volume,
          int semitones = 0);

}  // namespace music
