#include "colour/color_list.h"

#include "draft/draft.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

constexpr int LABEL_COLUMN = 16;
constexpr int NUMBER_COLUMN = 23;
// The bar's corners from the box's left edge, in pixels, and from the cell
// row below the label, so the bar sits in the gap between two labels.
constexpr int BAR_LEFT = 117;
constexpr int BAR_RIGHT = 179;
constexpr int BAR_TOP_RAISE = 2;
constexpr int BAR_BOTTOM_RAISE = 6;

}  // namespace

void drawColorList(int top, int left) {
    for (int k = 1; k <= PALETTE_ENTRIES; ++k) {
        setTextColour(COLOUR_BORDER);
        const int row = top + 3 + 2 * k;
        printAt(" COLOR", row, LABEL_COLUMN);
        const char number[] = {static_cast<char>('0' + k), '\0'};
        printAt(number, row, NUMBER_COLUMN);
        setWholeScreenViewport();
        setColour(FIRST_YARN_COLOUR - 1 + k);
        fillRectangle(CELL_WIDTH * left + BAR_LEFT, CELL_HEIGHT * (top + 6 + 2 * k) - BAR_TOP_RAISE,
                      CELL_WIDTH * left + BAR_RIGHT, CELL_HEIGHT * (top + 7 + 2 * k) - BAR_BOTTOM_RAISE);
    }
}
