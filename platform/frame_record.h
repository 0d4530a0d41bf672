#pragma once
// The drawing calls of a frame, remembered so that a frame which draws exactly what the
// frame before it drew, call for call, is neither drawn nor shown again: a still menu then
// costs its logic alone. Only a frame that starts by covering the whole surface can be
// skipped, since only its picture owes nothing to what lay there before.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/geometry.h"

struct TDrawCall {
  enum class TKind : uint8_t { Clear, Fill, Copy };
  TKind Kind = TKind::Clear;
  bool Blend = false;  // a copy blended by its alpha; otherwise its pixels replace
  const void* Texture = nullptr;
  TRect Source, Dest;
  TColor Color = 0;
  bool operator==(const TDrawCall&) const = default;
};

class TFrameRecord {
 public:
  TFrameRecord(std::function<void(const TDrawCall&)> execute, TRect surface)
      : execute_(std::move(execute)), surface_(surface) {}

  // Takes one call: drawn at once, or held back while this frame repeats the last one.
  void Draw(const TDrawCall& call);
  // Draws the calls held back, so the target shows every call of this frame so far.
  void CatchUp();
  // Ends the frame: false when it repeated the last frame call for call and nothing was
  // drawn (the target still shows that picture), true when it has to be shown.
  bool EndFrame();
  // The next frame is drawn in full: a texture is going (its address may come back for
  // another picture), or the target lost its picture. Calls held back are drawn first.
  void Forget();
  // Whether calls are held back now (tests and reading pixels mid-frame).
  bool Holding() const { return holding_ && matched_ > 0; }

 private:
  bool Covers(const TDrawCall& call) const;
  void StartFrame();

  std::function<void(const TDrawCall&)> execute_;
  TRect surface_;
  std::vector<TDrawCall> last_, now_;
  size_t matched_ = 0;
  bool holding_ = false;  // this frame has repeated the last one so far
  bool forgotten_ = false;
};
