// The window the screen is shown in: opening and closing it, showing the
// framebuffer in it, full screen, and where a screen pixel lies in it.
#pragma once

#include <SDL.h>

#include "platform/picture_layout.h"
#include "platform/platform.h"
#include "platform/program_icon.h"

// The window's title while no draft name is added to it.
constexpr const char* WINDOW_NAME = "Tavelin";

struct WindowDisplay {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // The screen enlarged by a whole number, the step before a linear
    // reduction to a size no whole scale gives; made when first needed.
    SDL_Texture* enlarged = nullptr;
    int enlargement = 0;
    platform::PictureScaling scaling = platform::PictureScaling::AUTOMATIC;
    // What the window shows now, so that an unchanged screen is not shown again.
    platform::FrameBuffer shown;
    bool shownValid = false;
    Uint32 lastPresent = 0;  // SDL_GetTicks of the last look at the framebuffer
    // Full screen made by the window itself where no window manager would
    // make it, and the window's place and size to go back to.
    bool ownFullScreen = false;
    SDL_Rect windowed = {};
};

// Starts SDL video and opens the resizable window "Tavelin" at `scale` times
// 640 x 480 (less when the desktop is smaller), or with PictureScaling::FIT
// at the largest 4:3 size the desktop holds. The picture is laid out in it
// as `scaling` says, at every size and in full screen. Returns false, with
// nothing left open, when no display can be had.
[[nodiscard]] bool openDisplay(WindowDisplay& display, int scale,
                 platform::PictureScaling scaling = platform::PictureScaling::AUTOMATIC);
// Closes the window and stops SDL video; harmless when nothing is open.
void closeDisplay(WindowDisplay& display);

// Shows `screen` through its palette when it differs from what the window
// shows, or always when `force` is set (the window lost its contents).
// Returns true when it drew.
bool presentFrame(WindowDisplay& display, const platform::FrameBuffer& screen, bool force);

// Switches between a window and the whole desktop. With a window manager the
// manager is asked; without one the window covers its display by itself,
// without a frame, and goes back to exactly its place and size after.
void toggleFullScreen(WindowDisplay& display);

// Whether the window shows in full screen, either way.
bool inFullScreen(const WindowDisplay& display);

// Brings a window made smaller than 640 x 480 back to at least that size, so
// the picture is never cut: a window manager keeps to the smallest size the
// window names, a bare display does not.
void keepMinimumSize(WindowDisplay& display);

// Gives the window the program's icon.
void setWindowIcon(WindowDisplay& display, const platform::ProgramIcon& icon);

// Puts the system pointer over screen pixel (x, y).
void warpPointer(WindowDisplay& display, int x, int y);

// The screen pixel under the window position (x, y) in the window's own
// coordinates, kept within the screen: the pixel whose picture covers the
// middle of that position.
void windowToScreen(const WindowDisplay& display, int& x, int& y);

// Makes the texture again after the renderer lost it.
void recreateTexture(WindowDisplay& display);
