// Turns the window's events into the program's input: the BIOS-like keyboard
// buffer, the mouse driver's state changes, close requests (handed to
// platform::requestClose) and the need to show the screen again.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <deque>

#include "platform/mouse_changes.h"
#include "platform/sdl/window_display.h"

struct WindowInput {
    std::deque<unsigned char> keys;  // key bytes, oldest first
    bool mouseInstalled = true;
    MouseChanges mouse;
    bool repaintNeeded = false;  // the window lost what it showed
};

// Handles one event. Alt+Enter and F11 switch `display` between window and
// full screen instead of reaching the keyboard buffer.
void handleWindowEvent(WindowInput& input, WindowDisplay& display, const SDL_Event& event);

// Handles every event that has arrived, without waiting.
void handlePendingEvents(WindowInput& input, WindowDisplay& display);

// Takes in what the window system has sent but handles only the events about
// the window itself; input stays queued for the next reader.
void handleWindowOnlyEvents(WindowInput& input, WindowDisplay& display);
