#include "platform/picture_prefetch.h"

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <mutex>
#include <thread>

namespace {

// A PNG file decoded to ARGB8888, the picture list's format; nullptr if it cannot be.
SDL_Surface* DecodeArgbPicture(const std::string& file) {
  SDL_Surface* decoded = IMG_Load(file.c_str());
  if (!decoded) return nullptr;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  return surface;
}

class Prefetch {
 public:
  ~Prefetch() { Drop(); }

  void Start(const std::vector<std::string>& files) {
    std::lock_guard guard(lock_);
    if (worker_.joinable() || files.empty()) return;
    // The PNG loader is set up here, on this thread, so that the two threads never both
    // set it up (a window icon is decoded meanwhile); and SDL reads its blit settings from
    // the environment on its first conversion, made here too, so that the worker never
    // reads the environment while the display sets the window's class in it.
    IMG_Init(IMG_INIT_PNG);
    if (SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGB24)) {
      SDL_FreeSurface(SDL_ConvertSurfaceFormat(dot, SDL_PIXELFORMAT_ARGB8888, 0));
      SDL_FreeSurface(dot);
    }
    worker_ = std::thread([this, files] {
      for (const std::string& file : files) decoded_[file] = DecodeArgbPicture(file);
    });
  }

  SDL_Surface* Take(const std::string& file) {
    std::lock_guard guard(lock_);
    Finish();
    const auto found = decoded_.find(file);
    if (found == decoded_.end()) return nullptr;
    SDL_Surface* surface = found->second;
    decoded_.erase(found);
    return surface;
  }

  void Wait() {
    std::lock_guard guard(lock_);
    Finish();
  }

  void Drop() {
    std::lock_guard guard(lock_);
    Finish();
    for (auto& [file, surface] : decoded_) SDL_FreeSurface(surface);
    decoded_.clear();
  }

 private:
  void Finish() {
    if (worker_.joinable()) worker_.join();
  }

  std::mutex lock_;
  std::thread worker_;
  std::map<std::string, SDL_Surface*> decoded_;  // written by the worker until joined
};

Prefetch& Shared() {
  static Prefetch prefetch;
  return prefetch;
}

}  // namespace

void StartPicturePrefetch(const std::vector<std::string>& files) {
  Shared().Start(files);
}
SDL_Surface* TakePrefetchedPicture(const std::string& file) {
  return Shared().Take(file);
}
void DropPrefetchedPictures() {
  Shared().Drop();
}
void WaitForPrefetchedPictures() {
  Shared().Wait();
}
