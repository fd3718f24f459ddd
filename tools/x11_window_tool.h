// The start the window test's X11 tools share: their one argument is a
// window's id (decimal, or hexadecimal with 0x as xwininfo prints it), and
// the display comes from DISPLAY.
#pragma once

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

// Reads the window's id from the command line and opens the display. On
// failure it says why on standard error, sets `status` to the exit status
// the tool ends with (2 for a wrong command line, 1 for no display) and
// returns nullptr; the caller closes a display it gets.
inline Display* openWindowDisplay(int argc, char** argv, Window& window, int& status) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        status = 2;
        return nullptr;
    }
    window = std::strtoul(argv[1], nullptr, 0);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        status = 1;
    }
    return display;
}
