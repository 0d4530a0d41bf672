#pragma once
// The picture list: a named set of pictures loaded from a manifest (one line per picture:
// name, PNG file relative to the manifest's folder, pattern width, height and count; the
// patterns of a picture lie left to right in its PNG). Pictures are found by exact name.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"

class Display;
struct SDL_Texture;

// A part of a pattern drawn by itself: a copy where all its pixels are opaque, a blend
// where some are not. The fully transparent rest of the pattern is not drawn at all.
struct TPatternPart {
  TRect Rect;  // within the pattern
  bool Opaque = false;
};
using TPatternParts = std::vector<TPatternPart>;

class TPictureItem {
 public:
  TPictureItem(std::string name, Display& display, SDL_Texture* texture, int patternWidth,
               int patternHeight, int patternCount, std::vector<TPatternParts> parts = {});
  ~TPictureItem();
  TPictureItem(const TPictureItem&) = delete;
  TPictureItem& operator=(const TPictureItem&) = delete;

  const std::string& Name() const { return name_; }
  int PatternWidth() const { return patternWidth_; }
  int PatternHeight() const { return patternHeight_; }
  int PatternCount() const { return patternCount_; }
  // Draws one pattern stretched to the destination rectangle; a pattern outside the
  // picture's range wraps into it.
  void Draw(Display& display, int pattern, const TRect& dest) const;
  // The parts each pattern is drawn in when it is not stretched; none for a picture drawn
  // whole.
  const std::vector<TPatternParts>& Parts() const { return parts_; }

 private:
  std::string name_;
  Display& display_;
  SDL_Texture* texture_;
  int patternWidth_, patternHeight_, patternCount_;
  std::vector<TPatternParts> parts_;
};

class TPictureList {
 public:
  explicit TPictureList(Display& display) : display_(display) {}

  // Whether pictures with transparent pixels are drawn in parts (see TPatternPart); off,
  // every pattern is blended whole, which draws the same pixels more slowly.
  bool DrawInParts = true;

  // Replaces the list with the pictures of a manifest. A missing or broken manifest, or a
  // picture file that is not there, raises GameError and leaves the previous pictures in
  // place. The previous pictures are freed before the new ones are decoded, so a picture
  // file that cannot be decoded raises GameError with the list left empty.
  //
  // With `first` named, only those pictures are decoded now and the rest are left for
  // LoadPending: a window can show its first screen sooner. Asking for any picture the
  // list has not decoded yet (or for the names or the count) decodes the rest at once.
  void LoadFromFile(const std::string& manifestPath, const std::vector<std::string>& first = {});
  // Starts decoding the named pictures of a manifest on a thread of their own, for the
  // next LoadFromFile to find ready (the start's pictures, decoded while SDL's video
  // starts). Reports nothing: what cannot be read is read again, and reported, by
  // LoadFromFile.
  static void Prefetch(const std::string& manifestPath, const std::vector<std::string>& names);
  // Decodes the pictures a LoadFromFile left for later, if any.
  void LoadPending() const;
  bool Pending() const { return !pending_.empty(); }
  // Raises GameError "Image '<name>' not found in the picture list '<file>'" for a name the
  // list does not hold: the error names the file a player would have to repair. A manifest
  // with no pictures is broken.
  const TPictureItem& Find(const std::string& name) const;
  const TPictureItem* TryFind(const std::string& name) const;
  std::vector<std::string> Names() const;
  size_t Count() const {
    LoadPending();
    return items_.size();
  }
  const std::string& LoadedFrom() const { return loadedFrom_; }

 private:
  // One line of a manifest.
  struct TEntry {
    std::string Name, File, Where;
    int Width = 0, Height = 0, Count = 0;
  };
  static std::vector<TEntry> ReadManifest(const std::string& manifestPath);
  std::unique_ptr<TPictureItem> Decode(const TEntry& entry) const;

  Display& display_;
  // Filled as pictures are decoded, which a const look-up may finish.
  mutable std::map<std::string, std::unique_ptr<TPictureItem>> items_;
  mutable std::vector<TEntry> pending_;
  std::string loadedFrom_;
};
