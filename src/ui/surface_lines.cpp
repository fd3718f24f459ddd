// Lines and rectangles in the graphics colour, clipped to the viewport.
//
// Every line follows one rule, so that the fast horizontal and vertical spans
// and the general line agree pixel for pixel: along the axis on which the
// line is longer (x when both are equal) every coordinate between the ends
// gets one pixel, and the other coordinate is the exact position on the line
// rounded to the nearest whole pixel, halves rounded up. The line is always
// walked from its smaller end on that axis, so a line and its reverse cover
// the same pixels. Clipping only drops pixels outside the viewport; it never
// moves the ones inside.
#include <algorithm>
#include <cstring>
#include <utility>

#include "ui/surface.h"
#include "ui/surface_paint.h"

namespace {

using Wide = long long;

// Rounds numerator / denominator down; the denominator is positive. The
// numerator can exceed 64 bits for lines between far-away points.
__extension__ typedef __int128 Huge;
Wide floorDivide(Huge numerator, Wide denominator, Wide& remainder) {
    Huge quotient = numerator / denominator;
    Huge rest = numerator % denominator;
    if (rest < 0) {
        rest += denominator;
        quotient -= 1;
    }
    remainder = static_cast<Wide>(rest);
    return static_cast<Wide>(quotient);
}

void plotLine(Wide x0, Wide y0, Wide x1, Wide y1) {
    const bool xMajor = (x1 > x0 ? x1 - x0 : x0 - x1) >= (y1 > y0 ? y1 - y0 : y0 - y1);
    // Major and minor coordinates of the two ends, and the clip on each axis.
    Wide a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
    Wide a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
    if (a0 > a1) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const Wide majorLow = xMajor ? surface.clipLeft : surface.clipTop;
    const Wide majorHigh = xMajor ? surface.clipRight : surface.clipBottom;
    const Wide minorLow = xMajor ? surface.clipTop : surface.clipLeft;
    const Wide minorHigh = xMajor ? surface.clipBottom : surface.clipRight;
    const Wide first = std::max(a0, majorLow);
    const Wide last = std::min(a1, majorHigh);
    if (first > last) return;

    const uint8_t colour = static_cast<uint8_t>(surface.graphicsColour);
    const Wide length = a1 - a0;
    const Wide rise = b1 - b0;
    // The minor coordinate at major step i is b0 + floor((2 i rise + length) /
    // (2 length)); it is started at the first visible step and then carried
    // along with its remainder, which changes by at most one step each time
    // because |rise| <= length.
    const Wide denominator = 2 * (length == 0 ? 1 : length);
    Wide remainder = 0;
    Wide b = b0;
    if (length > 0) {
        b += floorDivide(static_cast<Huge>(2) * (first - a0) * rise + length, denominator, remainder);
    }
    const Wide step = 2 * rise;
    for (Wide a = first; a <= last; ++a) {
        if (b >= minorLow && b <= minorHigh) {
            if (xMajor) surface.screen.pixels[b][a] = colour;
            else surface.screen.pixels[a][b] = colour;
        }
        remainder += step;
        if (remainder >= denominator) {
            remainder -= denominator;
            ++b;
        } else if (remainder < 0) {
            remainder += denominator;
            --b;
        }
    }
}

}  // namespace

void moveTo(int x, int y) {
    surface.currentX = x;
    surface.currentY = y;
}

void lineTo(int x, int y) {
    platform::current().busy();
    plotLine(static_cast<Wide>(surface.originX) + surface.currentX, static_cast<Wide>(surface.originY) + surface.currentY,
             static_cast<Wide>(surface.originX) + x, static_cast<Wide>(surface.originY) + y);
    surface.currentX = x;
    surface.currentY = y;
}

void drawHorizontalLine(int x1, int x2, int y) {
    const Wide row = static_cast<Wide>(surface.originY) + y;
    if (row < surface.clipTop || row > surface.clipBottom) return;
    const Wide left = std::max(static_cast<Wide>(surface.originX) + std::min(x1, x2), static_cast<Wide>(surface.clipLeft));
    const Wide right = std::min(static_cast<Wide>(surface.originX) + std::max(x1, x2), static_cast<Wide>(surface.clipRight));
    if (left > right) return;
    std::memset(&surface.screen.pixels[row][left], surface.graphicsColour, static_cast<size_t>(right - left + 1));
}

void drawVerticalLine(int x, int y1, int y2) {
    const Wide column = static_cast<Wide>(surface.originX) + x;
    if (column < surface.clipLeft || column > surface.clipRight) return;
    const Wide top = std::max(static_cast<Wide>(surface.originY) + std::min(y1, y2), static_cast<Wide>(surface.clipTop));
    const Wide bottom = std::min(static_cast<Wide>(surface.originY) + std::max(y1, y2), static_cast<Wide>(surface.clipBottom));
    const uint8_t colour = static_cast<uint8_t>(surface.graphicsColour);
    for (Wide row = top; row <= bottom; ++row) surface.screen.pixels[row][column] = colour;
}

void drawRectangle(int x1, int y1, int x2, int y2) {
    drawHorizontalLine(x1, x2, y1);
    drawHorizontalLine(x1, x2, y2);
    drawVerticalLine(x1, y1, y2);
    drawVerticalLine(x2, y1, y2);
}

void fillRectangle(int x1, int y1, int x2, int y2) {
    platform::current().busy();
    const Wide left = std::max(static_cast<Wide>(surface.originX) + std::min(x1, x2), static_cast<Wide>(surface.clipLeft));
    const Wide top = std::max(static_cast<Wide>(surface.originY) + std::min(y1, y2), static_cast<Wide>(surface.clipTop));
    const Wide right = std::min(static_cast<Wide>(surface.originX) + std::max(x1, x2), static_cast<Wide>(surface.clipRight));
    const Wide bottom = std::min(static_cast<Wide>(surface.originY) + std::max(y1, y2), static_cast<Wide>(surface.clipBottom));
    if (left > right || top > bottom) return;
    paintScreenRectangle(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom),
                         surface.graphicsColour);
}
