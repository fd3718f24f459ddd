// Whether a window manager looks after the program's window. Without one
// (a bare X server, as in a kiosk or a test display) nobody acts on a request
// for full screen or honours the smallest size, so the window does both
// itself.
#pragma once

#include <SDL.h>

// True when the window's system has a manager: always on systems other than
// X11 (a Wayland compositor is its own manager), on X11 when the root window
// names a supporting window manager.
bool windowManagerPresent(SDL_Window* window);
