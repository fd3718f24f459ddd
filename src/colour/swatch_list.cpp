#include "colour/swatch_list.h"

#include "draft/draft.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

constexpr int LIST_ROW_OFFSET = 8;  // window row of a line below its row argument
constexpr int LABEL_COLUMN = 1;
constexpr int NUMBER_COLUMN = 8;
constexpr int SWATCH_FIRST_COLUMN = 9;
constexpr int SWATCH_LAST_COLUMN = 21;

}  // namespace

void drawSwatch(int row, int left, int index, bool highlighted) {
    if (index < FIRST_YARN_COLOUR || index > LAST_YARN_COLOUR) return;
    setTextColour(highlighted ? COLOUR_TEXT : COLOUR_BORDER);
    printAt(" COLOR", row + LIST_ROW_OFFSET, LABEL_COLUMN);
    const char number[] = {static_cast<char>('0' + index - FIRST_YARN_COLOUR + 1), '\0'};
    printAt(number, row + LIST_ROW_OFFSET, NUMBER_COLUMN);
    // The level bars leave the viewport on their box; the swatch is placed on
    // the whole screen.
    setWholeScreenViewport();
    setColour(index);
    fillRectangle((left + SWATCH_FIRST_COLUMN) * CELL_WIDTH, (row + 9) * CELL_HEIGHT,
                  (left + SWATCH_LAST_COLUMN) * CELL_WIDTH, (row + 10) * CELL_HEIGHT);
}

void drawSwatchList(int top, int left, int selected) {
    for (int k = 1; k <= PALETTE_ENTRIES; ++k) {
        const int index = FIRST_YARN_COLOUR - 1 + k;
        drawSwatch(top + 2 * k, left, index, index == selected);
    }
}
