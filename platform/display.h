#pragma once
// The window, its 800 x 600 back buffer and the flip: what the game draws on.
// Full screen is the desktop's own full-screen mode with the surface scaled to fit and
// letterboxed; the desktop's display mode is never changed. The window may be sized by the
// player: the surface is scaled and letterboxed to it the same way.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/frame_record.h"
#include "platform/game_error.h"
#include "platform/geometry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

// No video driver with a window could start, and the player named none: only SDL's
// offscreen one would, which shows nothing. Said on standard error, not in a message box.
class NoDisplayError : public GameError {
 public:
  static constexpr const char* kMessage = "No display found: start the game from a desktop session.";
  NoDisplayError() : GameError(kMessage) {}
};

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TCursorShape { crNone, crArrow, crHandPoint, crIBeam };

class Display {
 public:
  static constexpr int SurfaceWidth = 800;
  static constexpr int SurfaceHeight = 600;
  static constexpr int kMinimumWidth = 400, kMinimumHeight = 300;

  // Creates the window (hidden until Show) with its renderer and back buffer. Throws
  // NoDisplayError where only a windowless video driver starts and SDL_VIDEODRIVER is not
  // set (a player or a test that asks for the dummy driver gets it).
  explicit Display(const std::string& caption);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Hooks run before and after each initialisation and at each finalisation.
  std::function<void()> OnInitializing, OnInitialize, OnFinalize;

  // Sets the window or full-screen mode and runs the hooks; Finalize undoes it.
  void Initialize();
  void Finalize();
  bool Initialized() const { return initialized_; }
  // Whether the next Initialize makes the display full screen.
  bool FullScreenOption = false;
  bool FullScreen() const;

  // Placement of the window (position and its last size as a plain window), remembered
  // before full screen and put back after it.
  void RememberPlacement();
  void RestorePlacement();
  // The window's size changed: a plain window's new size is the one full screen returns to.
  void WindowResized();
  // The window's size in points, as the player sees it.
  struct TWindowSize {
    int Width = 0, Height = 0;
  };
  TWindowSize WindowSize() const;
  void SetWindowSize(int width, int height);
  TWindowState WindowState() const;
  void SetWindowStateNormal();

  void Show();
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  void SetCursor(TCursorShape shape);
  TCursorShape Cursor() const { return cursor_; }
  // Moves the pointer to a point of the surface.
  void WarpPointer(int x, int y);
  // How many warps there were and where the last one went (surface pixels).
  struct TWarps {
    int Count = 0, X = 0, Y = 0;
  };
  const TWarps& Warps() const { return warps_; }
  // Moves the system pointer over a point of the surface without counting it as the
  // game's warp; returns the window point it went to.
  struct TWindowPoint {
    int X = 0, Y = 0;
  };
  TWindowPoint MoveSystemPointer(int x, int y);
  // Maps a window point to the surface (also in full screen); false outside the picture.
  void WindowToSurface(int wx, int wy, int& sx, int& sy) const;

  // The frame loop's test: nothing is drawn or moved in a frame where this is false.
  bool CanDraw() const { return initialized_; }

  // Drawing on the back buffer.
  void Fill(TColor color);
  void FillRect(const TRect& rect, TColor color);
  // Copies a part of a texture, blended as the texture's blend mode says.
  void Copy(SDL_Texture* texture, const TRect& source, const TRect& dest);
  // Copies a part of a texture whose pixels there are all opaque: no blending needed.
  void CopyOpaque(SDL_Texture* texture, const TRect& source, const TRect& dest);
  // A texture is about to be destroyed: nothing drawn later may take it for the one it was.
  void ForgetTexture(SDL_Texture* texture);
  // The window lost its picture (uncovered, resized): the next frame is drawn in full.
  void Invalidate();
  Canvas& GetCanvas();
  // Shows the frame: scaled and letterboxed to the window, one present per call, except
  // for a frame that drew exactly what the frame before it drew, which is already shown.
  void Flip();
  // How many frames were shown (tests).
  uint64_t Presents() const { return presents_; }
  // Reads the back buffer as 0xRRGGBB pixels, row by row (tests and screenshots).
  std::vector<uint32_t> ReadPixels() const;
  bool SavePng(const std::string& path) const;

  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Window* Window() const { return window_; }
  // Pictures made as streaming textures on SDL's software renderer have their unblended
  // copies made into the window by the display itself (see CopyIntoWindow).
  bool SoftwareRenderer() const { return softwareRenderer_; }

 private:
  TRect Letterbox() const;
  TWindowSize OutputSize() const;
  void Execute(const TDrawCall& call);
  // Copies a streaming picture unblended and unscaled straight into the window's pixels, as SDL
  // would but several pixels at a time (SDL's own copy that drops the alpha takes one
  // pixel per step: nearly half of a race frame's time). False when it does not apply.
  bool CopyIntoWindow(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& dest);
  // Whether the frame is drawn straight into the window: with SDL's own software renderer
  // on an unscaled 800 x 600 window of the back buffer's pixel format the back buffer
  // would only be copied across unchanged.
  bool DirectOutputFits() const;
  void ChooseTarget();
  // Creates the back buffer (when there is none) and draws on it.
  bool CreateBackBuffer();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* backBuffer_ = nullptr;
  bool softwareRenderer_ = false;
  bool direct_ = false;  // drawing into the window itself, not the back buffer
  uint64_t presents_ = 0;
  mutable TFrameRecord record_;  // reading pixels draws what it held back
  std::unique_ptr<Canvas> canvas_;
  bool initialized_ = false;
  bool fullScreenNow_ = false;
  TCursorShape cursor_ = TCursorShape::crArrow;
  TWarps warps_;
  int savedX_ = 0, savedY_ = 0;
  int normalWidth_ = SurfaceWidth, normalHeight_ = SurfaceHeight;
  int savedWidth_ = SurfaceWidth, savedHeight_ = SurfaceHeight;
  bool placementSaved_ = false;
  struct Cursors;
  std::unique_ptr<Cursors> cursors_;
};
