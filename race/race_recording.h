#pragma once
// Records a race while it runs: its seed and clan, and everything that reaches it after the
// start (frames with their lag counts, the race's timers, keys, the polled input states as
// the race read them, pointer events, the close command), each at its step and clock reading.
#include <cstdint>
#include <optional>

#include "platform/input.h"
#include "platform/keys.h"
#include "storage/replay_file.h"

// The version of the game's races; a replay from another version is refused.
inline constexpr char kGameVersion[] = "2.0";

// The race's timers in the order replays number them.
enum TRaceTimer : int32_t { RaceTimerLevel = 0, RaceTimerNitro = 1, RaceTimerPolice = 2 };

// The polled input states as one number: up, down, left, right in bits 0 to 3, button n in
// bit 3 + n.
uint64_t InputBits(const TInputStates& states);
TInputStates InputFromBits(uint64_t bits);

class TRaceRecorder {
 public:
  void Begin(uint32_t seed, uint8_t clan, uint32_t now, int32_t pointerX, int32_t pointerY);
  bool Recording() const { return recording_; }
  // The frames recorded so far.
  uint32_t Step() const { return step_; }
  // The recording reached a limit and stopped; the race goes on unrecorded.
  bool Cut() const { return cut_; }
  // Stops and hands over the recording with the race's result.
  TReplay End(const TReplayResult& result);

  void Tick(uint32_t now, int lagCount);
  void Timer(uint32_t now, TRaceTimer timer);
  void Key(bool down, uint32_t now, uint16_t key, TShiftState shift);
  void InputRead(const TInputStates& states);
  // A pointer move while the exit confirmation is closed only changes where the next press
  // acts; it is written just before the next event it could matter to, so that a player
  // who moves the mouse throughout a race does not fill the replay with moves.
  void PointerMove(uint32_t now, int x, int y, TShiftState shift, bool dialogOpen);
  void PointerDown(uint32_t now, int x, int y, int button, TShiftState shift);
  void Close(uint32_t now);

 private:
  void Add(TReplayEvent event, uint32_t now, int32_t a = 0, int32_t b = 0, int32_t c = 0);
  void FlushPointer(uint32_t now);
  // Whether one more record fits the limits every reader holds to; when it does not, the
  // recording is cut there: the replay ends at the last whole step, marked as cut.
  bool Room();
  // Adds a record when there is room, with every record of its step before it.
  void Push(const TReplayRecord& record);

  bool recording_ = false;
  bool cut_ = false;
  size_t bytes_ = 0;  // what the records take in a file at most
  TReplay replay_;
  uint32_t step_ = 0;
  int32_t readsThisStep_ = 0;
  std::optional<uint64_t> lastBits_;
  std::optional<TReplayRecord> pendingMove_;
};

// The input device as the race sees it: the platform's device, with every read of the
// states passed to the recorder while it records.
class TRecordingInput final : public InputDevice {
 public:
  TRecordingInput(InputDevice& device, TRaceRecorder& recorder)
      : device_(device), recorder_(recorder) {}
  void Update() override { device_.Update(); }
  const TInputStates& States() const override {
    const TInputStates& states = device_.States();
    if (recorder_.Recording()) recorder_.InputRead(states);
    return states;
  }
  void SetActive(bool active) override { device_.SetActive(active); }
  void DeviceAdded(int deviceIndex) override { device_.DeviceAdded(deviceIndex); }
  void DeviceRemoved(int instanceId) override { device_.DeviceRemoved(instanceId); }
  int PadId() const override { return device_.PadId(); }
  TPadStick PadStick() const override { return device_.PadStick(); }
  void AddMappingsFrom(const std::string& path) override { device_.AddMappingsFrom(path); }

 private:
  InputDevice& device_;
  TRaceRecorder& recorder_;
};
