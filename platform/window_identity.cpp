#include "platform/window_identity.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/window_icon_png.h"

// The build sets it from the application id it installs the desktop file under.
#ifndef AFR_APP_ID
#define AFR_APP_ID "net.example.afr_game.asphalt_feud_riders"
#endif

const char* GameWindowClass() {
  return AFR_APP_ID;
}

void ChooseGameWindowClass() {
  // SDL 2 reads these when its X11 and Wayland drivers start; without them the class would
  // be the program's file name, which no menu entry is named after.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", AFR_APP_ID, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", AFR_APP_ID, 0);
}

bool SetGameWindowIcon(SDL_Window* window) {
  SDL_RWops* bytes = SDL_RWFromConstMem(kWindowIconPng, static_cast<int>(kWindowIconPngSize));
  SDL_Surface* icon = bytes ? IMG_LoadPNG_RW(bytes) : nullptr;
  if (bytes) SDL_RWclose(bytes);
  if (!icon) return false;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
  return true;
}
