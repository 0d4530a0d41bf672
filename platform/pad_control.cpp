#include "platform/pad_control.h"

#include <algorithm>
#include <cmath>

#include "platform/display.h"
#include "platform/event_loop.h"

namespace {

// One axis of the stick as a share of full speed: nothing inside the dead zone, then the
// square of the deflection beyond it.
double Response(double axis) {
  double a = std::min(std::abs(axis), 1.0);
  if (a < PadControl::kPointerDeadZone) return 0;
  double d = (a - PadControl::kPointerDeadZone) / (1 - PadControl::kPointerDeadZone);
  return std::copysign(d * d, axis);
}

}  // namespace

void PadControl::ButtonDown(TPadButton button, TPadRole role, uint32_t now) {
  switch (role) {
    case TPadRole::Race:
      if (button == TPadButton::South) {
        fireHeld_ = true;
        nextRepeat_ = now + kRepeatDelayMs;
        sink_.KeyDown(vk::Control, ssCtrl);
      } else if (button == TPadButton::Start) {
        sink_.KeyDown(vk::Letter('P'), 0);
      } else if (button == TPadButton::Back) {
        sink_.KeyDown(vk::Escape, 0);
      }
      break;
    case TPadRole::Confirm:
      if (button == TPadButton::South || button == TPadButton::Start) sink_.KeyDown(vk::Return, 0);
      if (button == TPadButton::North) sink_.KeyDown(vk::Tab, 0);
      break;
    case TPadRole::Viewer:
      if (button == TPadButton::Start) {
        sink_.KeyDown(vk::Letter('P'), 0);
      } else if (button == TPadButton::Back) {
        sink_.KeyDown(vk::Escape, 0);
      } else if (button == TPadButton::RightShoulder) {
        fastHeld_ = true;
        sink_.KeyDown(vk::Letter('F'), 0);
      }
      break;
    case TPadRole::Pointer:
      if (button == TPadButton::South) sink_.MouseDown(TMouseButton::mbLeft, 0, lastX_, lastY_);
      break;
    case TPadRole::None:
      break;
  }
}

void PadControl::ButtonUp(TPadButton button) {
  if (button == TPadButton::South) fireHeld_ = false;
  if (button == TPadButton::RightShoulder) ReleaseFast();
}

void PadControl::ReleaseFast() {
  if (!fastHeld_) return;
  fastHeld_ = false;
  sink_.KeyUp(vk::Letter('F'));
}

void PadControl::Release() {
  fireHeld_ = false;
  moving_ = false;
  ReleaseFast();
}

void PadControl::PointerMoved(int x, int y) {
  x_ = lastX_ = x;
  y_ = lastY_ = y;
}

bool PadControl::Deflected(TPadStick stick) {
  return Response(stick.X) != 0 || Response(stick.Y) != 0;
}

long PadControl::MsUntilDue(uint32_t now, TPadRole role, TPadStick stick) const {
  long due = -1;
  if (fireHeld_ && role == TPadRole::Race)
    due = nextRepeat_ > now ? static_cast<long>(nextRepeat_ - now) : 0;
  if (role == TPadRole::Pointer && Deflected(stick))
    due = due < 0 ? kPointerStepMs : std::min<long>(due, kPointerStepMs);
  return due;
}

void PadControl::Step(uint32_t now, TPadRole role, TPadStick stick) {
  // A held fire button repeats only in the race it was pressed in; a keyboard's repeat
  // would carry on into the exit confirmation or the game-over screen, where it does
  // nothing useful.
  if (fireHeld_ && role != TPadRole::Race) fireHeld_ = false;
  if (fireHeld_ && static_cast<int32_t>(now - nextRepeat_) >= 0) {
    // After a long stall the repeats do not pile up: one now, the next an interval on.
    nextRepeat_ = now + kRepeatIntervalMs;
    sink_.KeyDown(vk::Control, ssCtrl);
  }

  if (role != TPadRole::Pointer || !Deflected(stick)) {
    moving_ = false;
    return;
  }
  MovePointer(now, stick);
}

void PadControl::MovePointer(uint32_t now, TPadStick stick) {
  if (!moving_) {
    // The first step of a push only starts its clock.
    moving_ = true;
    moveStart_ = lastStep_ = now;
    return;
  }
  // A stalled loop does not make the pointer jump across the screen.
  double seconds = std::min<uint32_t>(now - lastStep_, 100) / 1000.0;
  lastStep_ = now;
  double ramp = std::min(1.0, kRampStart + (1 - kRampStart) * (now - moveStart_) / kRampMs);
  double step = kPointerSpeed * ramp * seconds;
  x_ = std::clamp(x_ + Response(stick.X) * step, 0.0, Display::SurfaceWidth - 1.0);
  y_ = std::clamp(y_ + Response(stick.Y) * step, 0.0, Display::SurfaceHeight - 1.0);
  int x = static_cast<int>(std::lround(x_)), y = static_cast<int>(std::lround(y_));
  if (x == lastX_ && y == lastY_) return;
  lastX_ = x;
  lastY_ = y;
  sink_.MouseMove(0, x, y);
  if (OnPointerMoved) OnPointerMoved(x, y);
}
