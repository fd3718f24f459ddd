// The letters of the title screen's logo and where they stand, as data.
#pragma once

#include <cstdint>

// One float of a letter, relative to the letter's anchor: the pick offset,
// and the ends handed to logoFloat. The float covers ends firstEnd ..
// lastEnd - 1.
struct LogoFloat {
    int8_t pick;
    int8_t firstEnd;
    int8_t lastEnd;
};

// A letter shape: its floats.
struct Glyph {
    const LogoFloat* floats;
    int count;
};

// One letter of the logo: its shape and its anchor in the cloth's grid (the
// warp end and the pick of the shape's top-left corner).
struct LogoPlacement {
    const Glyph* glyph;
    int16_t end;
    int16_t pick;
};

// The program's name, letter by letter, within warp ends 16..137 and picks
// 6..61.
constexpr int LOGO_LETTERS = 7;
extern const LogoPlacement Logo[LOGO_LETTERS];
