/*
 * Sprites register with the engine in their constructor and unregister in their destructor. The
 * engine keeps two lists of the same sprites: a creation-order list for moving and collision
 * tests, and a Z-sorted list for drawing. Spawned sprites are owned through owned_. MoveAll and
 * CheckCollisions are passes: each raises passDepth_, remembers generation_, stops iterating if
 * Clear bumps the generation, and finishes with EndPass. Sprites freed by RemoveDead or Clear
 * while a pass runs wait in graveyard_ until the outermost pass ends, so an object still on the
 * call stack is not destroyed under it.
 */
#include "platform/sprite_engine.h"

#include <algorithm>
#include <cmath>

#include "platform/display.h"
#include "platform/picture_list.h"

// ---- TSprite ----

TSprite::TSprite(TSpriteEngine& engine) : Engine(engine) { engine.Register(this); }

TSprite::~TSprite() {
  // RemoveDead and Clear already unlink a sprite and set registered_ to false, so its destructor
  // then leaves the engine's lists alone.
  if (registered_) Engine.Unregister(this);
}

void TSprite::Collide(TSprite&) {}
void TSprite::Move(int) {}
void TSprite::Draw(Display&) {}

// Only TBackgroundSprite sets surfaceBounds_, and BoundsRect calls this only when that flag is
// set, so the cast always meets a background sprite.
TRect TSprite::SurfaceBounds() const { return static_cast<const TBackgroundSprite*>(this)->MapBounds(); }

void TSprite::Kill() { dead_ = true; }

void TSprite::CheckCollisions() {
  if (dead_ || !Collidable) return;
  TSpriteEngine& engine = Engine;
  // If a Collide reaction calls Clear, generation_ changes and the loop stops, because list_ has
  // been emptied and count would run past it.
  uint32_t generation = engine.generation_;
  ++engine.passDepth_;
  // Sprites created by a reaction during the pass are not tested in it.
  size_t count = engine.list_.size();
  TRect mine = BoundsRect();
  for (size_t i = 0; i < count && engine.generation_ == generation; ++i) {
    TSprite* other = engine.list_[i];
    // Collidable is rechecked on every step because a reaction may have switched this sprite off.
    if (other == this || !other->Collidable || !Collidable) continue;
    if (mine.Overlaps(other->BoundsRect())) {
      Collide(*other);
      mine = BoundsRect();  // a reaction may have moved the caller
    }
  }
  engine.EndPass();
}

void TSprite::SetZ(int z) {
  if (z == z_) return;
  if (registered_) Engine.EraseDrawn(this);
  z_ = z;
  if (registered_) Engine.InsertDrawn(this);
}

// ---- TImageSprite ----

void TImageSprite::Move(int moveCount) {
  // Scaling by moveCount advances the animation by as many steps as the lagging frame missed.
  Frame += FrameSpeed * moveCount;
  if (FrameLoop) {
    if (FrameCount <= 0) {
      Frame = 0;
    } else {
      // Example: FrameCount 4 and Frame 5.5 give 1.5. Frame -0.5 gives fmod -0.5, which is then
      // raised to 3.5.
      Frame = std::fmod(Frame, static_cast<double>(FrameCount));
      if (Frame < 0) Frame += FrameCount;
    }
  } else {
    // Held on the last pattern; a sprite without patterns falls back to pattern 0.
    if (Frame >= FrameCount) {
      // Example: FrameCount 4 and Frame 4.2 settle at 3 and the animation stops. With FrameCount
      // 0, Frame becomes -1, and the next test lifts it to 0.
      Frame = FrameCount - 1;
      FrameSpeed = 0;
    }
    if (Frame < 0) {
      Frame = 0;
      FrameSpeed = 0;
    }
  }
}

void TImageSprite::Draw(Display& display) {
  if (!Image) return;
  Image->Draw(display, static_cast<int>(Frame), BoundsRect());
}

void TImageSprite::SetImage(const std::string& name) {
  // Image points into the picture list and is not owned by the sprite.
  Image = &Engine.Pictures().Find(name);
  Width = Image->PatternWidth();
  Height = Image->PatternHeight();
}

// ---- TBackgroundSprite ----

void TBackgroundSprite::SetMapSize(int width, int height) {
  // Negative sizes become 0. Both grids are reset to pattern 0 and not colliding.
  mapWidth_ = std::max(width, 0);
  mapHeight_ = std::max(height, 0);
  patterns_.assign(static_cast<size_t>(mapWidth_) * mapHeight_, 0);
  collides_.assign(patterns_.size(), false);
}

void TBackgroundSprite::SetCell(int x, int y, int pattern, bool collides) {
  // Cells outside the map are ignored without error.
  if (x < 0 || y < 0 || x >= mapWidth_ || y >= mapHeight_) return;
  patterns_[static_cast<size_t>(y) * mapWidth_ + x] = pattern;
  collides_[static_cast<size_t>(y) * mapWidth_ + x] = collides;
}

int TBackgroundSprite::CellPattern(int x, int y) const {
  if (mapWidth_ == 0 || mapHeight_ == 0) return 0;
  // Coordinates wrap in both directions. Example: with width 10, x = -3 gives -3 % 10 = -3 and
  // then 7, and x = 23 gives 3.
  x %= mapWidth_;
  y %= mapHeight_;
  if (x < 0) x += mapWidth_;
  if (y < 0) y += mapHeight_;
  return patterns_[static_cast<size_t>(y) * mapWidth_ + x];
}

TRect TBackgroundSprite::MapBounds() const {
  if (Tile) return Engine.SurfaceRect();
  // Truncation toward zero matches BoundsRect.
  int left = static_cast<int>(std::trunc(X)), top = static_cast<int>(std::trunc(Y));
  int w = Image ? Image->PatternWidth() * mapWidth_ : 0;
  int h = Image ? Image->PatternHeight() * mapHeight_ : 0;
  return TRect{left, top, left + w, top + h};
}

void TBackgroundSprite::Draw(Display& display) {
  if (!Image || mapWidth_ == 0 || mapHeight_ == 0) return;
  int pw = Image->PatternWidth(), ph = Image->PatternHeight();
  int ox = static_cast<int>(std::trunc(X)), oy = static_cast<int>(std::trunc(Y));
  TRect surface = Engine.SurfaceRect();
  if (!Tile) {
    for (int cy = 0; cy < mapHeight_; ++cy)
      for (int cx = 0; cx < mapWidth_; ++cx) {
        TRect cell{ox + cx * pw, oy + cy * ph, ox + (cx + 1) * pw, oy + (cy + 1) * ph};
        // Cells off the surface are not drawn, but every cell of the map is still visited.
        if (cell.Overlaps(surface)) Image->Draw(display, CellPattern(cx, cy), cell);
      }
    return;
  }
  // The first tile column and row that reach the surface's top-left corner.
  int firstX = ox % pw, firstY = oy % ph;
  if (firstX > 0) firstX -= pw;
  if (firstY > 0) firstY -= ph;
  for (int y = firstY; y < surface.Bottom; y += ph) {
    // Floor division maps the screen position back to a map cell, so rows above the origin get
    // negative cells that CellPattern wraps. Example: ph 32 and y - oy = -5 give 0 - 1 = -1.
    int cy = (y - oy) / ph - ((y - oy) % ph < 0 ? 1 : 0);
    for (int x = firstX; x < surface.Right; x += pw) {
      int cx = (x - ox) / pw - ((x - ox) % pw < 0 ? 1 : 0);
      Image->Draw(display, CellPattern(cx, cy), TRect{x, y, x + pw, y + ph});
    }
  }
}

// ---- TSpriteEngine ----

TSpriteEngine::TSpriteEngine(Display& display, TPictureList& pictures)
    : display_(display), pictures_(pictures) {}

TSpriteEngine::~TSpriteEngine() {
  // With passDepth_ at 0, Clear destroys the owned sprites at once instead of moving them to
  // graveyard_.
  passDepth_ = 0;
  Clear();
}

TRect TSpriteEngine::SurfaceRect() const {
  return TRect{0, 0, Display::SurfaceWidth, Display::SurfaceHeight};
}

void TSpriteEngine::Register(TSprite* sprite) {
  sprite->registered_ = true;
  // Serials start at 1 and are never reused within this engine.
  sprite->serial_ = ++lastSerial_;
  list_.push_back(sprite);
  InsertDrawn(sprite);
}

void TSpriteEngine::Unregister(TSprite* sprite) {
  sprite->registered_ = false;
  list_.erase(std::find(list_.begin(), list_.end(), sprite));
  EraseDrawn(sprite);
}

void TSpriteEngine::Adopt(std::unique_ptr<TSprite> sprite) {
  TSprite* raw = sprite.get();
  // Keyed by the raw pointer, which RemoveDead and Clear look up.
  owned_[raw] = std::move(sprite);
}

void TSpriteEngine::InsertDrawn(TSprite* sprite) {
  // Before every sprite of equal Z: lower_bound finds the first of them.
  auto at = std::lower_bound(drawList_.begin(), drawList_.end(), sprite->z_,
                             [](const TSprite* s, int z) { return s->z_ < z; });
  drawList_.insert(at, sprite);
}

void TSpriteEngine::EraseDrawn(TSprite* sprite) {
  auto at = std::find(drawList_.begin(), drawList_.end(), sprite);
  if (at != drawList_.end()) drawList_.erase(at);
}

void TSpriteEngine::MoveAll(int moveCount) {
  uint32_t generation = generation_;
  ++passDepth_;
  size_t count = list_.size();
  // count is taken before the loop, so sprites registered during it are first moved on the next
  // pass.
  for (size_t i = 0; i < count && generation_ == generation; ++i) list_[i]->Move(moveCount);
  EndPass();
}

void TSpriteEngine::DrawAll() {
  TRect surface = SurfaceRect();
  // Hidden sprites and sprites entirely off the surface are skipped. The rest are drawn in
  // ascending Z.
  for (TSprite* s : drawList_)
    if (s->Visible && s->BoundsRect().Overlaps(surface)) s->Draw(display_);
}

void TSpriteEngine::RemoveDead() {
  std::vector<TSprite*> dead;
  for (TSprite* s : list_)
    if (s->dead_) dead.push_back(s);
  if (dead.empty()) return;
  auto isDead = [](const TSprite* s) { return s->dead_; };
  // Dead sprites leave both lists before any is freed, so neither list holds a pointer to a
  // destroyed sprite.
  list_.erase(std::remove_if(list_.begin(), list_.end(), isDead), list_.end());
  drawList_.erase(std::remove_if(drawList_.begin(), drawList_.end(), isDead), drawList_.end());
  for (TSprite* s : dead) {
    s->registered_ = false;
    auto owner = owned_.find(s);
    // Sprites not created through Spawn are only unlinked here; their owner frees them.
    if (owner == owned_.end()) continue;
    // During a pass the object moves to graveyard_. Outside a pass, erasing the map entry destroys
    // it at once.
    if (passDepth_ > 0) graveyard_.push_back(std::move(owner->second));
    owned_.erase(owner);
  }
}

void TSpriteEngine::Clear() {
  ++generation_;
  // Cleared flags stop the destructors below from searching the emptied lists.
  for (TSprite* s : list_) s->registered_ = false;
  list_.clear();
  drawList_.clear();
  if (passDepth_ > 0) {
    // A handler cleared the screen in the middle of a pass: keep the objects alive until
    // the pass has unwound, since one of them may still be running.
    for (auto& [raw, owner] : owned_) graveyard_.push_back(std::move(owner));
  }
  owned_.clear();
}

void TSpriteEngine::EndPass() {
  // Only the outermost pass empties the graveyard. A CheckCollisions nested in MoveAll returns to
  // depth 1 and keeps it.
  if (--passDepth_ == 0) graveyard_.clear();
}
