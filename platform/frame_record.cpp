#include "platform/frame_record.h"

bool TFrameRecord::Covers(const TDrawCall& call) const {
  if (call.Kind == TDrawCall::TKind::Clear) return true;
  if (call.Kind == TDrawCall::TKind::Copy && call.Blend) return false;
  return call.Dest.Contains(surface_);
}

void TFrameRecord::Draw(const TDrawCall& call) {
  now_.push_back(call);
  if (holding_) {
    if (matched_ < last_.size() && last_[matched_] == call) {
      ++matched_;
      return;
    }
    CatchUp();
  }
  execute_(call);
}

void TFrameRecord::CatchUp() {
  if (!holding_) return;
  holding_ = false;
  // The target shows the whole last frame: the calls held back draw this frame's start
  // again from nothing, since the first of them covers the surface.
  for (size_t i = 0; i < matched_; ++i) execute_(now_[i]);
}

bool TFrameRecord::EndFrame() {
  const bool repeated = holding_ && matched_ == last_.size();
  if (!repeated) CatchUp();
  if (forgotten_)
    last_.clear();
  else
    last_.swap(now_);
  StartFrame();
  return !repeated;
}

void TFrameRecord::Forget() {
  CatchUp();
  last_.clear();
  // Calls of this frame may name the texture that goes: this frame is not remembered
  // either. Between frames there are none.
  forgotten_ = forgotten_ || !now_.empty();
}

void TFrameRecord::StartFrame() {
  now_.clear();
  matched_ = 0;
  forgotten_ = false;
  holding_ = !last_.empty() && Covers(last_.front());
}
