/*
 * Works out where the three grids lie on the screen and converts cells to pixels. layoutFor is a
 * pure calculation from the two counts, and computeLayout stores its answer in editor.layout.
 * cellCorner and cellShown read that stored layout, so computeLayout must run again after either
 * count changes.
 */
#include <algorithm>

#include "editor/editor_drawing.h"
#include "ui/surface.h"

namespace {

constexpr int MAX_CELL_SIZE = 13;
// The room the grids share across and down, in pixels.
constexpr int GRID_SPAN = 130;
constexpr int TIE_UP_RIGHT_LIMIT = 634;

}  // namespace

EditorLayout layoutFor(int sheds, int pedals) {
    EditorLayout l{};
    l.lineGroup = static_cast<int16_t>(pedals >= 9 ? 8 : 4);
    // The larger count sets the size for both directions: 16 gives 130 / 16 = 8 pixels, while 8
    // would give 16 and is capped at 13.
    l.cellSize = static_cast<int16_t>(std::min(GRID_SPAN / std::max(sheds, pedals), MAX_CELL_SIZE));
    const int cell = l.cellSize;
    // The tie-up's lower-left corner lies on the text grid, so that the
    // panel's labels, which are placed from it, fall on whole text cells.
    l.originY = static_cast<int16_t>(((cell * sheds + 6) / CELL_HEIGHT + 1) * CELL_HEIGHT);
    l.originX = static_cast<int16_t>(((TIE_UP_RIGHT_LIMIT - cell * pedals) / CELL_WIDTH) * CELL_WIDTH);
    l.gridTop = static_cast<int16_t>(l.originY - sheds * cell);
    l.gridRight = static_cast<int16_t>(l.originX + pedals * cell);
    l.threadingRight = static_cast<int16_t>(l.originX - cell);
    // The remainder goes to the left margin so that the width is a whole number of cells. With
    // cell 13 and a right edge of 515, the left edge is 8 + 13 = 21 and 494 / 13 = 38 ends fit.
    l.threadingLeft = static_cast<int16_t>(l.threadingRight % cell + cell);
    l.visibleEnds = static_cast<int16_t>((l.threadingRight - l.threadingLeft) / cell);
    l.treadlingTop = static_cast<int16_t>(l.originY + cell);
    // Taking off the remainder makes the height a whole number of cells and leaves at least one
    // cell below for the scroll strip.
    l.treadlingBottom = static_cast<int16_t>(SCREEN_HEIGHT - (SCREEN_HEIGHT - l.originY) % cell - cell);
    l.visiblePicks = static_cast<int16_t>((l.treadlingBottom - l.treadlingTop) / cell);
    return l;
}

void computeLayout() { editor.layout = layoutFor(editor.shedCount, editor.pedalCount); }

CellCorner cellCorner(const EditorCursor& cell) {
    const EditorLayout& l = editor.layout;
    switch (cell.grid) {
        case GRID_THREADING:
            // Threading columns run leftwards and harnesses upwards, so both are subtracted; picks
            // run downwards and are added.
            return {l.threadingRight - cell.column * l.cellSize, l.originY - cell.row * l.cellSize};
        case GRID_TREADLING:
            return {l.originX + (cell.column - 1) * l.cellSize, l.treadlingTop + (cell.row - 1) * l.cellSize};
        default:
            return {l.originX + (cell.column - 1) * l.cellSize, l.originY - cell.row * l.cellSize};
    }
}

// Along a scrolling direction the limit is the visible count from the layout, elsewhere the
// harness or pedal count.
int cellShown(const EditorCursor& cell) {
    const EditorLayout& l = editor.layout;
    if (cell.column < 1 || cell.row < 1) return 0;
    switch (cell.grid) {
        case GRID_THREADING:
            return cell.column <= l.visibleEnds && cell.row <= editor.shedCount;
        case GRID_TREADLING:
            return cell.column <= editor.pedalCount && cell.row <= l.visiblePicks;
        default:
            return cell.column <= editor.pedalCount && cell.row <= editor.shedCount;
    }
}
