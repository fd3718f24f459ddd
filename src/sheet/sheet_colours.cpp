#include "sheet/sheet_colours.h"

#include "sheet/sheet_page.h"

namespace {

// Red outlines stand out on a drawdown in any yarn colour but red, and the
// line of paper inside them takes care of that one.
constexpr uint8_t INK_LEVELS[FIRST_YARN_COLOUR][3] = {
    {63, 63, 63},  // INK_PAPER
    {0, 0, 0},     // INK_BLACK
    {40, 40, 40},  // INK_GRID
    {63, 0, 0},    // INK_OUTLINE
};

}  // namespace

void sheetPalette(const Draft& draft, uint8_t (&palette)[16][3]) {
    for (int i = 0; i < FIRST_YARN_COLOUR; ++i) {
        for (int c = 0; c < 3; ++c) palette[i][c] = INK_LEVELS[i][c];
    }
    for (int entry = 0; entry < PALETTE_ENTRIES; ++entry) {
        const PaletteEntry& colour = draft.palette[entry];
        palette[FIRST_YARN_COLOUR + entry][0] = colour.red;
        palette[FIRST_YARN_COLOUR + entry][1] = colour.green;
        palette[FIRST_YARN_COLOUR + entry][2] = colour.blue;
    }
}
