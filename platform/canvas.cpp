/*
 * Turns text into textures with SDL_ttf and hands them to the Display as copy calls. Font names go
 * through fontconfig once per name, opened fonts are kept per name, size and outline, and rendered
 * lines are kept by every field that changes their pixels, in a least-recently-used cache whose
 * order lives in ages_. Widths are cached separately and dropped all at once. The display is told
 * of each cached texture before that texture is destroyed.
 */
#include "platform/canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "platform/display.h"
#include "platform/game_error.h"

namespace {
// Past this many lines Render evicts the least recently used one; past this many widths TextWidth
// empties its cache.
constexpr size_t kMaxCachedLines = 512;
constexpr size_t kMaxCachedWidths = 1024;
constexpr int kDpi = 96;

// TColor holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x336699 gives 0x33,
// 0x66, 0x99, always fully opaque.
SDL_Color ToSdl(TColor c) {
  return SDL_Color{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
                   static_cast<Uint8>(c), 255};
}
}  // namespace

Canvas::Canvas(Display& display) : display_(display), renderer_(display.Renderer()) {
  // TTF_Init runs only when SDL_ttf is not already initialised.
  if (!TTF_WasInit() && TTF_Init() != 0) throw GameError(std::string("Text output: ") + TTF_GetError());
}

Canvas::~Canvas() {
  for (auto& [key, line] : lines_) {
    display_.ForgetTexture(line.texture);
    SDL_DestroyTexture(line.texture);
  }
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

// The name is parsed as a fontconfig pattern, the configured and default substitutions are
// applied, and the best match's file is taken. The result is empty when fontconfig cannot
// initialise, the name does not parse, or no match names a file.
std::string Canvas::ResolveFontFile(const std::string& name) {
  std::string file;
  if (!FcInit()) return file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
  if (!pattern) return file;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
      file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

_TTF_Font* Canvas::OpenFont(int outline) {
  // The outlined face used for rims is a separate font from the plain one of the same name and
  // size.
  auto key = std::make_tuple(Font.Name, Font.Size, outline);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second;
  // A failed lookup is stored as an empty file, so later calls throw at once without asking
  // fontconfig again.
  auto file = fontFiles_.find(Font.Name);
  if (file == fontFiles_.end()) file = fontFiles_.emplace(Font.Name, ResolveFontFile(Font.Name)).first;
  if (file->second.empty()) throw GameError("Font '" + Font.Name + "' not found");
  TTF_Font* font = TTF_OpenFontDPI(file->second.c_str(), Font.Size, kDpi, kDpi);
  if (!font) throw GameError("Font '" + Font.Name + "' cannot be opened: " + TTF_GetError());
  TTF_SetFontOutline(font, outline);
  fonts_.emplace(key, font);
  return font;
}

const Canvas::CachedLine* Canvas::Render(const std::string& text) {
  // The key holds every field that changes the pixels, joined by a separator character, with the
  // text last.
  std::string key = Font.Name + '\x1f' + std::to_string(Font.Size) + '\x1f' +
                    std::to_string(Font.Color) + '\x1f' + std::to_string(Font.Edge.Width) + '\x1f' +
                    std::to_string(Font.Edge.Color) + '\x1f' + text;
  auto found = lines_.find(key);
  if (found != lines_.end()) {
    // splice moves the hit to the front in constant time and keeps the stored iterator valid.
    ages_.splice(ages_.begin(), ages_, found->second.age);
    return &found->second;
  }
  // Texts are 8-bit strings: render them as Latin-1.
  SDL_Surface* surface = TTF_RenderText_Blended(OpenFont(), text.c_str(), ToSdl(Font.Color));
  // On failure nothing is cached, so the next call tries again.
  if (!surface) return nullptr;
  if (Font.Edge.Width > 0) surface = WithEdge(surface, text);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  // The size is read before the surface is freed.
  CachedLine line{texture, surface->w, surface->h, {}};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  // ages_.back() is the least recently used line. It is removed before the new one is inserted, so
  // the cache never holds more than 512.
  if (lines_.size() >= kMaxCachedLines) {
    auto oldest = lines_.find(ages_.back());
    display_.ForgetTexture(oldest->second.texture);
    SDL_DestroyTexture(oldest->second.texture);
    lines_.erase(oldest);
    ages_.pop_back();
  }
  ages_.push_front(key);
  // Pointers into an unordered_map stay valid across rehashing, so the returned line lives until
  // it is evicted or the canvas is destroyed.
  line.age = ages_.begin();
  return &lines_.emplace(std::move(key), line).first->second;
}

// The glyphs laid over their rim: the same text in the font's outlined form, in the rim's
// colour, which is wider by the rim on every side. Takes the plain rendering and returns
// the combined one, rendered once and cached like any line.
SDL_Surface* Canvas::WithEdge(SDL_Surface* glyphs, const std::string& text) {
  const int rim = Font.Edge.Width;
  SDL_Surface* edge = TTF_RenderText_Blended(OpenFont(rim), text.c_str(), ToSdl(Font.Edge.Color));
  if (!edge) return glyphs;
  // Blending lets the glyphs' transparent pixels leave the rim beneath them showing.
  SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
  // With a rim of 2, the glyphs land 2 pixels in from the outlined surface's left and top.
  SDL_Rect at{rim, rim, glyphs->w, glyphs->h};
  SDL_BlitSurface(glyphs, nullptr, edge, &at);
  SDL_FreeSurface(glyphs);
  return edge;
}

void Canvas::TextOut(int x, int y, const std::string& text) {
  if (text.empty()) return;
  const CachedLine* line = Render(text);
  if (!line) return;
  // A rimmed line is wider by its rim on each side: its glyphs stay where plain ones would.
  const int rim = Font.Edge.Width;
  // For example, x 100, y 20, rim 2 and a 54 by 20 line give a box from (98, 18) to (152, 38).
  TRect dest{x - rim, y - rim, x - rim + line->width, y - rim + line->height};
  // The box is filled before the copy, so the glyphs are drawn over it.
  if (!BrushClear) display_.FillRect(dest, BrushColor);
  display_.Copy(line->texture, TRect{0, 0, line->width, line->height}, dest);
}

int Canvas::TextWidth(const std::string& text) {
  if (text.empty()) return 0;
  // Colour and rim are left out of the key because the width is measured with the plain,
  // unoutlined font.
  std::string key = Font.Name + '\x1f' + std::to_string(Font.Size) + '\x1f' + text;
  if (auto found = widths_.find(key); found != widths_.end()) return found->second;
  int w = 0, h = 0;
  // If measuring fails, w stays 0 and that 0 is cached.
  TTF_SizeText(OpenFont(), text.c_str(), &w, &h);
  // Texts change often enough (the score, the speed) that old widths are let go in bulk.
  if (widths_.size() >= kMaxCachedWidths) widths_.clear();
  widths_.emplace(std::move(key), w);
  return w;
}

int Canvas::TextHeight(const std::string& text) {
  (void)text;
  // The font's line height does not depend on the text, so an empty text gets the same height,
  // while TextWidth returns 0 for it.
  return TTF_FontHeight(OpenFont());
}
