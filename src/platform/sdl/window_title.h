// The window's title as window managers read it. SDL writes the X11 title
// through the C library's locale: in the "C" locale its _NET_WM_NAME is never
// updated and its WM_NAME carries UTF-8 bytes that every reader takes for
// Latin-1. The title is written here instead, the same in every locale.
#pragma once

#include <SDL.h>

#include <string>

// Gives `window` the title `title` (UTF-8). On X11 both names a manager may
// read are set: _NET_WM_NAME as UTF8_STRING holding the title as it is, and
// WM_NAME as STRING (Latin-1, the only text every reader of it knows) holding
// latin1Title(title).
void setWindowTitleEverywhere(SDL_Window* window, const char* title);

// The title in Latin-1: characters Latin-1 has stay as they are, dashes
// become "-" (so "Tavelin — NAME" reads "Tavelin - NAME"), and any other
// character, or a byte that is not UTF-8, becomes "?".
std::string latin1Title(const char* title);
