#pragma once
// Text on the back buffer, in the face a font name resolves to (through fontconfig: "Arial"
// becomes the metric-compatible Liberation Sans), sized in points at 96 DPI. Rendered
// lines are cached, so writing the same HUD text every frame costs a texture copy.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/geometry.h"

class Display;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct _TTF_Font;

// A rim drawn around every glyph, so a text reads over any picture: a thin dark outline
// for light texts, a wider light halo for dark ones.
struct TTextEdge {
  int Width = 0;  // pixels around each glyph; 0 draws no rim
  TColor Color = clBlack;
  bool operator==(const TTextEdge&) const = default;
};

struct TFontSpec {
  TFontSpec() = default;
  TFontSpec(std::string name, int size, TColor color, TTextEdge edge = {})
      : Name(std::move(name)), Size(size), Color(color), Edge(edge) {}

  std::string Name = "Arial";
  int Size = 10;  // points
  TColor Color = clBlack;
  TTextEdge Edge;
};

class Canvas {
 public:
  explicit Canvas(Display& display);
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
  _TTF_Font* OpenFont(int outline = 0);
  const CachedLine* Render(const std::string& text);
  SDL_Surface* WithEdge(SDL_Surface* glyphs, const std::string& text);

  Display& display_;
  SDL_Renderer* renderer_;
  std::map<std::tuple<std::string, int, int>, _TTF_Font*> fonts_;  // name, size, outline
  std::map<std::string, std::string> fontFiles_;
  std::unordered_map<std::string, CachedLine> lines_;
  // Widths measured before, by font name, size and text: the HUD centres the same texts
  // frame after frame.
  std::unordered_map<std::string, int> widths_;
  std::list<std::string> ages_;  // most recently used first
};
