#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/picture_list.h"
#include "platform/sprite_engine.h"

namespace {

// A sprite that records what it hits and can act on each hit.
class Probe : public TImageSprite {
 public:
  Probe(TSpriteEngine& engine, std::string name, double x, double y, int w, int h)
      : TImageSprite(engine), name(std::move(name)) {
    X = x;
    Y = y;
    Width = w;
    Height = h;
  }
  void Collide(TSprite& other) override {
    hits.push_back(static_cast<Probe&>(other).name);
    if (onHit) onHit(other);
  }
  void Move(int moveCount) override {
    TImageSprite::Move(moveCount);
    ++moves;
    if (onMove) onMove();
  }
  std::string name;
  std::vector<std::string> hits;
  int moves = 0;
  std::function<void(TSprite&)> onHit;
  std::function<void()> onMove;
};

class Special : public Probe {
 public:
  using Probe::Probe;
};

class SpriteEngineTest : public ::testing::Test {
 protected:
  Display display{"test"};
  TPictureList pictures{display};
  TSpriteEngine engine{display, pictures};

  Probe* Add(const std::string& name, double x, double y, int w = 10, int h = 10) {
    return engine.Spawn<Probe>(name, x, y, w, h);
  }
};

TEST_F(SpriteEngineTest, RectanglesMustOverlapNotTouchAndPositionsTruncateTowardZero) {
  struct Case {
    double x, y;
    bool hit;
  } cases[] = {
      {10, 0, false},     // shares the right edge
      {9.99, 0, true},    // truncates to 9: one column shared
      {0, 10, false},     // shares the bottom edge
      {-9.5, 0, true},    // truncates toward zero to -9: one column shared
      {-10, -10, false},  // touches a corner only
      {5, 5, true},
  };
  for (const Case& c : cases) {
    engine.Clear();
    Probe* caller = Add("caller", 0, 0);
    Add("other", c.x, c.y);
    caller->CheckCollisions();
    EXPECT_EQ(caller->hits.size(), c.hit ? 1u : 0u) << "other at " << c.x << "," << c.y;
  }
}

TEST_F(SpriteEngineTest, OnlyTheCallerReactsAndDeadSpritesAreHitUntilRemoved) {
  Probe* caller = Add("caller", 0, 0);
  Probe* dead = Add("dead", 2, 2);
  Probe* hidden = Add("uncollidable", 3, 3);
  hidden->Collidable = false;
  dead->Kill();
  dead->Kill();  // harmless
  caller->CheckCollisions();
  EXPECT_EQ(caller->hits, std::vector<std::string>{"dead"});
  EXPECT_TRUE(dead->hits.empty());

  // A dead caller starts no pass of its own.
  dead->CheckCollisions();
  EXPECT_TRUE(dead->hits.empty());

  engine.RemoveDead();
  caller->hits.clear();
  caller->CheckCollisions();
  EXPECT_TRUE(caller->hits.empty());
  EXPECT_EQ(engine.Count(), 2);
}

TEST_F(SpriteEngineTest, PassGoesOnAfterTheCallerDiesAndSkipsSpritesItCreates) {
  Probe* caller = Add("caller", 0, 0);
  Add("a", 1, 1);
  Add("b", 2, 2);
  caller->onHit = [&](TSprite&) {
    caller->Kill();
    if (engine.Count() < 4) Add("new", 0, 0);
  };
  caller->CheckCollisions();
  EXPECT_EQ(caller->hits, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SpriteEngineTest, MoveAllRunsInCreationOrderAndNewSpritesWaitForTheNextPass) {
  std::vector<std::string> order;
  Probe* first = Add("first", 0, 0);
  Probe* second = Add("second", 0, 0);
  Probe* created = nullptr;
  first->onMove = [&] {
    order.push_back("first");
    first->Kill();  // still moved on later passes until removed
    if (!created) created = Add("created", 0, 0);
  };
  second->onMove = [&] { order.push_back("second"); };
  engine.MoveAll(1);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(created->moves, 0);
  engine.MoveAll(1);
  EXPECT_EQ(created->moves, 1);
  EXPECT_EQ(first->moves, 2);
}

TEST_F(SpriteEngineTest, NewSpriteAndSetZGoBeforeEqualZ) {
  Probe* a = Add("a", 0, 0);
  Probe* b = Add("b", 0, 0);  // same Z 0, added later: drawn first (beneath)
  Probe* c = Add("c", 0, 0);
  c->SetZ(5);
  Probe* d = Add("d", 0, 0);
  d->SetZ(5);  // moves before c
  a->SetZ(0);  // unchanged Z: stays where it is
  std::vector<std::string> drawn;
  for (TSprite* s : engine.DrawOrder()) drawn.push_back(static_cast<Probe*>(s)->name);
  EXPECT_EQ(drawn, (std::vector<std::string>{"b", "a", "d", "c"}));
  (void)b;
}

TEST_F(SpriteEngineTest, BaseAnimationStepHoldsWrapsOrResets) {
  struct Case {
    int count;
    bool loop;
    double frame, speed;
    int moveCount;
    double wantFrame, wantSpeed;
  } cases[] = {
      {4, true, 3.5, 0.5, 2, 0.5, 0.5},     // wraps past the end
      {4, true, 0.2, -0.5, 1, 3.7, -0.5},   // wraps below zero
      {4, false, 3.5, 0.5, 1, 3.0, 0.0},    // held on the last pattern
      {4, false, 0.2, -0.5, 1, 0.0, 0.0},   // held at zero
      {0, false, 2.0, 0.0, 1, 0.0, 0.0},    // no patterns: back to zero every step
      {0, true, 2.0, 1.0, 1, 0.0, 1.0},     // no patterns, looping: zero
      {6, false, 0.0, 0.2, 16, 3.2, 0.2},   // move count scales the step
  };
  for (const Case& c : cases) {
    Probe* p = Add("p", 0, 0);
    p->FrameCount = c.count;
    p->FrameLoop = c.loop;
    p->Frame = c.frame;
    p->FrameSpeed = c.speed;
    p->TImageSprite::Move(c.moveCount);
    EXPECT_NEAR(p->Frame, c.wantFrame, 1e-9) << c.count << " " << c.loop << " " << c.frame;
    EXPECT_DOUBLE_EQ(p->FrameSpeed, c.wantSpeed);
  }
}

TEST_F(SpriteEngineTest, ClassTestsIncludeSubclassesAndClearDuringAPassIsSafe) {
  Add("plain", 0, 0);
  engine.Spawn<Special>("special", 0, 0, 1, 1);
  EXPECT_EQ(engine.CountOf<Special>(), 1);
  EXPECT_EQ(engine.CountOf<Probe>(), 2);
  engine.KillAll<Special>();
  EXPECT_EQ(engine.CountOf<Probe>(), 1);

  // A handler that clears the screen in the middle of a pass ends the pass safely.
  Probe* clearer = Add("clearer", 0, 0);
  int movedAfter = 0;
  clearer->onMove = [&] { engine.Clear(); };
  Probe* after = Add("after", 0, 0);
  after->onMove = [&] { ++movedAfter; };
  engine.MoveAll(1);
  EXPECT_EQ(engine.Count(), 0);
  EXPECT_EQ(movedAfter, 0);
}

TEST_F(SpriteEngineTest, DrawPassSkipsHiddenAndOffSurfaceSprites) {
  // Sprites without pictures draw nothing; what matters here is which ones are asked to.
  struct Counting : TSprite {
    Counting(TSpriteEngine& e, double x, double y) : TSprite(e) {
      X = x;
      Y = y;
      Width = Height = 10;
    }
    void Draw(Display&) override { ++draws; }
    int draws = 0;
  };
  auto* on = engine.Spawn<Counting>(395, 295);
  auto* above = engine.Spawn<Counting>(0, -10);   // touches the top edge only
  auto* edge = engine.Spawn<Counting>(795, -9);   // one row on the surface
  auto* hidden = engine.Spawn<Counting>(0, 0);
  hidden->Visible = false;
  engine.DrawAll();
  EXPECT_EQ(on->draws, 1);
  EXPECT_EQ(above->draws, 0);
  EXPECT_EQ(edge->draws, 1);
  EXPECT_EQ(hidden->draws, 0);
}

}  // namespace
