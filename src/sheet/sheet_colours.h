// The sheet's palette: its own inks at indices 0..7 (paper, black, the grid's
// grey, the outline of long floats) and the draft's eight colours at their
// colour indices 8..15, as 6-bit levels like the screen's palette.
#pragma once

#include <cstdint>

#include "draft/draft.h"

void sheetPalette(const Draft& draft, uint8_t (&palette)[16][3]);
