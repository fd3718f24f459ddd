// The program's icon as the window shows it: square, 32-bit ARGB pixels row
// by row. The build draws it from the woven title logo (tools/make_icon.cpp)
// and compiles it into the program; the installed icons come from the same
// drawing.
#pragma once

#include <cstdint>

namespace platform {

struct ProgramIcon {
    int size;              // width and height in pixels
    const uint32_t* argb;  // size * size pixels
};

}  // namespace platform

// The icon drawn by the build; only the program itself links it in.
extern const platform::ProgramIcon PROGRAM_ICON;
