#include "platform/picture_list.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/display.h"
#include "platform/game_error.h"
#include "platform/pattern_parts.h"
#include "platform/picture_prefetch.h"

TPictureItem::TPictureItem(std::string name, Display& display, SDL_Texture* texture,
                           int patternWidth, int patternHeight, int patternCount,
                           std::vector<TPatternParts> parts)
    : name_(std::move(name)),
      display_(display),
      texture_(texture),
      patternWidth_(patternWidth),
      patternHeight_(patternHeight),
      patternCount_(patternCount),
      parts_(std::move(parts)) {}

TPictureItem::~TPictureItem() {
  if (!texture_) return;
  display_.ForgetTexture(texture_);
  SDL_DestroyTexture(texture_);
}

void TPictureItem::Draw(Display& display, int pattern, const TRect& dest) const {
  if (patternCount_ <= 0) return;
  pattern %= patternCount_;
  if (pattern < 0) pattern += patternCount_;
  const int left = pattern * patternWidth_;
  if (static_cast<size_t>(pattern) < parts_.size() && dest.Width() == patternWidth_ &&
      dest.Height() == patternHeight_) {
    // Pixel for pixel the same as blending the whole pattern: an opaque pixel blended is
    // the pixel itself, and a transparent one leaves the surface as it was.
    for (const TPatternPart& part : parts_[pattern]) {
      const TRect& r = part.Rect;
      TRect source{left + r.Left, r.Top, left + r.Right, r.Bottom};
      TRect to{dest.Left + r.Left, dest.Top + r.Top, dest.Left + r.Right, dest.Top + r.Bottom};
      if (part.Opaque)
        display.CopyOpaque(texture_, source, to);
      else
        display.Copy(texture_, source, to);
    }
    return;
  }
  TRect source{left, 0, left + patternWidth_, patternHeight_};
  display.Copy(texture_, source, dest);
}

namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

// True when every pixel of an ARGB8888 surface is fully opaque: such a picture is copied,
// not blended, which the software renderer does many times faster (the road, for one,
// covers the whole surface every frame).
bool FullyOpaque(SDL_Surface* argb) {
  bool opaque = true;
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<size_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      if ((row[x] >> 24) != 0xFF) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(argb);
  return opaque;
}

int PositiveNumber(const std::string& text, const std::string& where) {
  try {
    size_t used = 0;
    int value = std::stoi(text, &used);
    if (used == text.size() && value > 0 && value <= 8192) return value;
  } catch (const std::exception&) {
  }
  throw GameError("Picture list " + where + ": bad number '" + text + "'");
}

// The heap keeps the pages of freed pictures (a few megabytes each set) unless told to
// give them back.
void ReleaseFreedMemory() {
  malloc_trim(0);
}

}  // namespace

std::vector<TPictureList::TEntry> TPictureList::ReadManifest(const std::string& manifestPath) {
  std::ifstream in(manifestPath);
  if (!in) throw GameError("Cannot read the picture list '" + manifestPath + "'");
  std::string folder;
  if (auto slash = manifestPath.find_last_of('/'); slash != std::string::npos)
    folder = manifestPath.substr(0, slash + 1);

  std::vector<TEntry> entries;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    TEntry entry;
    entry.Where = "'" + manifestPath + "' line " + std::to_string(lineNumber);
    auto fields = SplitTabs(line);
    if (fields.size() != 5) throw GameError("Picture list " + entry.Where + ": expected 5 fields");
    entry.Name = fields[0];
    entry.File = folder + fields[1];
    entry.Width = PositiveNumber(fields[2], entry.Where);
    entry.Height = PositiveNumber(fields[3], entry.Where);
    entry.Count = PositiveNumber(fields[4], entry.Where);
    if (access(entry.File.c_str(), R_OK) != 0)
      throw GameError("Picture list " + entry.Where + ": cannot read the picture '" + entry.File +
                      "'");
    entries.push_back(std::move(entry));
  }
  // A list without a single picture is broken: every screen would fail on its first one.
  if (entries.empty()) throw GameError("The picture list '" + manifestPath + "' holds no pictures");
  return entries;
}

std::unique_ptr<TPictureItem> TPictureList::Decode(const TEntry& entry) const {
  const std::string& where = entry.Where;
  const std::string& file = entry.File;
  const int w = entry.Width, h = entry.Height, count = entry.Count;
  SDL_Surface* surface = TakePrefetchedPicture(file);
  if (!surface) {
    SDL_Surface* decoded = IMG_Load(file.c_str());
    if (!decoded)
      throw GameError("Picture list " + where + ": cannot read the picture '" + file + "'");
    // In the back buffer's own pixel format every copy is a plain copy or blend, with no
    // conversion of each pixel on the way.
    surface = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!surface)
      throw GameError("Picture list " + where + ": cannot read the picture '" + file +
                      "': " + SDL_GetError());
  }
  bool fits = surface->w >= w * count && surface->h >= h;
  const bool opaque = fits && FullyOpaque(surface);
  SDL_Texture* texture = nullptr;
  if (fits && display_.SoftwareRenderer()) {
    // A streaming texture: the display copies it, or its opaque parts, into the window
    // itself.
    texture = SDL_CreateTexture(display_.Renderer(), SDL_PIXELFORMAT_ARGB8888,
                                SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
      SDL_DestroyTexture(texture);
      texture = nullptr;
    }
  } else if (fits) {
    texture = SDL_CreateTextureFromSurface(display_.Renderer(), surface);
  }
  std::vector<TPatternParts> parts;
  if (texture && !opaque && DrawInParts) {
    SDL_LockSurface(surface);
    parts = SplitPatterns(static_cast<const uint32_t*>(surface->pixels), surface->pitch / 4, w, h,
                          count);
    SDL_UnlockSurface(surface);
  }
  SDL_FreeSurface(surface);
  if (!fits)
    throw GameError("Picture list " + where + ": the picture '" + file +
                    "' is smaller than its patterns");
  if (!texture)
    throw GameError("Picture list " + where + ": cannot use the picture '" + file +
                    "': " + SDL_GetError());
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return std::make_unique<TPictureItem>(entry.Name, display_, texture, w, h, count,
                                        std::move(parts));
}

void TPictureList::LoadFromFile(const std::string& manifestPath,
                                const std::vector<std::string>& first) {
  std::vector<TEntry> entries = ReadManifest(manifestPath);
  // The old pictures go before the new ones are decoded: the two sets never share the
  // heap, and what the old set held is given back to the system afterwards.
  items_.clear();
  pending_.clear();
  loadedFrom_ = manifestPath;
  std::vector<TEntry> now;
  for (TEntry& entry : entries) {
    const bool wanted =
        first.empty() || std::find(first.begin(), first.end(), entry.Name) != first.end();
    (wanted ? now : pending_).push_back(std::move(entry));
  }
  try {
    for (const TEntry& entry : now) items_[entry.Name] = Decode(entry);
  } catch (...) {
    items_.clear();
    pending_.clear();
    DropPrefetchedPictures();
    ReleaseFreedMemory();
    throw;
  }
  DropPrefetchedPictures();
  if (pending_.empty()) ReleaseFreedMemory();
}

void TPictureList::Prefetch(const std::string& manifestPath,
                            const std::vector<std::string>& names) {
  std::vector<std::string> files;
  try {
    for (const TEntry& entry : ReadManifest(manifestPath))
      if (std::find(names.begin(), names.end(), entry.Name) != names.end())
        files.push_back(entry.File);
  } catch (const GameError&) {
    return;  // LoadFromFile reads it again and says what is wrong
  }
  StartPicturePrefetch(files);
}

void TPictureList::LoadPending() const {
  if (pending_.empty()) return;
  std::vector<TEntry> entries;
  entries.swap(pending_);
  try {
    for (const TEntry& entry : entries) items_[entry.Name] = Decode(entry);
  } catch (...) {
    items_.clear();
    ReleaseFreedMemory();
    throw;
  }
  ReleaseFreedMemory();
}

const TPictureItem* TPictureList::TryFind(const std::string& name) const {
  auto found = items_.find(name);
  if (found == items_.end() && !pending_.empty()) {
    LoadPending();
    found = items_.find(name);
  }
  return found == items_.end() ? nullptr : found->second.get();
}

const TPictureItem& TPictureList::Find(const std::string& name) const {
  if (const TPictureItem* item = TryFind(name)) return *item;
  if (loadedFrom_.empty())
    throw GameError("Image '" + name + "' not found: no picture list is loaded");
  throw GameError("Image '" + name + "' not found in the picture list '" + loadedFrom_ + "'");
}

std::vector<std::string> TPictureList::Names() const {
  LoadPending();
  std::vector<std::string> names;
  for (const auto& [name, item] : items_) names.push_back(name);
  return names;
}
