// The sprite engine's passes, headless on SDL's software renderer: a whole menu-like frame,
// and the move and collision passes over a crowded engine.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/picture_list.h"
#include "platform/sprite_engine.h"

namespace {

// The final 0 leaves any value already set in the environment untouched.
void Headless() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
}

// Drifts down and tests itself against everything, as a road object does.
class Drifter : public TImageSprite {
 public:
  Drifter(TSpriteEngine& engine, double x, double y) : TImageSprite(engine) {
    X = x;
    Y = y;
    Width = 40;
    Height = 60;
  }
  void Move(int moveCount) override {
    TImageSprite::Move(moveCount);
    Y += 3;
    // Wraps to just above the top, so the sprite stays in play and the count of sprites never
    // changes.
    if (Y > 600) Y = -60;
    // Every move also runs this sprite's collision test, so each MoveAll pass measures collision
    // work as well.
    CheckCollisions();
  }
  void Collide(TSprite&) override { ++hits; }
  long hits = 0;
};

struct Scene {
  // The comma expression runs Headless before Display is built; display, pictures and engine are
  // then constructed in their declaration order, which the initializer list relies on.
  Scene() : display((Headless(), "bench")), pictures(display), engine(display, pictures) {
    // A relative path, so the benchmark must run from a folder holding Data/.
    pictures.LoadFromFile("Data/GraphicsMenu.dxg");
  }
  Display display;
  TPictureList pictures;
  TSpriteEngine engine;
};

void BM_MenuFrame(benchmark::State& state) {
  Scene scene;
  const char* items[] = {"Start Game_n", "Options_n", "High Score_n", "Help_n", "Visit Web Site_n", "Exit_n"};
  for (int i = 0; i < 20; ++i) {
    auto* s = scene.engine.Spawn<TImageSprite>();
    s->SetImage(items[i % 6]);
    // Six rows 70 apart starting at y 118, with a new column 260 further left after every six
    // items; for example, i = 7 gives x 254, y 188.
    s->X = 514 - (i / 6) * 260;
    s->Y = 118 + (i % 6) * 70;
  }
  auto* back = scene.engine.Spawn<TBackgroundSprite>();
  back->Image = &scene.pictures.Find("menu");
  back->SetMapSize(1, 1);
  back->Tile = true;
  Canvas& canvas = scene.display.GetCanvas();
  // Each iteration is one whole frame: move, drop dead sprites, draw, ten lines of text, flip.
  for (auto _ : state) {
    scene.engine.MoveAll(16);
    scene.engine.RemoveDead();
    scene.engine.DrawAll();
    canvas.Font = {"Arial", 18, clBlack};
    for (int line = 0; line < 10; ++line) canvas.TextOut(40, 130 + line * 30, "Line of menu text " + std::to_string(line));
    scene.display.Flip();
  }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

void BM_MoveAndCollide200(benchmark::State& state) {
  Scene scene;
  // The multipliers spread the starting points; for example, i = 21 gives (777 % 760, 1113 % 600)
  // = (17, 513).
  for (int i = 0; i < 200; ++i) scene.engine.Spawn<Drifter>((i * 37) % 760, (i * 53) % 600);
  for (auto _ : state) scene.engine.MoveAll(1);
  state.counters["sprites"] = 200;
}
BENCHMARK(BM_MoveAndCollide200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
