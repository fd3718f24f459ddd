// The three grids. Lines are drawn over what is on the screen, marks are
// painted set or erased, so a grid can be drawn again after any change
// without clearing it first.
#include <cstdio>

#include "editor/editor_drawing.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

int lineColour(int i) { return i % editor.layout.lineGroup == 0 ? EDITOR_INK : EDITOR_THIN; }

// The two-pixel bar of a cell whose top-left corner is (left, top), at x,
// in the ink when set and in the background otherwise.
void paintMark(int x, int top, bool set) {
    const int cell = editor.layout.cellSize;
    setColour(set ? EDITOR_INK : EDITOR_BACKGROUND);
    fillRectangle(x, top + 2, x + 1, top + cell - 2);
}

}  // namespace

void drawTieUpRow(int harness) {
    if (harness < 1 || harness > editor.shedCount) return;
    const int half = editor.layout.cellSize / 2;
    for (int pedal = 1; pedal <= editor.pedalCount; ++pedal) {
        const CellCorner corner = cellCorner({GRID_TIEUP, static_cast<int16_t>(pedal), static_cast<int16_t>(harness)});
        paintMark(corner.left + half, corner.top, editor.tieUpWork[harness][pedal] != 0);
    }
}

void drawThreadingColumn(int column) {
    if (column < 1 || column > editor.layout.visibleEnds) return;
    const int half = editor.layout.cellSize / 2;
    const int harnessOfEnd = editor.threadingWork[editor.threadingScroll + column];
    for (int harness = 1; harness <= editor.shedCount; ++harness) {
        const CellCorner corner =
            cellCorner({GRID_THREADING, static_cast<int16_t>(column), static_cast<int16_t>(harness)});
        paintMark(corner.left + half - 1, corner.top, harnessOfEnd == harness);
    }
}

void drawTreadlingRow(int row) {
    if (row < 1 || row > editor.layout.visiblePicks) return;
    const int half = editor.layout.cellSize / 2;
    const uint8_t* pick = editor.treadlingWork[editor.treadlingScroll + row].data();
    for (int pedal = 1; pedal <= editor.pedalCount; ++pedal) {
        const CellCorner corner = cellCorner({GRID_TREADLING, static_cast<int16_t>(pedal), static_cast<int16_t>(row)});
        paintMark(corner.left + half, corner.top, pick[pedal] != 0);
    }
}

void drawNumberLabel(int x, int y, int n) {
    if (y % CELL_HEIGHT > CELL_HEIGHT / 2) y += CELL_HEIGHT;
    if (n > 9) x -= CELL_WIDTH;
    if (n > 99) x -= CELL_WIDTH;
    char text[8];
    std::snprintf(text, sizeof text, "%d", n);
    setTextColour(EDITOR_INK);
    printAt(text, y / CELL_HEIGHT + 1, x / CELL_WIDTH);
}

void drawTieUp() {
    const EditorLayout& l = editor.layout;
    for (int i = 0; i <= editor.pedalCount; ++i) {
        setColour(lineColour(i));
        drawVerticalLine(l.originX + i * l.cellSize, l.originY, l.gridTop);
    }
    for (int i = 0; i <= editor.shedCount; ++i) {
        drawTieUpRow(i + 1);
        setColour(lineColour(i));
        drawHorizontalLine(l.originX, l.gridRight, l.originY - i * l.cellSize);
    }
}

void drawThreading() {
    const EditorLayout& l = editor.layout;
    drawThreadingStrips();
    for (int i = 0; i <= l.visibleEnds; ++i) {
        drawThreadingColumn(i + 1);
        const int end = i + editor.threadingScroll;
        const int x = l.threadingRight - i * l.cellSize;
        if (end % l.lineGroup != 0) {
            setColour(EDITOR_THIN);
            drawVerticalLine(x, l.gridTop, l.originY);
            continue;
        }
        // Thick lines follow the end numbers and carry a tick below the
        // grid; every second one is labelled at the right edge of its end.
        setColour(EDITOR_INK);
        drawVerticalLine(x, l.gridTop, l.originY + 4);
        if (end % (2 * l.lineGroup) == 0 && i > 1) drawNumberLabel(x + l.cellSize, l.originY + 8, end);
        setColour(EDITOR_THIN);
    }
    for (int i = 0; i <= editor.shedCount; ++i) {
        setColour(lineColour(i));
        drawHorizontalLine(l.threadingRight, l.threadingLeft, l.originY - i * l.cellSize);
    }
}

void drawTreadling() {
    const EditorLayout& l = editor.layout;
    drawTreadlingStrips();
    for (int i = 0; i <= l.visiblePicks; ++i) {
        drawTreadlingRow(i + 1);
        const int pick = i + editor.treadlingScroll;
        const int y = l.treadlingTop + i * l.cellSize;
        if (pick % l.lineGroup != 0) {
            setColour(EDITOR_THIN);
            drawHorizontalLine(l.gridRight, l.originX, y);
            continue;
        }
        // Thick lines follow the pick numbers with a tick left of the grid.
        setColour(EDITOR_INK);
        drawHorizontalLine(l.gridRight, l.originX - 4, y);
        if (pick % (2 * l.lineGroup) == 0 && i > 1) drawNumberLabel(l.originX, y - 12, pick);
        setColour(EDITOR_THIN);
    }
    for (int i = 0; i <= editor.pedalCount; ++i) {
        setColour(lineColour(i));
        drawVerticalLine(l.originX + i * l.cellSize, l.treadlingTop, l.treadlingBottom);
    }
}

void redrawThreading() {
    const EditorLayout& l = editor.layout;
    setColour(EDITOR_BACKGROUND);
    fillRectangle(0, l.originY + 1, l.threadingRight, l.originY + 20);
    drawThreading();
}

void redrawTreadling() {
    const EditorLayout& l = editor.layout;
    setColour(EDITOR_BACKGROUND);
    fillRectangle(l.originX - 32, l.treadlingTop, l.originX - 1, SCREEN_HEIGHT);
    drawTreadling();
}
