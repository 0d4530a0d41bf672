#include "platform/event_loop.h"

#include <SDL.h>

#include <algorithm>
#include <exception>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/timers.h"

namespace {

TShiftState ShiftOf(Uint16 mod) {
  TShiftState s = 0;
  if (mod & KMOD_SHIFT) s |= ssShift;
  if (mod & KMOD_ALT) s |= ssAlt;
  if (mod & KMOD_CTRL) s |= ssCtrl;
  return s;
}

TPadButton PadButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return TPadButton::South;
    case SDL_CONTROLLER_BUTTON_START:
      return TPadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
      return TPadButton::Back;
    case SDL_CONTROLLER_BUTTON_Y:
      return TPadButton::North;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return TPadButton::RightShoulder;
    default:
      return TPadButton::Other;
  }
}

}  // namespace

void KeepWindowAnswering() {
  SDL_PumpEvents();
  // Keys, text, the mouse, stick and button moves, touches and gestures are dropped; a
  // device plugged in or out meanwhile is still seen by the loop afterwards.
  SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
  SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBUTTONUP);
  SDL_FlushEvents(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERBUTTONUP);
  SDL_FlushEvents(SDL_FINGERDOWN, SDL_MULTIGESTURE);
}

EventLoop::EventLoop(Display& display, Clock& clock, TFrameTimer& frameTimer,
                     std::vector<TTimer*> timers, EventSink& sink, InputDevice* input)
    : display_(display),
      clock_(clock),
      frameTimer_(frameTimer),
      timers_(std::move(timers)),
      sink_(sink),
      input_(input),
      pad_(sink) {
  // The close button asks the game; only the game ends the loop.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  warpsSeen_ = display_.Warps().Count;
  // The system pointer follows the pad's moves, so the pointer's picture is where the
  // game's pointer is.
  pad_.OnPointerMoved = [this](int x, int y) {
    echo_ = display_.MoveSystemPointer(x, y);
    echoPending_ = true;
  };
}

TMouseButton EventLoop::MouseButton(int sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return TMouseButton::mbLeft;
    case SDL_BUTTON_RIGHT: return TMouseButton::mbRight;
    default: return TMouseButton::mbMiddle;  // the middle and the side buttons
  }
}

uint16_t EventLoop::VirtualKey(int sym, bool numLock) {
  if (!numLock) {
    switch (sym) {
      case SDLK_KP_0:
        return vk::Insert;
      case SDLK_KP_1:
        return vk::End;
      case SDLK_KP_2:
        return vk::Down;
      case SDLK_KP_3:
        return vk::Next;
      case SDLK_KP_4:
        return vk::Left;
      case SDLK_KP_5:
        return 0;
      case SDLK_KP_6:
        return vk::Right;
      case SDLK_KP_7:
        return vk::Home;
      case SDLK_KP_8:
        return vk::Up;
      case SDLK_KP_9:
        return vk::Prior;
      case SDLK_KP_PERIOD:
        return vk::Delete;
      default:
        break;
    }
  }
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<uint16_t>('A' + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<uint16_t>('0' + (sym - SDLK_0));
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
    return static_cast<uint16_t>(vk::Numpad0 + 1 + (sym - SDLK_KP_1));
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<uint16_t>(vk::F1 + (sym - SDLK_F1));
  switch (sym) {
    case SDLK_BACKSPACE:
      return vk::Back;
    case SDLK_TAB:
      return vk::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return vk::Return;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return vk::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return vk::Control;
    case SDLK_LALT:
    case SDLK_RALT:
      return vk::Menu;
    case SDLK_PAUSE:
      return vk::Pause;
    case SDLK_CAPSLOCK:
      return vk::Capital;
    case SDLK_ESCAPE:
      return vk::Escape;
    case SDLK_SPACE:
      return vk::Space;
    case SDLK_PAGEUP:
      return vk::Prior;
    case SDLK_PAGEDOWN:
      return vk::Next;
    case SDLK_END:
      return vk::End;
    case SDLK_HOME:
      return vk::Home;
    case SDLK_LEFT:
      return vk::Left;
    case SDLK_UP:
      return vk::Up;
    case SDLK_RIGHT:
      return vk::Right;
    case SDLK_DOWN:
      return vk::Down;
    case SDLK_INSERT:
      return vk::Insert;
    case SDLK_DELETE:
      return vk::Delete;
    case SDLK_KP_0:
      return vk::Numpad0;
    case SDLK_KP_MULTIPLY:
      return vk::Multiply;
    case SDLK_KP_PLUS:
      return vk::Add;
    case SDLK_KP_MINUS:
      return vk::Subtract;
    case SDLK_KP_PERIOD:
      return vk::Decimal;
    case SDLK_KP_DIVIDE:
      return vk::Divide;
    case SDLK_NUMLOCKCLEAR:
      return vk::NumLock;
    case SDLK_SCROLLLOCK:
      return vk::Scroll;
    case SDLK_SEMICOLON:
      return vk::OemSemicolon;
    case SDLK_EQUALS:
      return vk::OemPlus;
    case SDLK_COMMA:
      return vk::OemComma;
    case SDLK_MINUS:
      return vk::OemMinus;
    case SDLK_PERIOD:
      return vk::OemPeriod;
    case SDLK_SLASH:
      return vk::OemSlash;
    case SDLK_BACKQUOTE:
      return vk::OemTilde;
    case SDLK_LEFTBRACKET:
      return vk::OemOpenBracket;
    case SDLK_BACKSLASH:
      return vk::OemBackslash;
    case SDLK_RIGHTBRACKET:
      return vk::OemCloseBracket;
    case SDLK_QUOTE:
      return vk::OemQuote;
    default:
      return 0;
  }
}

void EventLoop::WindowFocus(bool gained) {
  // The loop starts out active, but the first activation is still reported: it is what
  // replaces the caption the window was created with.
  if (gained == active_ && activationReported_) return;
  active_ = gained;
  if (!gained) pad_.Release();
  activationReported_ = true;
  sink_.ActivationChanged(gained);
}

int EventLoop::WaitBudget() const {
  clock_.Update();
  uint32_t now = clock_.NowMs();
  long wait = 100;  // wake up now and then even when nothing is scheduled
  if (active_) {
    long tick = frameTimer_.MsUntilDue(now);
    if (tick >= 0) wait = std::min(wait, tick);
    if (input_) {
      long pad = pad_.MsUntilDue(now, sink_.PadRole(), input_->PadStick());
      if (pad >= 0) wait = std::min(wait, pad);
    }
  }
  for (const TTimer* t : timers_) {
    long due = t->MsUntilDue(now);
    if (due >= 0) wait = std::min(wait, due);
  }
  return static_cast<int>(wait);
}

void EventLoop::HandleEvents(int waitMs) {
  SDL_Event e;
  bool have = waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) : SDL_PollEvent(&e);
  while (have && !terminated_) {
    clock_.Update();
    try {
      HandleEvent(e);
    } catch (const std::exception& error) {
      sink_.ShowError(error.what());
    }
    have = SDL_PollEvent(&e);
  }
}

void EventLoop::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:  // a signal from outside, such as Ctrl+C in a terminal
      terminated_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          sink_.CloseRequested();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          WindowFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          WindowFocus(false);
          break;
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_RESTORED:
          display_.WindowResized();
          display_.Invalidate();
          sink_.Resized();
          break;
        // The window's picture was lost or uncovered: a still screen is shown again.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          display_.Invalidate();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN: {
      uint16_t key = VirtualKey(e.key.keysym.sym, e.key.keysym.mod & KMOD_NUM);
      if (key) sink_.KeyDown(key, ShiftOf(e.key.keysym.mod));
      break;
    }
    case SDL_KEYUP: {
      uint16_t key = VirtualKey(e.key.keysym.sym, e.key.keysym.mod & KMOD_NUM);
      if (key) sink_.KeyUp(key);
      break;
    }
    case SDL_MOUSEMOTION: {
      if (echoPending_ && e.motion.x == echo_.X && e.motion.y == echo_.Y) {
        echoPending_ = false;
        break;
      }
      echoPending_ = false;
      int x, y;
      display_.WindowToSurface(e.motion.x, e.motion.y, x, y);
      pad_.PointerMoved(x, y);
      sink_.MouseMove(ShiftOf(SDL_GetModState()), x, y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN: {
      int x, y;
      display_.WindowToSurface(e.button.x, e.button.y, x, y);
      sink_.MouseDown(MouseButton(e.button.button), ShiftOf(SDL_GetModState()), x, y);
      break;
    }
    default:
      HandlePadEvent(e);
      break;
  }
}

void EventLoop::HandlePadEvent(const SDL_Event& e) {
  if (!input_) return;
  switch (e.type) {
    // Plugging: every device is announced as a joystick (a game controller also as a
    // controller, which adds nothing here).
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED: {
      int before = input_->PadId();
      if (e.type == SDL_JOYDEVICEADDED)
        input_->DeviceAdded(e.jdevice.which);
      else
        input_->DeviceRemoved(e.jdevice.which);
      // Whatever the pad in use held is let go when it goes or another takes over.
      if (input_->PadId() != before) pad_.Release();
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Only the controller in use counts, and only while the window is active.
      if (!active_ || e.cbutton.which != input_->PadId()) break;
      if (e.type == SDL_CONTROLLERBUTTONDOWN)
        pad_.ButtonDown(PadButtonOf(e.cbutton.button), sink_.PadRole(), clock_.NowMs());
      else
        pad_.ButtonUp(PadButtonOf(e.cbutton.button));
      break;
    default:
      break;
  }
}

void EventLoop::StepPad() {
  if (!input_) return;
  // Where the game put the system pointer itself, the pad's pointer goes on from there.
  const Display::TWarps& warps = display_.Warps();
  if (warps.Count != warpsSeen_) {
    warpsSeen_ = warps.Count;
    pad_.PointerMoved(warps.X, warps.Y);
  }
  if (active_)
    pad_.Step(clock_.NowMs(), sink_.PadRole(), input_->PadStick());
  else
    pad_.Release();
}

void EventLoop::FireTimers() {
  for (TTimer* t : timers_) {
    if (terminated_) return;
    clock_.Update();
    try {
      t->FireIfDue(clock_.NowMs());
    } catch (const std::exception& error) {
      sink_.ShowError(error.what());
    }
  }
}

void EventLoop::Run() {
  terminated_ = false;
  while (!terminated_) Pass(WaitBudget());
}

void EventLoop::Pass(int waitMs) {
  HandleEvents(waitMs);
  if (terminated_) return;
  clock_.Update();
  try {
    StepPad();
  } catch (const std::exception& error) {
    sink_.ShowError(error.what());
  }
  if (terminated_) return;
  FireTimers();
  if (terminated_ || !active_) return;
  clock_.Update();
  int lag = frameTimer_.TakeTick(clock_.NowMs());
  if (lag > 0) {
    try {
      sink_.FrameTick(lag);
    } catch (const std::exception& error) {
      sink_.ShowError(error.what());
    }
  }
}
