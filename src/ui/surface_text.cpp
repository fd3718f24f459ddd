// The text window and its 8 x 16 cells. Text ignores the viewport: the window
// is always inside the screen, so a cell is painted whole.
//
// A wrap at the right edge waits for the next character: after a character in
// the last column the text column is one past the window, and only a further
// character moves to the next row. A row that exactly fills the window and is
// followed by a line break therefore gives no empty row.
#include <algorithm>
#include <cstring>
#include <utility>

#include "ui/font.h"
#include "ui/surface.h"
#include "ui/surface_paint.h"

namespace {

int windowRows() { return surface.windowBottom - surface.windowTop + 1; }
int windowColumns() { return surface.windowRight - surface.windowLeft + 1; }

void paintCell(int row, int column, unsigned char character) {
    const int left = (surface.windowLeft + column - 2) * CELL_WIDTH;
    const int top = (surface.windowTop + row - 2) * CELL_HEIGHT;
    const uint8_t ink = static_cast<uint8_t>(surface.textColour);
    for (int line = 0; line < CELL_HEIGHT; ++line) {
        const uint8_t bits = fontGlyphs[character][line];
        uint8_t* pixel = &surface.screen.pixels[top + line][left];
        for (int bit = 0; bit < CELL_WIDTH; ++bit) pixel[bit] = (bits & (0x80 >> bit)) ? ink : 0;
    }
}

void scrollWindowUp() {
    const int left = (surface.windowLeft - 1) * CELL_WIDTH;
    const int right = surface.windowRight * CELL_WIDTH - 1;
    const int top = (surface.windowTop - 1) * CELL_HEIGHT;
    const int bottom = surface.windowBottom * CELL_HEIGHT - 1;
    const size_t width = static_cast<size_t>(right - left + 1);
    for (int y = top; y + CELL_HEIGHT <= bottom; ++y) {
        std::memcpy(&surface.screen.pixels[y][left], &surface.screen.pixels[y + CELL_HEIGHT][left], width);
    }
    paintScreenRectangle(left, bottom - CELL_HEIGHT + 1, right, bottom, 0);
}

void newLine() {
    surface.textColumn = 1;
    if (surface.textRow < windowRows()) {
        ++surface.textRow;
    } else {
        scrollWindowUp();
    }
}

}  // namespace

void setTextWindow(int top, int left, int bottom, int right) {
    if (top > bottom) std::swap(top, bottom);
    if (left > right) std::swap(left, right);
    surface.windowTop = std::clamp(top, 1, TEXT_ROWS);
    surface.windowBottom = std::clamp(bottom, 1, TEXT_ROWS);
    surface.windowLeft = std::clamp(left, 1, TEXT_COLUMNS);
    surface.windowRight = std::clamp(right, 1, TEXT_COLUMNS);
    surface.textRow = 1;
    surface.textColumn = 1;
}

void clearTextWindow() {
    paintScreenRectangle((surface.windowLeft - 1) * CELL_WIDTH, (surface.windowTop - 1) * CELL_HEIGHT,
                         surface.windowRight * CELL_WIDTH - 1, surface.windowBottom * CELL_HEIGHT - 1, 0);
    surface.textRow = 1;
    surface.textColumn = 1;
}

void setTextPosition(int row, int column) {
    surface.textRow = std::clamp(row, 1, windowRows());
    surface.textColumn = std::clamp(column, 1, windowColumns());
}

void setTextColour(int colour) { surface.textColour = colour & 15; }

int getTextColour() { return surface.textColour; }

void outText(const char* text) {
    if (text == nullptr) return;
    platform::current().busy();
    for (const char* next = text; *next != '\0'; ++next) {
        if (*next == '\n') {
            newLine();
        } else if (*next == '\r') {
            surface.textColumn = 1;
        } else {
            if (surface.textColumn > windowColumns()) newLine();
            paintCell(surface.textRow, surface.textColumn, static_cast<unsigned char>(*next));
            ++surface.textColumn;
        }
    }
}
