#pragma once
// How the desktop knows the game's window: its class (WM_CLASS on X11, the application id
// on Wayland) is the desktop file's id, which the menu entry also names as its
// StartupWMClass, so docks and task switchers group the running game with its entry; and
// the window shows the game's own icon.
struct SDL_Window;

// The class every window of the game gets: the desktop file's id.
const char* GameWindowClass();

// Before the video subsystem starts: has the video drivers give the windows the game's
// class. A class the player chose (SDL_VIDEO_X11_WMCLASS, SDL_VIDEO_WAYLAND_WMCLASS) is kept.
void ChooseGameWindowClass();

// Sets the game's icon on the window. False, with the desktop's default icon left in
// place, when the icon built into the program cannot be decoded.
bool SetGameWindowIcon(SDL_Window* window);
