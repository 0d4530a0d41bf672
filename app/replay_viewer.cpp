#include "app/replay_viewer.h"

#include <algorithm>

#include "app/main_form.h"
#include "app/replay_player.h"
#include "platform/canvas.h"
#include "platform/keys.h"

namespace {

// The caption sits on the left roadside below the police lamp, where it hides nothing of
// the road or the dashboard; the state of the controls is written under it.
constexpr int kCaptionX = 6, kCaptionY = 92, kStateY = 118, kCaptionSize = 20, kStateSize = 16;
constexpr TColor kCaptionColor = 0xFF5A3C;
constexpr TTextEdge kCaptionEdge{2, clBlack};

}  // namespace

TReplayViewer::TReplayViewer(TMainForm& form, TReplayDriver& driver, uint32_t now)
    : form_(form), driver_(driver), lastFrame_(now), replayTime_(driver.NextTime()) {
  form_.FlipFrames = false;
}

void TReplayViewer::KeyDown(uint16_t key) {
  if (key == vk::Escape) left_ = true;
  if (key == vk::Letter('P')) {
    paused_ = !paused_;
    pauseShown_ = false;
  }
  if (key == vk::Letter('F')) fast_ = true;
}

void TReplayViewer::KeyUp(uint16_t key) {
  if (key == vk::Letter('F')) fast_ = false;
}

void TReplayViewer::Frame(uint32_t now) {
  const uint32_t elapsed = std::min(now - lastFrame_, kLongestFrameMs);
  lastFrame_ = now;
  const uint32_t stepsBefore = driver_.StepsPlayed();
  if (!paused_ && !driver_.Done()) {
    replayTime_ += elapsed * (fast_ ? kFastFactor : 1);
    // Records are played in order up to the replay's time; a pause reads none.
    while (!driver_.Done() && static_cast<int32_t>(driver_.NextTime() - replayTime_) <= 0)
      driver_.PlayNext();
  }
  if (driver_.StepsPlayed() != stepsBefore) {
    DrawCaption();
    pauseShown_ = false;
  } else if (paused_ && !pauseShown_) {
    DrawCaption();
    pauseShown_ = true;
  }
  form_.DXDraw.Flip();
  if (driver_.Done() && !endedAt_) endedAt_ = now;
  if (endedAt_ && now - *endedAt_ >= kLingerMs) left_ = true;
}

void TReplayViewer::DrawCaption() {
  Canvas& canvas = form_.DXDraw.GetCanvas();
  canvas.BrushClear = true;
  canvas.Font = TFontSpec{form_.TextFontName, kCaptionSize, kCaptionColor, kCaptionEdge};
  canvas.TextOut(kCaptionX, kCaptionY, "REPLAY");
  const char* state = paused_ ? "PAUSED" : fast_ ? "x4" : nullptr;
  if (!state) return;
  canvas.Font = TFontSpec{form_.TextFontName, kStateSize, clSilver, kCaptionEdge};
  canvas.TextOut(kCaptionX, kStateY, state);
}
