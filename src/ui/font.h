// The 8 x 16 glyphs of the text cells, indexed by the old PC character codes:
// 32..126 are ASCII and 219 is the full block. Generated at build time from a
// console font through its Unicode table.
#pragma once

#include <cstdint>

extern const uint8_t fontGlyphs[256][16];
