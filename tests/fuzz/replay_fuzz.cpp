// Fuzz target for the replay reader. Any input is read as a whole file and, so that the
// fuzzer reaches the records without first finding a header, as the records after a valid
// header line; under the sanitizers every read must end without a memory or undefined-
// behaviour error, and the checks of ReplayReadFault must hold.
#include "tests/fuzz/replay_fuzz.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "race/race_recording.h"

std::string ReplayReadFault(std::string_view bytes, TReplayRead& read) {
  // The bytes alone in a block of their own size, as a file read into memory: a read even
  // one byte past them lands in AddressSanitizer's guard zone (a std::string would have
  // its terminating zero there).
  const std::unique_ptr<char[]> exact(new char[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), exact.get());
  read = ParseReplay(std::string_view(exact.get(), bytes.size()), kGameVersion);
  if (!read.Ok) {
    if (read.Error.empty()) return "refused without a message";
    return {};
  }
  if (!read.Error.empty()) return "accepted with a message: " + read.Error;
  if (read.Replay.GameVersion != kGameVersion) return "accepted another game version";
  if (read.Replay.LastStep > kMaxReplaySteps) return "accepted more steps than the limit";
  if (read.Replay.Records.size() > kMaxReplayRecords) return "accepted more records than the limit";
  // What was accepted is a replay the game itself could have written: writing it gives a
  // file that reads back as the same replay.
  const TReplayRead again = ParseReplay(FormatReplay(read.Replay), kGameVersion);
  if (!again.Ok) return "what was accepted, written again, is refused: " + again.Error;
  if (!(again.Replay == read.Replay)) return "what was accepted reads back differently";
  return {};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  TReplay empty;
  empty.GameVersion = kGameVersion;
  const std::string whole = FormatReplay(empty);
  const std::string afterHeader = whole.substr(0, whole.find('\n') + 1) + std::string(input);
  for (std::string_view bytes : {input, std::string_view(afterHeader)}) {
    TReplayRead read;
    const std::string fault = ReplayReadFault(bytes, read);
    if (!fault.empty()) {
      std::fprintf(stderr, "replay reader fault: %s\n", fault.c_str());
      std::abort();
    }
  }
  return 0;
}
