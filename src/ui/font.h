// The 8 x 16 glyphs of the text cells, indexed by the old PC character codes:
// 32..126 are ASCII and 219 is the full block. Generated at build time from a
// console font through its Unicode table.
#pragma once

#include <cstdint>

// A glyph's size in pixels: each of its 16 rows is a byte, the leftmost
// pixel in the highest bit.
constexpr int GLYPH_WIDTH = 8;
constexpr int GLYPH_HEIGHT = 16;

extern const uint8_t fontGlyphs[256][GLYPH_HEIGHT];
