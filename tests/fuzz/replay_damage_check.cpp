// Damaged replays, built by the sanitizer build (AddressSanitizer and UndefinedBehavior-
// Sanitizer) so that a read past a buffer or an overflow in the reader ends the run. A replay
// recorded through the game's own recorder and writer is read whole (accepted), then cut short
// at every 97th byte, altered in every byte and every bit, mutated at random from a fixed
// seed, replaced by random bytes, and rewritten with another format or game version, more
// steps, records, bytes or lag than a replay may have: each must be refused with a message.
// Exit status 0 when all held, 1 otherwise (the first failures are listed).
//
// `replay_damage_check --write-sample FILE` writes the sample replay, e.g. to seed the fuzzer.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "race/race_recording.h"
#include "storage/crc32.h"
#include "tests/fuzz/replay_fuzz.h"

namespace {

constexpr uint32_t kRandomSeed = 20261213;
constexpr int kRandomMutations = 4000;
constexpr int kRandomStrings = 2000;

int checks = 0, failures = 0;

void Fail(const std::string& what, const std::string& why) {
  ++failures;
  if (failures <= 20) std::fprintf(stderr, "FAILED %s: %s\n", what.c_str(), why.c_str());
}

// A race of some 600 frames through the recorder the game uses: late and skipped frames,
// timers, keys with shift states, held inputs that change, pointer moves and presses, the
// clock wrapping past 2^32 on the way, and the close command at the end.
TReplay RecordSampleRace() {
  TRaceRecorder rec;
  uint32_t now = 4294960000u;
  rec.Begin(3141592u, 2, now, 512, -380);
  TInputStates held;
  for (int frame = 1; frame <= 600; ++frame) {
    const uint32_t gap = frame % 97 == 0 ? 700 : frame % 13 == 0 ? 35 : 16 + frame % 3 - 1;
    now += gap;
    rec.Tick(now, gap >= 16 ? static_cast<int>(gap / 16) : 1);
    if (frame % 20 == 0) held.Up = !held.Up;
    if (frame % 31 == 0) held.Left = !held.Left;
    if (frame % 45 == 0) held.Buttons.flip(static_cast<size_t>(frame % 32));
    rec.InputRead(held);
    if (frame % 7 == 0) rec.InputRead(held);
    if (frame % 50 == 0) rec.Timer(now + 3, static_cast<TRaceTimer>(frame / 50 % 3));
    if (frame % 41 == 0) rec.Key(true, now + 5, vk::Control, ssCtrl | ssShift);
    if (frame % 43 == 0) rec.Key(false, now + 6, vk::Letter('A'), 0);
    if (frame % 60 == 0) rec.PointerMove(now + 1, frame, -frame, ssAlt, frame % 120 == 0);
    if (frame % 90 == 0) rec.PointerDown(now + 9, 300 - frame, 360, 1, ssShift);
  }
  rec.PointerMove(now + 100, 640, 480, 0, false);
  rec.Close(now + 200);
  return rec.End({123456, 98765, 4, -1});
}

void PutVarint(std::string& out, uint64_t v) {
  for (; v >= 0x80; v >>= 7) out.push_back(static_cast<char>((v & 0x7F) | 0x80));
  out.push_back(static_cast<char>(v));
}

uint32_t ZigZag(int32_t v) {
  return (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31);
}

// The header and records, closed with an end record naming `lastStep` and a valid checksum.
std::string Seal(const std::string& body, uint64_t lastStep, const TReplayResult& result) {
  std::string out = body;
  out.push_back('E');
  PutVarint(out, lastStep);
  for (int32_t v : {result.Score, result.Distance, result.Level, result.Lives})
    PutVarint(out, ZigZag(v));
  PutVarint(out, 0);  // no flags
  PutVarint(out, 0);  // no name
  const uint32_t crc = Crc32(out);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(crc >> shift));
  return out;
}

// Reads bytes that must be refused; `mention`, when given, must be in the message.
void ExpectRefused(const std::string& what, std::string_view bytes, std::string_view mention = {}) {
  ++checks;
  TReplayRead read;
  const std::string fault = ReplayReadFault(bytes, read);
  if (!fault.empty()) return Fail(what, fault);
  if (read.Ok) return Fail(what, "accepted");
  if (read.Error.find(mention) == std::string::npos)
    Fail(what,
         "the message \"" + read.Error + "\" does not mention \"" + std::string(mention) + "\"");
}

// Reads a damaged copy of the sample. The end record's result is outside the checksum (a
// replay that claims another result fails when it is played), so a copy damaged only there
// may be accepted, as the sample with another result; anything else must be refused.
void ExpectRefusedOrOnlyTheResultChanged(const std::string& what, std::string_view bytes,
                                         const TReplay& sample) {
  ++checks;
  TReplayRead read;
  const std::string fault = ReplayReadFault(bytes, read);
  if (!fault.empty()) return Fail(what, fault);
  if (!read.Ok) return;
  TReplay withSampleResult = read.Replay;
  withSampleResult.Result = sample.Result;
  if (!(withSampleResult == sample)) Fail(what, "accepted a replay that differs from the sample");
}

void CheckSample(const std::string& bytes, const TReplay& sample) {
  ++checks;
  TReplayRead read;
  const std::string fault = ReplayReadFault(bytes, read);
  if (!fault.empty()) return Fail("the whole sample", fault);
  if (!read.Ok) return Fail("the whole sample", "refused: " + read.Error);
  if (!(read.Replay == sample)) Fail("the whole sample", "reads back differently");
}

void CheckTruncations(const std::string& bytes) {
  for (size_t length = 0; length < bytes.size(); length += 97)
    ExpectRefused("cut at byte " + std::to_string(length), bytes.substr(0, length));
  // Every cut inside the end record, too.
  for (size_t cut = 1; cut <= 16 && cut <= bytes.size(); ++cut)
    ExpectRefused("the last " + std::to_string(cut) + " bytes cut",
                  bytes.substr(0, bytes.size() - cut));
}

void CheckSingleChanges(const std::string& bytes, const TReplay& sample) {
  for (size_t at = 0; at < bytes.size(); ++at) {
    std::string damaged = bytes;
    damaged[at] = static_cast<char>(~damaged[at]);
    ExpectRefusedOrOnlyTheResultChanged("byte " + std::to_string(at) + " inverted", damaged,
                                        sample);
    for (int bit = 0; bit < 8; ++bit) {
      damaged = bytes;
      damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
      ExpectRefusedOrOnlyTheResultChanged(
          "bit " + std::to_string(bit) + " of byte " + std::to_string(at) + " flipped", damaged,
          sample);
    }
  }
}

// Random bytes set, bits flipped, bytes put in, left out or repeated, one to eight at once.
void CheckRandomMutations(const std::string& bytes, const TReplay& sample, std::mt19937& random) {
  for (int n = 0; n < kRandomMutations; ++n) {
    std::string damaged = bytes;
    const int count = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < count && !damaged.empty(); ++i) {
      const size_t at = random() % damaged.size();
      switch (random() % 5) {
        case 0:
          damaged[at] = static_cast<char>(random());
          break;
        case 1:
          damaged[at] = static_cast<char>(damaged[at] ^ (1 << random() % 8));
          break;
        case 2:
          damaged.insert(at, 1 + random() % 4, static_cast<char>(random()));
          break;
        case 3:
          damaged.erase(at, 1 + random() % 16);
          break;
        case 4:
          damaged.insert(at, damaged.substr(random() % damaged.size(), 1 + random() % 32));
      }
    }
    if (damaged == bytes) continue;
    ExpectRefusedOrOnlyTheResultChanged("random mutation " + std::to_string(n), damaged, sample);
  }
}

// Random bytes of every length up to 600, half of them after the sample's header line so
// that the reader goes on to the records.
void CheckRandomStrings(const std::string& bytes, std::mt19937& random) {
  const std::string header = bytes.substr(0, bytes.find('\n') + 1);
  for (int n = 0; n < kRandomStrings; ++n) {
    std::string junk = n % 2 ? header : std::string();
    const size_t length = random() % 601;
    for (size_t i = 0; i < length; ++i) junk.push_back(static_cast<char>(random()));
    ExpectRefused("random string " + std::to_string(n), junk);
  }
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Other versions and more than a replay may hold, each with a valid checksum so that the
// reader's own checks of them are reached.
void CheckVersionsAndLimits(const std::string& body, const TReplay& sample) {
  const TReplayResult& res = sample.Result;
  for (const char* format : {"format=3", "format=0", "format=99999999999", "format=2x", "format="})
    ExpectRefused(format, Seal(Replaced(body, "format=2", format), sample.LastStep, res), "format");
  ExpectRefused("format version 3 named",
                Seal(Replaced(body, "format=2", "format=3"), sample.LastStep, res),
                "format version 3");
  ExpectRefused("game version 1.9",
                Seal(Replaced(body, "game=2.0", "game=1.9"), sample.LastStep, res),
                "game version 1.9");
  ExpectRefused("no clan", Seal(Replaced(body, " clan=2", ""), sample.LastStep, res), "damaged");
  ExpectRefused("clan 3", Seal(Replaced(body, "clan=2", "clan=3"), sample.LastStep, res),
                "damaged");

  const std::string limit = std::to_string(kMaxReplaySteps);
  for (uint64_t last : {uint64_t{kMaxReplaySteps} + 1, uint64_t{4000000000u}, uint64_t{1} << 40,
                        std::numeric_limits<uint64_t>::max()})
    ExpectRefused("end record at step " + std::to_string(last), Seal(body, last, res), limit);
  ExpectRefused("end record one step late", Seal(body, sample.LastStep + 1, res), "step");
  ExpectRefused("bytes after the end record", Seal(body, sample.LastStep, res) + "E", "after");

  // Written out byte by byte rather than through the recorder, to keep the check's memory
  // small: after one frame written in full, a run of frames past the step limit, or close
  // commands (two bytes each) up to one past the limit.
  const std::string header = body.substr(0, body.find('\n') + 1);
  const std::string firstFrame = "T\x10\x01";
  std::string run = header + firstFrame + "R\x10";
  PutVarint(run, kMaxReplaySteps);
  ExpectRefused("a run of frames one past the step limit", Seal(run, kMaxReplaySteps + 1, res),
                limit);
  std::string closes = header + firstFrame;
  for (size_t i = 0; i < kMaxReplayRecords; ++i) closes += std::string_view("C\0", 2);
  ExpectRefused("two million and one records", Seal(closes, 1, res),
                std::to_string(kMaxReplayRecords));

  TRaceRecorder rec;
  rec.Begin(1, 1, 0, 0, 0);
  rec.Tick(16, 1);
  rec.Tick(32, kMaxReplayLag + 1);
  ExpectRefused("a frame lagging more than the limit", FormatReplay(rec.End(res)), "damaged");

  std::string huge = Seal(body, sample.LastStep, res);
  huge.resize(kMaxReplayBytes + 1, '\0');
  ExpectRefused("more than the byte limit", huge, std::to_string(kMaxReplayBytes));
}

}  // namespace

int main(int argc, char** argv) {
  const TReplay sample = RecordSampleRace();
  const std::string bytes = FormatReplay(sample);
  if (argc == 3 && std::string_view(argv[1]) == "--write-sample") {
    std::ofstream(argv[2], std::ios::binary) << bytes;
    return 0;
  }

  // The sample's header and records: its bytes before the end record.
  const std::string endRecord = Seal("", sample.LastStep, sample.Result);
  const std::string body = bytes.substr(0, bytes.size() - endRecord.size());
  if (Seal(body, sample.LastStep, sample.Result) != bytes) {
    std::fprintf(stderr, "the end record is not written as this check writes it\n");
    return 1;
  }

  std::mt19937 random(kRandomSeed);
  CheckSample(bytes, sample);
  CheckTruncations(bytes);
  CheckSingleChanges(bytes, sample);
  CheckRandomMutations(bytes, sample, random);
  CheckRandomStrings(bytes, random);
  CheckVersionsAndLimits(body, sample);

  std::printf("%d checks of a %zu-byte replay of %u steps and %zu records, %d failed\n", checks,
              bytes.size(), sample.LastStep, sample.Records.size(), failures);
  return failures == 0 ? 0 : 1;
}
