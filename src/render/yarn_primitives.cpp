// The two yarn primitives. Each line of a band is a straight vertical or
// horizontal span in the woven view, so it goes to the surface's fast span
// routines, which set exactly the pixels of the general line; only a slanted
// line, which the program itself never asks for, takes the general route.
#include "render/sample_buffer.h"
#include "render/view_area.h"
#include "render/woven_view.h"
#include "ui/surface.h"

namespace {

void drawLine(int xa, int ya, int xb, int yb) {
    if (xa == xb) {
        drawVerticalLine(xa, ya, yb);
    } else if (ya == yb) {
        drawHorizontalLine(xa, xb, ya);
    } else {
        moveTo(xa, ya);
        lineTo(xb, yb);
    }
}

}  // namespace

void paintVerticalYarn(int x1, int y1, int x2, int y2, int thickness, int colour, bool mirrored) {
    for (int k = 0; k < thickness; ++k) {
        const int column = x1 + k;
        if (mirrored) drawLine(VIEW_RIGHT - column, y1, VIEW_RIGHT - (x2 + k), y2);
        else drawLine(column, y1, x2 + k, y2);
        if (column < SAMPLE_COLUMNS && colour != NO_SAMPLE) sampleWarpColumn(column, colour - 7, mirrored);
    }
}

void paintHorizontalYarn(int x1, int y1, int x2, int y2, int thickness, int colour, bool mirrored) {
    if (x1 > x2) return;
    const bool recorded = x1 < SAMPLE_COLUMNS && colour != NO_SAMPLE;
    for (int k = 0; k < thickness; ++k) {
        const int row = y1 + k;
        if (mirrored) drawLine(VIEW_RIGHT - x1, row, VIEW_RIGHT - x2, y2 + k);
        else drawLine(x1, row, x2, y2 + k);
        if (recorded && row < SAMPLE_ROWS) sampleWeftRow(row, x1, x2, colour + 1, mirrored);
    }
}
