#pragma once
// The viewer's controls over a replay played in a window: the race goes on at the pace it
// was recorded at, P pauses and resumes it, F held plays it four times as fast, Escape
// leaves; a "REPLAY" caption lies over the picture. The controls only choose how many
// recorded steps are shown per frame of the window: the race itself is the recorded one.
#include <cstdint>
#include <optional>

class TMainForm;
class TReplayDriver;

class TReplayViewer {
 public:
  static constexpr uint32_t kFastFactor = 4;
  // The race's last picture stays a moment before the viewer is left by itself.
  static constexpr uint32_t kLingerMs = 2000;
  // A stalled window (dragged, or busy loading) does not rush the race to catch up.
  static constexpr uint32_t kLongestFrameMs = 250;

  // `form` plays `driver`'s race and draws it; `now` is the real time the viewer starts at.
  TReplayViewer(TMainForm& form, TReplayDriver& driver, uint32_t now);

  // One frame of the window at real time `now`: the recorded steps now due, then the
  // caption over the picture and the flip.
  void Frame(uint32_t now);
  void KeyDown(uint16_t key);
  void KeyUp(uint16_t key);

  bool Paused() const { return paused_; }
  bool Fast() const { return fast_; }
  // Escape was pressed, or the race has ended and its last picture has been seen.
  bool Left() const { return left_; }

 private:
  void DrawCaption();

  TMainForm& form_;
  TReplayDriver& driver_;
  uint32_t lastFrame_;
  // The replay's own time up to which its records have been played.
  uint32_t replayTime_;
  bool paused_ = false, fast_ = false, left_ = false;
  bool pauseShown_ = false;
  std::optional<uint32_t> endedAt_;
};
