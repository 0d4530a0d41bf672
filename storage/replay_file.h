#pragma once
// The replay of one race: its start (seed, clan, clock reading) and everything that reached
// the race after it, in order, each at its race step and clock reading. Written as a
// `.afr-replay` file: one header line of text, then compact binary records, closed by an
// end record with the last step, the race's result and a CRC-32 of every byte before it.
// docs/replay-format.md describes the bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Version 2 adds runs of like frames, the cut mark and the entry's name; version 1 files
// are still read.
inline constexpr int kReplayFormatVersion = 2;
// What a replay may hold. Runs of like frames cost one record, so a pause costs nothing and
// the step limit (100 million steps, some 440 hours) is far beyond any race; the recorder
// keeps within every one of these and marks a replay it had to cut short.
inline constexpr uint32_t kMaxReplaySteps = 100'000'000;
inline constexpr size_t kMaxReplayRecords = 2'000'000;
inline constexpr size_t kMaxReplayBytes = 32u << 20;
// The most bytes one record (with the run that may follow it) takes in a file: what the
// recorder counts against kMaxReplayBytes.
inline constexpr size_t kMaxReplayRecordBytes = 32;
// Room for the header line and the end record.
inline constexpr size_t kMaxReplayFrameBytes = 1024;
// The longest entry name an end record carries.
inline constexpr size_t kMaxReplayNameBytes = 255;
// The largest replay sent to a result server.
inline constexpr size_t kMaxReplayUploadBytes = 4u << 20;
// The largest lag count a frame may carry (a game suspended for minutes gets no more).
inline constexpr int32_t kMaxReplayLag = 1 << 20;

enum class TReplayEvent : uint8_t {
  Tick,         // a frame: A = lag count
  Timer,        // a plain timer fired: A = its index in the race's timer list
  KeyDown,      // A = key code, B = shift state
  KeyUp,        // A = key code, B = shift state
  Input,        // the polled input states read by the race: A = which read of the step
                // (0 the first), Bits = the states (see InputBits)
  PointerMove,  // A = x, B = y, C = shift state
  PointerDown,  // A = x, B = y, C = button | shift << 8
  Close,        // the window's close command
};

struct TReplayRecord {
  TReplayEvent Event = TReplayEvent::Tick;
  uint32_t Step = 0;  // the race step it belongs to: ticks count from 1; 0 before the first
  uint32_t Time = 0;  // the game clock's reading
  int32_t A = 0, B = 0, C = 0;
  uint64_t Bits = 0;
  // A tick stands for Count frames, B milliseconds apart, all with the lag count A (Step
  // is the first one's). Other records have Count 1.
  uint32_t Count = 1;

  bool operator==(const TReplayRecord&) const = default;
};

// What the race came to, as the recording game saw it.
struct TReplayResult {
  int32_t Score = 0, Distance = 0, Level = 0, Lives = 0;
  bool operator==(const TReplayResult&) const = default;
};

struct TReplay {
  std::string GameVersion;
  uint32_t Seed = 0;
  uint8_t Clan = 1;
  uint32_t StartTime = 0;  // the clock's reading when the race started
  // Where the last pointer move left the pointer: a press acts there until the next move.
  int32_t PointerX = 0, PointerY = 0;
  std::vector<TReplayRecord> Records;
  uint32_t LastStep = 0;  // the number of ticks
  TReplayResult Result;
  // The recording stopped at a limit before the race ended: Result is the race's end, which
  // the records do not reach.
  bool Cut = false;
  // The high-score entry the replay was kept for (empty for any other replay).
  std::string Name;
  // The format version of the file it was read from (a version 1 file names no entry).
  int FormatVersion = kReplayFormatVersion;

  bool operator==(const TReplay&) const = default;
};

// The file's bytes.
std::string FormatReplay(const TReplay& replay);

struct TReplayRead {
  bool Ok = false;
  TReplay Replay;
  std::string Error;  // why the file was refused, for the player
};

// Reads a file's bytes. Refuses, with a message saying why, anything that is not a whole
// replay of this format written by `gameVersion`: another kind of file, another format or
// game version, a wrong checksum, a truncated file, records that contradict each other,
// or more than the limits above.
TReplayRead ParseReplay(std::string_view bytes, std::string_view gameVersion);

// The same, for any game version: what a replay says about itself (its name and result),
// without playing it.
TReplayRead ParseReplayOfAnyVersion(std::string_view bytes);
