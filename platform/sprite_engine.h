#pragma once
// The sprite engine: it owns every sprite of the current screen, moves them in creation
// order, lets a sprite test itself against the others, removes killed sprites in one sweep
// and draws by ascending Z.
//
// Rules the game relies on:
// - A sprite created during MoveAll is first moved on the next pass; a sprite killed during
//   a pass is still moved, still drawn and still found by collision tests until RemoveDead.
// - CheckCollisions compares whole-pixel rectangles (X and Y truncated toward zero); the
//   rectangles must overlap, touching edges do not count. Only the caller's Collide runs.
// - A new sprite, and one whose Z changes through SetZ, goes before every sprite of equal Z
//   in the draw list, so among equal Z the later one is drawn beneath.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/geometry.h"

class Display;
class TPictureList;
class TPictureItem;
class TSpriteEngine;

class TSprite {
 public:
  explicit TSprite(TSpriteEngine& engine);
  virtual ~TSprite();
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;

  virtual void Collide(TSprite& other);
  virtual void Move(int moveCount);
  virtual void Draw(Display& display);
  // The rectangle used by collision tests and by the draw pass's on-surface test: whole
  // pixels, X and Y truncated toward zero.
  TRect BoundsRect() const {
    if (surfaceBounds_) return SurfaceBounds();
    int left = static_cast<int>(X), top = static_cast<int>(Y);
    return TRect{left, top, left + Width, top + Height};
  }

  // Marks the sprite dead; the engine frees it at the next RemoveDead. A second Kill does
  // nothing.
  void Kill();
  bool Deaded() const { return dead_; }
  // Tests this sprite against every other collidable sprite, calling Collide for each hit.
  void CheckCollisions();
  void SetZ(int z);
  int Z() const { return z_; }
  // A number no other sprite of this engine has had: it names a sprite safely even after
  // the sprite is gone (1 for the first sprite, counting up).
  uint64_t Serial() const { return serial_; }

  TSpriteEngine& Engine;
  double X = 0, Y = 0;
  int Width = 0, Height = 0;
  bool Visible = true;
  bool Collidable = true;

 private:
  friend class TSpriteEngine;
  friend class TBackgroundSprite;
  // Tiled backgrounds answer with their own rectangle; everything else is plain.
  TRect SurfaceBounds() const;
  bool surfaceBounds_ = false;
  int z_ = 0;
  uint64_t serial_ = 0;
  bool dead_ = false;
  bool registered_ = false;
};

class TImageSprite : public TSprite {
 public:
  using TSprite::TSprite;

  // The base animation step; every image sprite's Move runs it first.
  void Move(int moveCount) override;
  void Draw(Display& display) override;
  // Looks a picture up by name (raising "Image '%s' not found") and takes its pattern size.
  void SetImage(const std::string& name);

  const TPictureItem* Image = nullptr;
  int FrameCount = 0;
  double Frame = 0;
  double FrameSpeed = 0;
  bool FrameLoop = false;
};

// A picture repeated over a map of cells. With Tile on it covers the whole surface,
// shifted by X and Y, and its collision rectangle is the surface.
class TBackgroundSprite : public TSprite {
 public:
  explicit TBackgroundSprite(TSpriteEngine& engine) : TSprite(engine) { surfaceBounds_ = true; }

  void SetMapSize(int width, int height);
  int MapWidth() const { return mapWidth_; }
  int MapHeight() const { return mapHeight_; }
  void SetCell(int x, int y, int pattern, bool collides);
  int CellPattern(int x, int y) const;

  void Draw(Display& display) override;
  // With Tile on, the surface; otherwise the cells of the map from X, Y.
  TRect MapBounds() const;

  const TPictureItem* Image = nullptr;
  bool Tile = false;

 private:
  int mapWidth_ = 0, mapHeight_ = 0;
  std::vector<int> patterns_;
  std::vector<bool> collides_;
};

class TSpriteEngine {
 public:
  TSpriteEngine(Display& display, TPictureList& pictures);
  ~TSpriteEngine();
  TSpriteEngine(const TSpriteEngine&) = delete;
  TSpriteEngine& operator=(const TSpriteEngine&) = delete;

  // Creates a sprite owned by the engine; the pointer is valid until the sprite is removed.
  template <class T, class... Args>
  T* Spawn(Args&&... args) {
    auto sprite = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T* raw = sprite.get();
    Adopt(std::move(sprite));
    return raw;
  }

  void MoveAll(int moveCount);
  void DrawAll();
  void RemoveDead();
  // Frees every sprite at once. During a pass the objects live on until it ends.
  void Clear();

  template <class T>
  void KillAll() {
    for (TSprite* s : list_)
      if (dynamic_cast<T*>(s)) s->Kill();
  }
  template <class T>
  int CountOf(bool includeDead = false) const {
    int n = 0;
    for (TSprite* s : list_)
      if (dynamic_cast<T*>(s) && (includeDead || !s->Deaded())) ++n;
    return n;
  }
  template <class T>
  T* First() const {
    for (TSprite* s : list_)
      if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
  }

  int Count() const { return static_cast<int>(list_.size()); }
  TSprite* Items(int i) const { return list_[i]; }
  const std::vector<TSprite*>& DrawOrder() const { return drawList_; }

  Display& GetDisplay() { return display_; }
  TPictureList& Pictures() { return pictures_; }
  // The surface the sprites live on.
  TRect SurfaceRect() const;

 private:
  friend class TSprite;
  void Register(TSprite* sprite);
  void Unregister(TSprite* sprite);
  void Adopt(std::unique_ptr<TSprite> sprite);
  void InsertDrawn(TSprite* sprite);
  void EraseDrawn(TSprite* sprite);
  void EndPass();

  Display& display_;
  TPictureList& pictures_;
  std::vector<TSprite*> list_;      // creation order
  std::vector<TSprite*> drawList_;  // ascending Z
  std::unordered_map<TSprite*, std::unique_ptr<TSprite>> owned_;
  std::vector<std::unique_ptr<TSprite>> graveyard_;  // cleared during a pass
  uint32_t generation_ = 0;
  uint64_t lastSerial_ = 0;
  int passDepth_ = 0;
};
