#include "race/race_recording.h"

#include <utility>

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
  readsThisStep_ = 0;
  lastBits_.reset();
  pendingMove_.reset();
  recording_ = true;
}

TReplay TRaceRecorder::End(const TReplayResult& result) {
  recording_ = false;
  replay_.LastStep = step_;
  replay_.Result = result;
  return std::exchange(replay_, TReplay{});
}

void TRaceRecorder::Add(TReplayEvent event, uint32_t now, int32_t a, int32_t b, int32_t c) {
  TReplayRecord r;
  r.Event = event;
  r.Step = step_;
  r.Time = now;
  r.A = a;
  r.B = b;
  r.C = c;
  replay_.Records.push_back(r);
}

void TRaceRecorder::FlushPointer(uint32_t now) {
  if (!pendingMove_) return;
  TReplayRecord move = *pendingMove_;
  pendingMove_.reset();
  move.Step = step_;
  move.Time = now;
  replay_.Records.push_back(move);
}

void TRaceRecorder::Tick(uint32_t now, int lagCount) {
  ++step_;
  readsThisStep_ = 0;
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
    r.Time = replay_.Records.empty() ? replay_.StartTime : replay_.Records.back().Time;
    r.A = readsThisStep_;
    r.Bits = bits;
    replay_.Records.push_back(r);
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
    pendingMove_ = r;
    return;
  }
  pendingMove_.reset();
  r.Step = step_;
  replay_.Records.push_back(r);
}

void TRaceRecorder::PointerDown(uint32_t now, int x, int y, int button, TShiftState shift) {
  FlushPointer(now);
  Add(TReplayEvent::PointerDown, now, x, y, button | shift << 8);
}

void TRaceRecorder::Close(uint32_t now) {
  FlushPointer(now);
  Add(TReplayEvent::Close, now);
}
