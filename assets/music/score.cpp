/*
 * Turns the scores' text notation and chord names into pattern cells. Small parsers (Semitone,
 * Split, NoteNumber, ChordNamed) turn names into note numbers and chords. PatternBuilder's Notes
 * and Drums place text lines row by row, and the generators (DrumLoop, BassLine, Arpeggio,
 * PadChords, Echo) write through the builder's At. Every placing call except Effect assigns whole
 * cells, so on a shared channel and row the later call wins. Echo copies what earlier calls wrote,
 * so it must run after the part it echoes. Malformed input throws std::invalid_argument.
 */
#include "assets/music/score.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace music {
namespace {

// Each letter's index is its semitone above C: C 0, D 2, E 4, F 5, G 7, A 9, B 11; the spaces fill
// the black-key positions.
constexpr std::string_view kLetters = "C D EF G A B";  // semitone of each letter

int Semitone(char letter) {
  const auto at = kLetters.find(letter);
  // The space check is needed because find(' ') would otherwise return a black-key position
  // instead of failing.
  if (letter == ' ' || at == std::string_view::npos) return -1;
  return static_cast<int>(at);
}

// Splits on spaces and newlines, skipping runs of them, so empty or blank text gives no tokens.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n')) ++i;
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
    if (end > i) tokens.push_back(text.substr(i, end - i));
    i = end;
  }
  return tokens;
}

// Despite the name it does not clamp: any note outside 1..kMaxNote throws.
std::uint8_t Clamp(int note) {
  if (note < 1 || note > xm::kMaxNote)
    throw std::invalid_argument("note out of range: " + std::to_string(note));
  return static_cast<std::uint8_t>(note);
}

// Indexes past the last interval wrap into higher octaves: for Am (root 34, intervals 0 3 7),
// index 4 is interval 3 plus 12, giving 49.
int ChordTone(const Chord& chord, int index) {
  const int size = static_cast<int>(chord.intervals.size());
  return chord.root + chord.intervals[static_cast<std::size_t>(index % size)] + 12 * (index / size);
}

xm::Cell NoteCell(int note, std::uint8_t instrument, int volume) {
  xm::Cell cell;
  cell.note = Clamp(note);
  cell.instrument = instrument;
  cell.volume = xm::VolumeColumn(volume);
  return cell;
}

// Only '|' is removed; spaces stay and still count as steps.
std::string WithoutBarLines(std::string_view line) {
  std::string steps;
  for (char c : line)
    if (c != '|') steps += c;
  return steps;
}

xm::Cell ReleaseCell() {
  xm::Cell cell;
  cell.note = xm::kNoteOff;
  return cell;
}

}  // namespace

// The result is octave times 12, plus semitone, plus 1, so C-4 is 4*12+0+1 = 49 and A-2 is 24+9+1
// = 34. A sharp adds one, and the result still passes through Clamp.
std::uint8_t NoteNumber(std::string_view name) {
  if (name.size() != 3) throw std::invalid_argument("bad note name: " + std::string(name));
  int semitone = Semitone(name[0]);
  if (semitone < 0 || (name[1] != '-' && name[1] != '#') || name[2] < '0' || name[2] > '7')
    throw std::invalid_argument("bad note name: " + std::string(name));
  if (name[1] == '#') ++semitone;
  return Clamp((name[2] - '0') * 12 + semitone + 1);
}

Chord ChordNamed(std::string_view name) {
  if (name.empty() || Semitone(name[0]) < 0) throw std::invalid_argument("bad chord: " + std::string(name));
  int semitone = Semitone(name[0]);
  std::string_view quality = name.substr(1);
  if (!quality.empty() && (quality[0] == '#' || quality[0] == 'b')) {
    semitone += quality[0] == '#' ? 1 : -1;
    quality.remove_prefix(1);
  }
  // Wraps accidentals that leave the octave, so Cb becomes 11 (B) and B# becomes 0 (C), keeping
  // every root in octave 2; Bb gives 2*12+10+1 = 35.
  semitone = (semitone + 12) % 12;
  static const std::map<std::string_view, std::vector<int>> kQualities = {
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}}, {"sus4", {0, 5, 7}}, {"sus2", {0, 2, 7}},  {"dim", {0, 3, 6}},
  };
  const auto found = kQualities.find(quality);
  if (found == kQualities.end()) throw std::invalid_argument("bad chord: " + std::string(name));
  return Chord{static_cast<std::uint8_t>(2 * 12 + semitone + 1), found->second};
}

std::vector<Chord> Progression(std::string_view names) {
  std::vector<Chord> chords;
  for (std::string_view name : Split(names))
    if (name != "|") chords.push_back(ChordNamed(name));
  return chords;
}

void PatternBuilder::Notes(int channel, std::uint8_t instrument, std::string_view line, int step,
                           int firstRow) {
  int row = firstRow;
  for (std::string_view token : Split(line)) {
    // Bar lines are skipped before the length check and do not advance the row.
    if (token == "|") continue;
    // Checked before the token is read, so even a trailing '.' past the last row throws.
    if (row >= pattern_.rows) throw std::invalid_argument("note line longer than the pattern");
    if (token == "^") {
      At(row, channel) = ReleaseCell();
    } else if (token != ".") {
      int volume = 64;
      xm::Cell cell;
      cell.note = NoteNumber(token.substr(0, 3));
      cell.instrument = instrument;
      // Only the note:volume form sets the volume column; a bare three-character note leaves the
      // cell's default, and any other length or separator throws. A non-numeric volume parses as
      // 0.
      if (token.size() > 4 && token[3] == ':') {
        volume = std::atoi(std::string(token.substr(4)).c_str());
        cell.volume = xm::VolumeColumn(volume);
      } else if (token.size() != 3) {
        throw std::invalid_argument("bad note token: " + std::string(token));
      }
      // The whole cell is replaced, wiping any effect set earlier, so Effect must be called after
      // the note lines.
      At(row, channel) = cell;
    }
    row += step;
  }
}

void PatternBuilder::Drums(int channel, const DrumKit& kit, std::string_view line, int step, int firstRow) {
  int row = firstRow;
  // Unlike Notes this reads single characters, so a newline or any character missing from the kit
  // throws.
  for (char c : line) {
    if (c == '|') continue;
    if (row >= pattern_.rows) throw std::invalid_argument("drum line longer than the pattern");
    if (c != '.' && c != ' ') {
      const auto hit = kit.find(c);
      if (hit == kit.end()) throw std::invalid_argument(std::string("drum not in kit: ") + c);
      At(row, channel) = NoteCell(hit->second.note, hit->second.instrument, hit->second.volume);
    }
    row += step;
  }
}

// Leaves note, instrument and volume untouched, so it can decorate a cell already placed.
void PatternBuilder::Effect(int row, int channel, std::uint8_t effect, std::uint8_t param) {
  xm::Cell& cell = At(row, channel);
  cell.effect = effect;
  cell.param = param;
}

void DrumLoop(PatternBuilder& builder, int channel, const DrumKit& kit, std::string_view line,
              std::string_view fill) {
  const std::string steps = WithoutBarLines(line);
  const std::string fillSteps = WithoutBarLines(fill);
  if (steps.empty()) throw std::invalid_argument("empty drum line");
  std::string whole;
  // The line is tiled row by row, so a 16-step line fills a 64-row pattern four times and whole
  // always has exactly Rows characters.
  for (int row = 0; row < builder.Rows(); ++row) whole += steps[static_cast<std::size_t>(row) % steps.size()];
  if (fillSteps.size() > whole.size()) throw std::invalid_argument("drum fill longer than the pattern");
  // The fill overwrites the tail: a 16-step fill in a 64-row pattern replaces rows 48 to 63, and
  // an empty fill replaces nothing.
  whole.replace(whole.size() - fillSteps.size(), fillSteps.size(), fillSteps);
  builder.Drums(channel, kit, whole);
}

void BassLine(PatternBuilder& builder, int channel, std::uint8_t instrument, const std::vector<Chord>& chords,
              std::string_view rhythm, int rowsPerBar, int volume, int octaveShift) {
  const std::string steps = WithoutBarLines(rhythm);
  for (int row = 0; row < builder.Rows(); ++row) {
    const std::size_t bar = static_cast<std::size_t>(row / rowsPerBar);
    // Rows past the last chord's bar are left untouched.
    if (bar >= chords.size()) return;
    const Chord& chord = chords[bar];
    const int root = chord.root + 12 * octaveShift;
    switch (steps[static_cast<std::size_t>(row) % steps.size()]) {
      case 'R':
        builder.At(row, channel) = NoteCell(root, instrument, volume);
        break;
      case 'r':
        // Volumes scale with integer division: with volume 54, 'r' gives 37 and 'O', 'F' and 'T'
        // give 48.
        builder.At(row, channel) = NoteCell(root, instrument, volume * 7 / 10);
        break;
      case 'O':
        builder.At(row, channel) = NoteCell(root + 12, instrument, volume * 9 / 10);
        break;
      case 'F':
        builder.At(row, channel) = NoteCell(root + 7, instrument, volume * 9 / 10);
        break;
      case 'T':
        // 'T' takes the second interval, which is a third only for the major, minor, seventh and
        // dim qualities; for sus4 it is the fourth and for sus2 the second.
        builder.At(row, channel) = NoteCell(root + chord.intervals[1], instrument, volume * 9 / 10);
        break;
      case '^':
        builder.At(row, channel) = ReleaseCell();
        break;
      // Any other character, '.' included, is a rest and leaves the cell as it was.
      default:
        break;
    }
  }
}

void Arpeggio(PatternBuilder& builder, int channel, std::uint8_t instrument, const std::vector<Chord>& chords,
              std::string_view figure, int step, int rowsPerBar, int volume, int octaveShift) {
  for (int bar = 0; bar < static_cast<int>(chords.size()); ++bar) {
    const Chord& chord = chords[static_cast<std::size_t>(bar)];
    // The figure restarts at each bar; with step 4 and 16 rows per bar, i runs 0..3 on rows 0, 4,
    // 8 and 12 of the bar.
    for (int i = 0; i * step < rowsPerBar; ++i) {
      const int row = bar * rowsPerBar + i * step;
      if (row >= builder.Rows()) return;
      const char c = figure[static_cast<std::size_t>(i) % figure.size()];
      // For Em (root 29, intervals 0 3 7), figure 0212 one octave up gives 41, 48, 44, 48.
      // Characters other than digits and '^' are rests.
      if (c >= '0' && c <= '9')
        builder.At(row, channel) = NoteCell(ChordTone(chord, c - '0') + 12 * octaveShift, instrument, volume);
      else if (c == '^')
        builder.At(row, channel) = ReleaseCell();
    }
  }
}

void PadChords(PatternBuilder& builder, int firstChannel, int voices, std::uint8_t instrument,
               const std::vector<Chord>& chords, int rowsPerBar, int volume) {
  std::vector<int> previous;
  const Chord* held = nullptr;
  for (int bar = 0; bar < static_cast<int>(chords.size()); ++bar) {
    const Chord& chord = chords[static_cast<std::size_t>(bar)];
    const int row = bar * rowsPerBar;
    if (row >= builder.Rows()) return;
    // held points at the last struck chord, so only consecutive equal chords are held. The skip
    // comes before the voicing search, so previous keeps the sounding voicing.
    if (held && held->root == chord.root && held->intervals == chord.intervals) continue;
    held = &chord;

    // Candidate voicings: consecutive chord tones starting from each inversion, with
    // the lowest voice between G-3 and F#4; keep the one nearest the last chord.
    std::vector<int> best;
    int bestCost = std::numeric_limits<int>::max();
    for (int start = 0; start < 12; ++start) {
      std::vector<int> voicing;
      // The +12 lifts chord tones from octave 2 into octave 3 and above; the next check keeps the
      // lowest voice within G-3..F#4 (44..55).
      for (int v = 0; v < voices; ++v) voicing.push_back(ChordTone(chord, start + v) + 12);
      if (voicing.front() < NoteNumber("G-3") || voicing.front() > NoteNumber("F#4")) continue;
      int cost = 0;
      for (int v = 0; v < voices; ++v)
        cost += std::abs(voicing[static_cast<std::size_t>(v)] -
                         (previous.empty() ? NoteNumber("E-4") : previous[static_cast<std::size_t>(v)]));
      if (cost < bestCost) {
        bestCost = cost;
        best = voicing;
      }
    }
    for (int v = 0; v < voices; ++v)
      builder.At(row, firstChannel + v) = NoteCell(best[static_cast<std::size_t>(v)], instrument, volume);
    previous = best;
  }
}

void Echo(PatternBuilder& builder, int fromChannel, int toChannel, int delayRows, int volume, int semitones) {
  // Starting delayRows above the end keeps every target inside the pattern. Walking upward means
  // each target row is read before it is overwritten, so when both channels are the same an echo
  // is not echoed again.
  for (int row = builder.Rows() - 1 - delayRows; row >= 0; --row) {
    const xm::Cell source = builder.At(row, fromChannel);
    // Empty source rows leave the target as it was; note-offs are copied unchanged.
    if (source.note == xm::kNoNote) continue;
    xm::Cell& echo = builder.At(row + delayRows, toChannel);
    echo = source;
    if (source.note != xm::kNoteOff) {
      // A shifted note outside 1..kMaxNote throws through Clamp.
      echo.note = Clamp(source.note + semitones);
      // Volume-column values 0x10..0x50 hold a set volume of 0..64, and anything else counts as
      // full. A source at 40 with volume 20 echoes at 40*20/64 = 12.
      const int original = source.volume >= 0x10 && source.volume <= 0x50 ? source.volume - 0x10 : 64;
      echo.volume = xm::VolumeColumn(original * volume / 64);
    }
  }
}

}  // namespace music
