// Every test program runs headless, however it is started: SDL's dummy video and audio
// drivers and its software renderer, unless the environment already chose otherwise.
#include <cstdlib>

namespace {
const bool kHeadless = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  return true;
}();
}  // namespace
