#pragma once
// Text on the back buffer, in the face a font name resolves to (through fontconfig: "Arial"
// becomes the metric-compatible Liberation Sans), sized in points at 96 DPI. Rendered
// lines are cached, so writing the same HUD text every frame costs a texture copy.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/geometry.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

struct TFontSpec {
  std::string Name = "Arial";
  int Size = 10;  // points
  TColor Color = clBlack;
};

class Canvas {
 public:
  explicit Canvas(SDL_Renderer* renderer);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  TFontSpec Font;
  // A clear brush draws glyphs only; otherwise the text's box is filled with BrushColor.
  bool BrushClear = true;
  TColor BrushColor = clWhite;

  // Writes a line with its top-left corner at (x, y).
  void TextOut(int x, int y, const std::string& text);
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);

  // The file a font name resolves to; empty when nothing matches.
  static std::string ResolveFontFile(const std::string& name);

 private:
  struct CachedLine {
    SDL_Texture* texture;
    int width, height;
    std::list<std::string>::iterator age;
  };
  _TTF_Font* OpenFont();
  const CachedLine* Render(const std::string& text);

  SDL_Renderer* renderer_;
  std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
  std::map<std::string, std::string> fontFiles_;
  std::unordered_map<std::string, CachedLine> lines_;
  std::list<std::string> ages_;  // most recently used first
};
