// The window backend: the program's screen in a real window (SDL2), with the
// keyboard, the mouse and the wall clock of the machine it runs on.
#pragma once

#include <memory>

#include "platform/picture_layout.h"
#include "platform/platform.h"
#include "platform/program_icon.h"

// Creates the window backend; scale is the integer window scale, mouse false
// behaves as if no mouse driver were installed; the window shows `icon`
// (nullptr: the window system's own); `scaling` lays the picture out in the
// window and in full screen (platform/picture_layout.h).
std::unique_ptr<platform::Backend> createWindowBackend(
    int scale, bool mouse, const platform::ProgramIcon* icon = nullptr,
    platform::PictureScaling scaling = platform::PictureScaling::AUTOMATIC);
