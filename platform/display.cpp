#include "platform/display.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <filesystem>

#include "platform/canvas.h"
#include "platform/game_error.h"
#include "platform/window_identity.h"

struct Display::Cursors {
  SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  SDL_Cursor* hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_Cursor* ibeam = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
  ~Cursors() {
    for (SDL_Cursor* c : {arrow, hand, ibeam})
      if (c) SDL_FreeCursor(c);
  }
};

namespace {

// One row of opaque 0xAARRGGBB pixels into a window of 0x00RRGGBB ones: the alpha byte is
// cleared as SDL's own copy does, four pixels at a time.
void CopyRowDroppingAlpha(const uint32_t* from, uint32_t* to, int count) {
  int x = 0;
#ifdef __SSE2__
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
  for (; x + 8 <= count; x += 8) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x + 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_and_si128(a, rgb));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x + 4), _mm_and_si128(b, rgb));
  }
#endif
  for (; x < count; ++x) to[x] = from[x] & 0x00FFFFFF;
}

bool Contains(const char* text, const char* part) { return text && SDL_strstr(text, part); }

// True when the renderer draws through OpenGL that the CPU rasterises (llvmpipe and its
// kin, as on a machine without a GPU or under Xvfb): its threads cost far more than SDL's
// own software renderer for a picture of this size.
bool OnSoftwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !Contains(info.name, "opengl")) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned kGlRenderer = 0x1F01;
  const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  return Contains(name, "llvmpipe") || Contains(name, "softpipe") || Contains(name, "Software") ||
         Contains(name, "swrast");
}

SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
  // Without this SDL would back the window's surface with an OpenGL renderer again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// SDL's default renderer, accelerated where there is a GPU; SDL's own software renderer
// where the accelerated one would only be emulated, or where the hints ask for it.
// A machine without a kernel graphics device has no GPU to accelerate anything.
bool HasGraphicsDevice() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
    if (entry.path().filename().string().rfind("card", 0) == 0) return true;
  return false;
}

SDL_Renderer* CreateRenderer(SDL_Window* window) {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (Contains(driver, "software") || (!driver && !HasGraphicsDevice()))
    return CreateSoftwareRenderer(window);
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (renderer && OnSoftwareOpenGl(renderer)) {
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  if (!renderer) renderer = CreateSoftwareRenderer(window);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  return renderer;
}

bool VideoDriverChosen() {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  return driver && *driver;
}

// SDL's drivers that open no window anyone can see.
bool Windowless(const char* driver) {
  return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

}  // namespace

Display::Display(const std::string& caption)
    : record_([this](const TDrawCall& call) { Execute(call); },
              TRect{0, 0, SurfaceWidth, SurfaceHeight}) {
  // Where no display can be reached (a text console, a remote shell without forwarding),
  // SDL falls back on its offscreen driver and the game would run unseen for ever.
  ChooseGameWindowClass();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (!VideoDriverChosen()) throw NoDisplayError();
    throw GameError(std::string("Cannot open the display: ") + SDL_GetError());
  }
  if (!VideoDriverChosen() && Windowless(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw NoDisplayError();
  }
  window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             SurfaceWidth, SurfaceHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!window_) throw GameError(std::string("Cannot create the window: ") + SDL_GetError());
  SetGameWindowIcon(window_);
  // Smaller than this the menus' text could no longer be read.
  SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
  renderer_ = CreateRenderer(window_);
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    throw GameError(std::string("Cannot create the renderer: ") + SDL_GetError());
  }
  SDL_RendererInfo info;
  softwareRenderer_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && SDL_strcmp(info.name, "software") == 0;
  direct_ = DirectOutputFits();
  if (!direct_ && !CreateBackBuffer()) {
    std::string error = SDL_GetError();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    throw GameError("Cannot create the back buffer: " + error);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  canvas_ = std::make_unique<Canvas>(*this);
  cursors_ = std::make_unique<Cursors>();
}

bool Display::CreateBackBuffer() {
  if (backBuffer_) return true;
  // An opaque back buffer in the usual format of a window's surface: on the software
  // renderer the flip is then a plain copy instead of a conversion of every pixel.
  backBuffer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                  SurfaceWidth, SurfaceHeight);
  if (!backBuffer_) return false;
  SDL_SetRenderTarget(renderer_, backBuffer_);
  return true;
}

Display::~Display() {
  canvas_.reset();
  cursors_.reset();
  if (backBuffer_) SDL_DestroyTexture(backBuffer_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void Display::Initialize() {
  if (OnInitializing) OnInitializing();
  if (FullScreenOption != fullScreenNow_) {
    // The picture goes into the back buffer before the window changes size under it.
    if (direct_) {
      record_.CatchUp();
      std::vector<uint32_t> pixels(SurfaceWidth * SurfaceHeight);
      // The surface's own rectangle: the window may already have been sized larger.
      const SDL_Rect surface{0, 0, SurfaceWidth, SurfaceHeight};
      SDL_RenderReadPixels(renderer_, &surface, SDL_PIXELFORMAT_RGB888, pixels.data(),
                           SurfaceWidth * 4);
      if (!CreateBackBuffer())
        throw GameError(std::string("Cannot create the back buffer: ") + SDL_GetError());
      SDL_UpdateTexture(backBuffer_, nullptr, pixels.data(), SurfaceWidth * 4);
      direct_ = false;
    }
    record_.Forget();
    Uint32 flags = FullScreenOption ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    if (SDL_SetWindowFullscreen(window_, flags) != 0)
      throw GameError(std::string("Cannot set the display mode: ") + SDL_GetError());
    fullScreenNow_ = FullScreenOption;
  }
  initialized_ = true;
  if (OnInitialize) OnInitialize();
}

void Display::Finalize() {
  if (!initialized_) return;
  initialized_ = false;
  if (OnFinalize) OnFinalize();
}

bool Display::FullScreen() const { return fullScreenNow_; }

void Display::RememberPlacement() {
  SDL_GetWindowPosition(window_, &savedX_, &savedY_);
  // A maximised window reports the maximised size: its own is the last one it had before.
  savedWidth_ = normalWidth_;
  savedHeight_ = normalHeight_;
  placementSaved_ = true;
}

void Display::RestorePlacement() {
  if (!placementSaved_) return;
  SDL_SetWindowSize(window_, savedWidth_, savedHeight_);
  SDL_SetWindowPosition(window_, savedX_, savedY_);
  normalWidth_ = savedWidth_;
  normalHeight_ = savedHeight_;
}

void Display::WindowResized() {
  if (fullScreenNow_ || WindowState() != TWindowState::wsNormal) return;
  SDL_GetWindowSize(window_, &normalWidth_, &normalHeight_);
}

Display::TWindowSize Display::WindowSize() const {
  TWindowSize size;
  SDL_GetWindowSize(window_, &size.Width, &size.Height);
  return size;
}

void Display::SetWindowSize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
  WindowResized();
}

TWindowState Display::WindowState() const {
  Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & SDL_WINDOW_MINIMIZED) return TWindowState::wsMinimized;
  if (flags & SDL_WINDOW_MAXIMIZED) return TWindowState::wsMaximized;
  return TWindowState::wsNormal;
}

void Display::SetWindowStateNormal() {
  if (WindowState() != TWindowState::wsNormal) SDL_RestoreWindow(window_);
  if (!fullScreenNow_) SDL_SetWindowBordered(window_, SDL_TRUE);
}

void Display::Show() {
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
}

void Display::SetCaption(const std::string& caption) { SDL_SetWindowTitle(window_, caption.c_str()); }
std::string Display::Caption() const { return SDL_GetWindowTitle(window_); }

void Display::SetCursor(TCursorShape shape) {
  cursor_ = shape;
  SDL_Cursor* c = nullptr;
  switch (shape) {
    case TCursorShape::crNone: SDL_ShowCursor(SDL_DISABLE); return;
    case TCursorShape::crArrow: c = cursors_->arrow; break;
    case TCursorShape::crHandPoint: c = cursors_->hand; break;
    case TCursorShape::crIBeam: c = cursors_->ibeam; break;
  }
  if (c) SDL_SetCursor(c);
  SDL_ShowCursor(SDL_ENABLE);
}

Display::TWindowSize Display::OutputSize() const {
  // The window's pixels (more than its points on a high-DPI screen). Not the renderer's
  // output size: while the back buffer is its target, which is always but in the flip, SDL
  // reports the back buffer's size there, and the pointer would be mapped as if the window
  // were 800 x 600.
  TWindowSize size{SurfaceWidth, SurfaceHeight};
  SDL_GetWindowSizeInPixels(window_, &size.Width, &size.Height);
  return size;
}

TRect Display::Letterbox() const {
  const TWindowSize output = OutputSize();
  const int w = output.Width, h = output.Height;
  // Integer arithmetic keeps the picture's aspect; the rest of the window stays black.
  int dw = w, dh = w * SurfaceHeight / SurfaceWidth;
  if (dh > h) {
    dh = h;
    dw = h * SurfaceWidth / SurfaceHeight;
  }
  int x = (w - dw) / 2, y = (h - dh) / 2;
  return TRect{x, y, x + dw, y + dh};
}

void Display::WindowToSurface(int wx, int wy, int& sx, int& sy) const {
  // Window coordinates are in points; the renderer may have more pixels (high DPI).
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const int ow = OutputSize().Width, oh = OutputSize().Height;
  double px = static_cast<double>(wx) * ow / std::max(ww, 1);
  double py = static_cast<double>(wy) * oh / std::max(wh, 1);
  TRect box = Letterbox();
  sx = static_cast<int>((px - box.Left) * SurfaceWidth / std::max(box.Width(), 1));
  sy = static_cast<int>((py - box.Top) * SurfaceHeight / std::max(box.Height(), 1));
}

void Display::WarpPointer(int x, int y) {
  warps_ = TWarps{warps_.Count + 1, x, y};
  MoveSystemPointer(x, y);
}

Display::TWindowPoint Display::MoveSystemPointer(int x, int y) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const int ow = OutputSize().Width, oh = OutputSize().Height;
  TRect box = Letterbox();
  // The middle of the surface pixel, so that the window point maps back onto that pixel
  // whatever the scale.
  double px = box.Left + (x + 0.5) * box.Width() / SurfaceWidth;
  double py = box.Top + (y + 0.5) * box.Height() / SurfaceHeight;
  TWindowPoint point{static_cast<int>(px * ww / std::max(ow, 1)),
                     static_cast<int>(py * wh / std::max(oh, 1))};
  SDL_WarpMouseInWindow(window_, point.X, point.Y);
  return point;
}

void Display::Fill(TColor color) {
  TDrawCall call;
  call.Kind = TDrawCall::TKind::Clear;
  call.Color = color;
  record_.Draw(call);
}

void Display::FillRect(const TRect& rect, TColor color) {
  TDrawCall call;
  call.Kind = TDrawCall::TKind::Fill;
  call.Dest = rect;
  call.Color = color;
  record_.Draw(call);
}

void Display::Copy(SDL_Texture* texture, const TRect& source, const TRect& dest) {
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(texture, &mode);
  TDrawCall call;
  call.Kind = TDrawCall::TKind::Copy;
  call.Blend = mode != SDL_BLENDMODE_NONE;
  call.Texture = texture;
  call.Source = source;
  call.Dest = dest;
  record_.Draw(call);
}

void Display::CopyOpaque(SDL_Texture* texture, const TRect& source, const TRect& dest) {
  TDrawCall call;
  call.Kind = TDrawCall::TKind::Copy;
  call.Texture = texture;
  call.Source = source;
  call.Dest = dest;
  record_.Draw(call);
}

void Display::Execute(const TDrawCall& call) {
  const TColor c = call.Color;
  SDL_Rect d{call.Dest.Left, call.Dest.Top, call.Dest.Width(), call.Dest.Height()};
  switch (call.Kind) {
    case TDrawCall::TKind::Clear:
      SDL_SetRenderDrawColor(renderer_, c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF, 255);
      SDL_RenderClear(renderer_);
      break;
    case TDrawCall::TKind::Fill:
      SDL_SetRenderDrawColor(renderer_, c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF, 255);
      SDL_RenderFillRect(renderer_, &d);
      break;
    case TDrawCall::TKind::Copy: {
      auto* texture = static_cast<SDL_Texture*>(const_cast<void*>(call.Texture));
      SDL_Rect s{call.Source.Left, call.Source.Top, call.Source.Width(), call.Source.Height()};
      SDL_BlendMode mode = SDL_BLENDMODE_NONE;
      SDL_GetTextureBlendMode(texture, &mode);
      if ((!call.Blend || mode == SDL_BLENDMODE_NONE) && CopyIntoWindow(texture, s, d)) break;
      const bool switched = !call.Blend && mode != SDL_BLENDMODE_NONE;
      if (switched) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(renderer_, texture, &s, &d);
      if (switched) SDL_SetTextureBlendMode(texture, mode);
      break;
    }
  }
}

bool Display::CopyIntoWindow(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& dest) {
  if (!direct_) return false;
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
      access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888)
    return false;
  if (source.w != dest.w || source.h != dest.h || source.x < 0 || source.y < 0 ||
      source.x + source.w > w || source.y + source.h > h)
    return false;
  SDL_Surface* window = SDL_GetWindowSurface(window_);
  if (!window || window->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(window))
    return false;
  // The part inside the window.
  const int left = std::max(dest.x, 0), top = std::max(dest.y, 0);
  const int right = std::min(dest.x + dest.w, window->w);
  const int bottom = std::min(dest.y + dest.h, window->h);
  if (left >= right || top >= bottom) return true;
  void* pixels = nullptr;
  int pitch = 0;
  // On the software renderer a streaming texture's lock hands out its own pixels.
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  // What the renderer still holds is drawn first, under this picture.
  SDL_RenderFlush(renderer_);
  const int width = right - left;
  for (int y = top; y < bottom; ++y) {
    const auto* from =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                          static_cast<size_t>(source.y + y - dest.y) * pitch) +
        (source.x + left - dest.x);
    auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(window->pixels) +
                                           static_cast<size_t>(y) * window->pitch) +
               left;
    CopyRowDroppingAlpha(from, to, width);
  }
  SDL_UnlockTexture(texture);
  return true;
}

void Display::ForgetTexture(SDL_Texture*) {
  record_.Forget();
}

void Display::Invalidate() {
  record_.Forget();
}

Canvas& Display::GetCanvas() { return *canvas_; }

bool Display::DirectOutputFits() const {
  if (!softwareRenderer_ || fullScreenNow_) return false;
  // The window's own size: the renderer's would be the back buffer's while that is the
  // target, and a sized window would then be drawn into unscaled.
  const TWindowSize output = OutputSize();
  return output.Width == SurfaceWidth && output.Height == SurfaceHeight &&
         SDL_GetWindowPixelFormat(window_) == SDL_PIXELFORMAT_RGB888;
}

void Display::ChooseTarget() {
  const bool direct = DirectOutputFits();
  if (direct == direct_) return;
  // The picture just shown is in the window and in the back buffer alike when going
  // direct, and the back buffer is given up; going back, the window (no longer as it was)
  // is not read: every screen covers the surface in its next frame.
  if (direct) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(backBuffer_);
    backBuffer_ = nullptr;
  } else if (!CreateBackBuffer()) {
    return;  // drawing on in the window, which shows the picture's top-left part
  }
  direct_ = direct;
  record_.Forget();
}

void Display::Flip() {
  if (record_.EndFrame()) {
    if (!direct_) {
      SDL_SetRenderTarget(renderer_, nullptr);
      TRect box = Letterbox();
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(renderer_, &w, &h);
      // The bars beside a letterboxed picture are black; a picture covering the whole
      // window leaves nothing to clear.
      if (box.Left > 0 || box.Top > 0 || box.Width() < w || box.Height() < h) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
      }
      SDL_Rect dest{box.Left, box.Top, box.Width(), box.Height()};
      SDL_RenderCopy(renderer_, backBuffer_, nullptr, &dest);
    }
    SDL_RenderPresent(renderer_);
    ++presents_;
    if (!direct_) SDL_SetRenderTarget(renderer_, backBuffer_);
  }
  ChooseTarget();
}

std::vector<uint32_t> Display::ReadPixels() const {
  // Calls held back mid-frame are drawn first: the pixels are the frame's so far.
  if (record_.Holding()) record_.CatchUp();
  std::vector<uint32_t> pixels(SurfaceWidth * SurfaceHeight);
  // The surface's own rectangle: drawing straight into a window that has just been sized
  // larger, the target holds more pixels than the buffer.
  const SDL_Rect surface{0, 0, SurfaceWidth, SurfaceHeight};
  SDL_RenderReadPixels(renderer_, &surface, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                       SurfaceWidth * 4);
  // Blended places may keep alpha below 255 on the software renderer: compare colour only.
  for (auto& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

bool Display::SavePng(const std::string& path) const {
  std::vector<uint32_t> pixels = ReadPixels();
  for (auto& p : pixels) p |= 0xFF000000u;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), SurfaceWidth, SurfaceHeight, 32, SurfaceWidth * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}
