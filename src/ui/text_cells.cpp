/*
 * Turns cell rectangles into text windows and pixel borders, and hands pauses, bell and keys to
 * the platform backend. The window openBox sets stays current, so later printAt calls count from
 * its corner.
 */
#include "ui/text_cells.h"

#include "platform/platform.h"
#include "ui/surface.h"

namespace {

// The left border sits one pixel left of the window, except in column 1
// where that pixel would be off the screen.
int borderLeft(int left) { return left == 1 ? 0 : pixelLeftOfColumn(left); }

}  // namespace

void printAt(const char* text, int row, int column) {
    setTextPosition(row, column);
    outText(text);
}

void openBox(int top, int left, int bottom, int right) {
    clearBox(top, left, bottom, right);
    setColour(COLOUR_BORDER);
    // With rows 3 to 27 and right column 78, the border spans y 28 to 432, its right side at x
    // 624.
    drawRectangle(borderLeft(left), CELL_HEIGHT * (top - 1) - 4, CELL_WIDTH * right, CELL_HEIGHT * bottom);
}

void frameBox(int top, int left, int bottom, int right) {
    setColour(COLOUR_TEXT);
    drawRectangle(borderLeft(left), CELL_HEIGHT * (top - 1) - 6, CELL_WIDTH * right, CELL_HEIGHT * bottom + 4);
}

void clearBox(int top, int left, int bottom, int right) {
    setTextWindow(top, left, bottom, right);
    clearTextWindow();
}

void clearTitleBar() {
    setTextWindow(1, 1, 2, TEXT_COLUMNS);
    // Each colour level takes one byte, so 18 packs to 0x121212.
    setPaletteColour(COLOUR_BACKGROUND, TITLE_BAR_GREY * 65536 + TITLE_BAR_GREY * 256 + TITLE_BAR_GREY);
    clearTextWindow();
}

void showMessage(const char* text) {
    setTextPosition(1, 1);
    setTextColour(COLOUR_MESSAGE);
    outText(text);
    outText("        ");
    // The first tick may come almost at once, so three last over two seconds, at most three.
    pauseTick();
    pauseTick();
    pauseTick();
}

void pauseTick() { platform::current().sleepUntilNextSecond(); }

void ringBell() { platform::current().bell(); }

void flushKeys() {
    platform::Backend& keyboard = platform::current();
    while (keyboard.keyWaiting()) keyboard.readKeyByte();
}
