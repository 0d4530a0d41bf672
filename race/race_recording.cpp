/*
 * Builds the replay as the race runs: Begin resets every counter, each frame's Tick advances the
 * step, and the event methods append records stamped with that step, all through Push, which
 * checks the size limits. Frames that repeat the one before are merged into one Tick record with a
 * Count and an interval in B. Once any limit is hit the recording stays cut, and End trims it back
 * to the last whole step before handing it over.
 */
#include "race/race_recording.h"

#include <algorithm>
#include <climits>
#include <utility>

// Direction keys take bits 0 to 3; the button bitset is shifted up by 4 above them.
uint64_t InputBits(const TInputStates& states) {
  uint64_t bits = (states.Up ? 1u : 0u) | (states.Down ? 2u : 0u) | (states.Left ? 4u : 0u) |
                  (states.Right ? 8u : 0u);
  return bits | static_cast<uint64_t>(states.Buttons.to_ulong()) << 4;
}

TInputStates InputFromBits(uint64_t bits) {
  TInputStates states;
  states.Up = bits & 1;
  states.Down = bits & 2;
  states.Left = bits & 4;
  states.Right = bits & 8;
  // Only the 32 bits above the directions are read back, matching the 32-bit button set.
  states.Buttons = std::bitset<32>(static_cast<unsigned long>((bits >> 4) & 0xFFFFFFFFu));
  return states;
}

void TRaceRecorder::Begin(uint32_t seed, uint8_t clan, uint32_t now, int32_t pointerX,
                          int32_t pointerY) {
  replay_ = TReplay{};
  replay_.GameVersion = kGameVersion;
  replay_.Seed = seed;
  replay_.Clan = clan;
  replay_.StartTime = now;
  replay_.PointerX = pointerX;
  replay_.PointerY = pointerY;
  step_ = 0;
  cut_ = false;
  // The byte count starts at the frame allowance, so the byte limit covers it before any record is
  // added.
  bytes_ = kMaxReplayFrameBytes;
  readsThisStep_ = 0;
  lastBits_.reset();
  pendingMove_.reset();
  recording_ = true;
}

TReplay TRaceRecorder::End(const TReplayResult& result) {
  recording_ = false;
  if (cut_ && step_ > 0) {
    // The step the cut fell in may have lost records: the replay ends with the frame
    // before it, the last one whose records it holds whole.
    auto& records = replay_.Records;
    while (!records.empty() && records.back().Event != TReplayEvent::Tick) records.pop_back();
    if (!records.empty()) {
      TReplayRecord& last = records.back();
      // Takes one frame off a run: a run of Count 3 with B 16 keeps B at Count 2, and at Count 1 B
      // is cleared.
      if (--last.Count == 0)
        records.pop_back();
      else if (last.Count == 1)
        last.B = 0;  // no longer a run
    }
    --step_;
  }
  replay_.LastStep = step_;
  replay_.Result = result;
  replay_.Cut = cut_;
  // The recorder is left holding an empty replay.
  return std::exchange(replay_, TReplay{});
}

bool TRaceRecorder::Room() {
  if (cut_) return false;
  if (replay_.Records.size() < kMaxReplayRecords &&
      bytes_ + kMaxReplayRecordBytes <= kMaxReplayBytes && step_ < kMaxReplaySteps)
    return true;
  // The cut is sticky: every later Room call fails at once.
  cut_ = true;
  return false;
}

void TRaceRecorder::Push(const TReplayRecord& record) {
  if (!Room()) return;
  bytes_ += kMaxReplayRecordBytes;
  replay_.Records.push_back(record);
}

void TRaceRecorder::Add(TReplayEvent event, uint32_t now, int32_t a, int32_t b, int32_t c) {
  TReplayRecord r;
  r.Event = event;
  r.Step = step_;
  r.Time = now;
  r.A = a;
  r.B = b;
  r.C = c;
  Push(r);
}

void TRaceRecorder::FlushPointer(uint32_t now) {
  if (!pendingMove_) return;
  TReplayRecord move = *pendingMove_;
  pendingMove_.reset();
  move.Step = step_;
  move.Time = now;
  Push(move);
}

void TRaceRecorder::Tick(uint32_t now, int lagCount) {
  // Below the step limit no check is needed here, since joining a run adds no record.
  if (cut_ || (step_ >= kMaxReplaySteps && !Room())) return;
  readsThisStep_ = 0;
  // A frame like the one before (same lag count, the same time after it, nothing between)
  // joins its run: a pause or a steady stretch of road costs no more records.
  if (!replay_.Records.empty()) {
    TReplayRecord& last = replay_.Records.back();
    if (last.Event == TReplayEvent::Tick && last.A == lagCount) {
      // The time of the run's last frame: a run starting at 1000 with B 16 and Count 2 last ran at
      // 1016.
      const uint32_t lastFrame = last.Time + static_cast<uint32_t>(last.B) * (last.Count - 1);
      const uint32_t interval = now - lastFrame;
      // A frame joins only if its lag count is the interval in 16 ms units, at least 1: a tick at
      // 1032 with lag 1 after 1016 gives 16, so 1 matches and Count becomes 3.
      const uint32_t derived = std::max<uint32_t>(1, interval / 16);
      if ((last.Count == 1 || static_cast<uint32_t>(last.B) == interval) &&
          interval <= static_cast<uint32_t>(INT32_MAX) &&
          derived == static_cast<uint32_t>(lagCount)) {
        // For a single-frame record this sets the run's interval; otherwise it is unchanged.
        last.B = static_cast<int32_t>(interval);
        ++last.Count;
        ++step_;
        return;
      }
    }
  }
  if (!Room()) return;
  ++step_;
  Add(TReplayEvent::Tick, now, lagCount);
}

void TRaceRecorder::Timer(uint32_t now, TRaceTimer timer) {
  Add(TReplayEvent::Timer, now, timer);
}

void TRaceRecorder::Key(bool down, uint32_t now, uint16_t key, TShiftState shift) {
  FlushPointer(now);
  Add(down ? TReplayEvent::KeyDown : TReplayEvent::KeyUp, now, key, shift);
}

void TRaceRecorder::InputRead(const TInputStates& states) {
  uint64_t bits = InputBits(states);
  if (lastBits_ != bits) {
    TReplayRecord r;
    r.Event = TReplayEvent::Input;
    r.Step = step_;
    r.Time = replay_.StartTime;
    if (!replay_.Records.empty()) {
      // The time of the frame reading it: a run's last frame.
      const TReplayRecord& last = replay_.Records.back();
      r.Time = last.Time + static_cast<uint32_t>(last.B) * (last.Count - 1);
    }
    // The read's index within its step, so a replay can hand each read its own states.
    r.A = readsThisStep_;
    r.Bits = bits;
    Push(r);
    lastBits_ = bits;
  }
  ++readsThisStep_;
}

void TRaceRecorder::PointerMove(uint32_t now, int x, int y, TShiftState shift, bool dialogOpen) {
  TReplayRecord r;
  r.Event = TReplayEvent::PointerMove;
  r.Time = now;
  r.A = x;
  r.B = y;
  r.C = shift;
  if (!dialogOpen) {
    // Kept until the next key, press or close, and written with that event's step and time; a
    // newer move replaces it.
    pendingMove_ = r;
    return;
  }
  pendingMove_.reset();
  r.Step = step_;
  Push(r);
}

void TRaceRecorder::PointerDown(uint32_t now, int x, int y, int button, TShiftState shift) {
  FlushPointer(now);
  // Button in the low byte, the shift state from bit 8 up.
  Add(TReplayEvent::PointerDown, now, x, y, button | shift << 8);
}

void TRaceRecorder::Close(uint32_t now) {
  FlushPointer(now);
  Add(TReplayEvent::Close, now);
}
