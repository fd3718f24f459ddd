// The graphics surface, checked pixel by pixel on the headless screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "test_support.h"
#include "ui/font.h"
#include "ui/surface.h"

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Adds nothing to the base fixture, but the tests lean on its starting state: several expect a
// black screen, a viewport covering the screen and text colour 15 without setting them. All of
// them draw through the one global `surface`.
class SurfaceTest : public HeadlessTest {};

// Every screen pixel of the given colour.
PixelSet pixelsOf(int colour) {
    // The screen is indexed row first, while the pairs hold x first. Being a set, the result
    // compares equal whatever order the pixels were drawn in.
    PixelSet found;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            if (surface.screen.pixels[y][x] == colour) found.insert({x, y});
        }
    }
    return found;
}

// The pixel set of the inclusive screen rectangle.
PixelSet rectangleSet(int left, int top, int right, int bottom) {
    // Both ends count, so (10, 20, 30, 45) gives 21 * 26 pixels. Corners must come in ascending
    // order, as a reversed pair gives an empty set, and nothing is cut at the screen edge.
    PixelSet set;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) set.insert({x, y});
    }
    return set;
}

// Writes the pixels directly, so it reaches the whole screen whatever the viewport is, and leaves
// the palette, colours and positions alone.
void clearScreen() { std::memset(surface.screen.pixels, 0, sizeof surface.screen.pixels); }

// memset stores one byte value throughout, which works because a pixel is one byte; `colour` must
// fit in it.
void paintScreen(int colour) { std::memset(surface.screen.pixels, colour, sizeof surface.screen.pixels); }

// Takes viewport coordinates but returns screen coordinates. It wipes the screen first, so sets
// from successive calls never mix, and it leaves colour 7 and the current position at (x1, y1)
// behind.
PixelSet lineSet(int x0, int y0, int x1, int y1) {
    clearScreen();
    setColour(7);
    moveTo(x0, y0);
    lineTo(x1, y1);
    return pixelsOf(7);
}

// True when the cell at screen row and column (from 1) shows the glyph of
// `character` in `colour` on colour 0, every pixel of it.
bool cellShows(int row, int column, unsigned char character, int colour) {
    for (int line = 0; line < CELL_HEIGHT; ++line) {
        for (int bit = 0; bit < CELL_WIDTH; ++bit) {
            // The highest bit is the leftmost pixel: bit 0 tests 0x80 and bit 7 tests 0x01. Clear
            // bits must read 0, so leftovers from an earlier character make the check fail.
            int expected = (fontGlyphs[character][line] & (0x80 >> bit)) ? colour : 0;
            // getPixel takes screen coordinates, so this holds under any viewport. Rows and
            // columns count from 1: column 7 starts at x = 6 * 8 = 48.
            if (getPixel((column - 1) * CELL_WIDTH + bit, (row - 1) * CELL_HEIGHT + line) != expected) return false;
        }
    }
    return true;
}

// True when the cells from (row, column) on show `text` in colour 15.
bool rowShows(int row, int column, const char* text) {
    for (int i = 0; text[i] != '\0'; ++i) {
        // The cast keeps codes above 127 from becoming negative glyph indexes. Columns simply run
        // on, so text that wraps has to be checked row by row; a space requires a blank cell.
        if (!cellShows(row, column + i, static_cast<unsigned char>(text[i]), 15)) return false;
    }
    return true;
}

// The number of inked pixels of a glyph.
size_t inkOf(unsigned char character) {
    size_t ink = 0;
    for (int line = 0; line < CELL_HEIGHT; ++line) {
        // Only the count matters here, so the bits may be taken from the low end, the reverse of
        // the order on screen.
        for (int bit = 0; bit < CELL_WIDTH; ++bit) ink += (fontGlyphs[character][line] >> bit) & 1;
    }
    return ink;
}

// --- lines -----------------------------------------------------------------

TEST_F(SurfaceTest, LineDrawsBothEndsOnePixelPerStepInEveryDirection) {
    struct Case {
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {10, 10, 200, 60},   // shallow, right and down
        {200, 60, 10, 10},   // the same, reversed
        {30, 400, 90, 20},   // steep, up
        {90, 20, 30, 400},   // steep, down and left
        {5, 5, 105, 105},    // diagonal
        {300, 100, 300, 100},  // a single point
        {0, 479, 639, 479},  // horizontal along the bottom edge
        {639, 0, 639, 479},  // vertical along the right edge
        {50, 50, 53, 140},   // nearly vertical
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1);
        PixelSet drawn = lineSet(c.x0, c.y0, c.x1, c.y1);
        EXPECT_TRUE(drawn.count({c.x0, c.y0}));
        EXPECT_TRUE(drawn.count({c.x1, c.y1}));
        const int dx = std::abs(c.x1 - c.x0), dy = std::abs(c.y1 - c.y0);
        const bool xMajor = dx >= dy;
        // The longer axis sets the count: (10, 10) to (200, 60) has dx = 190 and dy = 50, so 191
        // pixels. A single point gives 1.
        EXPECT_EQ(drawn.size(), static_cast<size_t>(std::max(dx, dy) + 1));
        // One pixel per step of the longer axis, each within half a pixel of
        // the true line.
        std::set<int> majors;
        for (auto [x, y] : drawn) {
            majors.insert(xMajor ? x : y);
            // A single point has no direction, and the division below would be 0 / 0.
            if (dx == 0 && dy == 0) continue;
            // t is the share of the longer axis covered so far. For (10, 10) to (200, 60), x = 105
            // gives t = 0.5 and an exact y of 35.
            double t = xMajor ? double(x - c.x0) / (c.x1 - c.x0) : double(y - c.y0) / (c.y1 - c.y0);
            double exact = xMajor ? c.y0 + t * (c.y1 - c.y0) : c.x0 + t * (c.x1 - c.x0);
            EXPECT_LE(std::fabs((xMajor ? y : x) - exact), 0.5);
        }
        // Equal sizes mean that no step of the longer axis holds two pixels; with the count
        // checked above, none is skipped either.
        EXPECT_EQ(majors.size(), drawn.size());
        // The reverse line covers the same pixels.
        EXPECT_EQ(lineSet(c.x1, c.y1, c.x0, c.y0), drawn);
        // The last line drawn was the reversed one, so the current position must be the start of
        // the original case.
        EXPECT_EQ(surface.currentX, c.x0);
        EXPECT_EQ(surface.currentY, c.y0);
    }
}

TEST_F(SurfaceTest, LineRoundsHalvesTheSameWayFromEitherEnd) {
    // The true y is 0.5 at x = 1 and 1.5 at x = 3. Both go up, to 1 and 2; rounding relative to
    // the starting end would give different pixels when drawn from (4, 2).
    const PixelSet expected = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}};
    EXPECT_EQ(lineSet(0, 0, 4, 2), expected);
    EXPECT_EQ(lineSet(4, 2, 0, 0), expected);
}

TEST_F(SurfaceTest, ClippingKeepsThePixelsInsideTheViewport) {
    // A fixed seed repeats the same cases on each run, so a failure can be reproduced.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> far(-3000, 3600);
    std::uniform_int_distribution<int> corner(0, 600);
    for (int round = 0; round < 200; ++round) {
        int x0 = far(random), y0 = far(random), x1 = far(random), y1 = far(random);
        // The top left corner stays on the screen, with left at most 600 and top at most 439. The
        // viewport is up to 151 pixels wide and high, so its right and bottom may pass the screen
        // edge.
        int left = corner(random), top = corner(random) % 440;
        int right = left + corner(random) / 4, bottom = top + corner(random) / 4;
        SCOPED_TRACE(testing::Message() << x0 << "," << y0 << " to " << x1 << "," << y1 << " in " << left << ","
                                        << top << "-" << right << "," << bottom);
        // The reference line is drawn with the whole screen open. This has to be set again in each
        // round because the previous one left a small viewport.
        setViewport(0, 0, 679, 480);
        PixelSet whole = lineSet(x0, y0, x1, y1);
        PixelSet expected;
        for (auto [x, y] : whole) {
            // The clipped line must be a plain subset of the whole one. A line recalculated from
            // the point where it enters the viewport could round to other pixels and would fail
            // here.
            if (x >= left && x <= std::min(right, 639) && y >= top && y <= std::min(bottom, 479)) expected.insert({x, y});
        }
        setViewport(left, top, right, bottom);
        // Drawing is relative to the viewport's origin, so the ends are shifted back by it to land
        // on the same screen pixels; lineSet reports in screen coordinates again.
        EXPECT_EQ(lineSet(x0 - left, y0 - top, x1 - left, y1 - top), expected);
    }
}

TEST_F(SurfaceTest, HorizontalAndVerticalSpansGiveTheLinePixels) {
    std::mt19937 random(99);
    std::uniform_int_distribution<int> coordinate(-60, 720);
    // Corners are drawn independently, so they come in either order and may lie off the screen on
    // any side.
    std::uniform_int_distribution<int> corner(-20, 650);
    // Static keeps a whole frame buffer off the stack.
    static platform::FrameBuffer byLine;
    for (int round = 0; round < 300; ++round) {
        int left = corner(random), top = corner(random), right = corner(random), bottom = corner(random);
        int a = coordinate(random), b = coordinate(random), at = coordinate(random);
        bool horizontal = round % 2 == 0;
        SCOPED_TRACE(testing::Message() << (horizontal ? "horizontal " : "vertical ") << a << ".." << b << " at " << at
                                        << " in " << left << "," << top << "-" << right << "," << bottom);
        setViewport(left, top, right, bottom);
        // Gives 1 to 15 and never 0, so drawn pixels always differ from the cleared background.
        setColour(round % 15 + 1);
        paintScreen(0);
        if (horizontal) {
            moveTo(a, at);
            lineTo(b, at);
        } else {
            moveTo(at, a);
            lineTo(at, b);
        }
        // The line's result is set aside before the screen is wiped for the span routine.
        std::memcpy(byLine.pixels, surface.screen.pixels, sizeof byLine.pixels);
        paintScreen(0);
        // The argument order differs: the horizontal call takes its fixed coordinate last, the
        // vertical one first. `a` may be greater than `b`, so the spans must accept either
        // direction.
        if (horizontal) drawHorizontalLine(a, b, at);
        else drawVerticalLine(at, a, b);
        EXPECT_EQ(std::memcmp(byLine.pixels, surface.screen.pixels, sizeof byLine.pixels), 0);
    }
}

// --- rectangles and fill ---------------------------------------------------

TEST_F(SurfaceTest, RectanglesIncludeBothCornersInAnyCornerOrder) {
    const int corners[][4] = {{10, 20, 30, 45}, {30, 45, 10, 20}, {30, 20, 10, 45}, {10, 45, 30, 20}};
    PixelSet outline;
    // The loops for the two directions insert the four corners twice and the set keeps them once,
    // leaving 2 * 21 + 2 * 26 - 4 = 90 pixels.
    for (int x = 10; x <= 30; ++x) outline.insert({x, 20}), outline.insert({x, 45});
    for (int y = 20; y <= 45; ++y) outline.insert({10, y}), outline.insert({30, y});
    for (const auto& c : corners) {
        SCOPED_TRACE(testing::Message() << c[0] << "," << c[1] << " " << c[2] << "," << c[3]);
        clearScreen();
        setColour(3);
        drawRectangle(c[0], c[1], c[2], c[3]);
        EXPECT_EQ(pixelsOf(3), outline);
        clearScreen();
        fillRectangle(c[0], c[1], c[2], c[3]);
        EXPECT_EQ(pixelsOf(3), rectangleSet(10, 20, 30, 45));
    }
}

TEST_F(SurfaceTest, FloodFillStopsAtTheBoundaryColour) {
    setColour(3);
    drawRectangle(100, 100, 200, 150);
    setColour(6);
    floodFill(150, 120, 3);
    EXPECT_EQ(pixelsOf(6), rectangleSet(101, 101, 199, 149));
    // The outline is 101 by 51 pixels with each corner shared by two sides, so 300 remain if the
    // fill overwrote none of it.
    EXPECT_EQ(pixelsOf(3).size(), 2u * (101 + 51) - 4);
    // Outline and interior together take 101 * 51 = 5151 pixels; the rest must still be black,
    // which shows that nothing leaked out.
    EXPECT_EQ(pixelsOf(0).size(), size_t(SCREEN_WIDTH * SCREEN_HEIGHT) - 101 * 51);
}

TEST_F(SurfaceTest, FloodFillIsHeldByADiagonalLine) {
    // Pixels touching only at a corner are not neighbours, so the fill does
    // not slip through the diagonal into the lower triangle.
    setViewport(0, 0, 99, 99);
    setColour(3);
    moveTo(0, 0);
    // The line runs from corner to corner of the viewport, so the fill cannot get round its ends.
    lineTo(99, 99);
    setColour(6);
    floodFill(90, 5, 3);
    PixelSet above;
    for (int y = 0; y < 100; ++y) {
        // Strictly right of the diagonal: x = y belongs to the line itself. That makes 4950
        // pixels.
        for (int x = y + 1; x < 100; ++x) above.insert({x, y});
    }
    EXPECT_EQ(pixelsOf(6), above);
}

TEST_F(SurfaceTest, FloodFillEdgeCases) {
    // Starting on a boundary pixel does nothing.
    setColour(3);
    drawRectangle(10, 10, 50, 50);
    setColour(6);
    // (10, 30) lies on the left side of the rectangle.
    floodFill(10, 30, 3);
    EXPECT_TRUE(pixelsOf(6).empty());

    // The fill stays in the viewport and starts from viewport coordinates.
    clearScreen();
    setViewport(200, 300, 259, 339);
    setColour(6);
    // Start (5, 5) is screen pixel (205, 305). No pixel has colour 3 here, so the viewport edge
    // alone has to stop the fill.
    floodFill(5, 5, 3);
    EXPECT_EQ(pixelsOf(6), rectangleSet(200, 300, 259, 339));

    // A start outside the viewport does nothing.
    clearScreen();
    floodFill(-1, 5, 3);
    EXPECT_TRUE(pixelsOf(6).empty());

    // Pixels already in the fill colour inside the area do not stop it, and
    // a fill colour equal to the boundary colour still ends.
    clearScreen();
    setViewport(0, 0, 679, 480);
    setColour(3);
    drawRectangle(10, 10, 50, 50);
    setColour(6);
    // This line splits the interior into columns 11 to 29 and 31 to 49. The fill starts in the
    // left part and must cross column 30 to reach the right one.
    drawVerticalLine(30, 11, 49);
    floodFill(20, 20, 3);
    EXPECT_EQ(pixelsOf(6), rectangleSet(11, 11, 49, 49));
    setColour(3);
    // The interior is now all colour 6 and the newly filled pixels count as boundary at once; the
    // result is the solid box, outline included.
    floodFill(20, 20, 3);
    EXPECT_EQ(pixelsOf(3), rectangleSet(10, 10, 50, 50));
}

// --- viewport --------------------------------------------------------------

TEST_F(SurfaceTest, ViewportClipsAtTheScreenEdgeAndIsRestoredWhole) {
    setViewport(0, 32, 679, 480);
    EXPECT_EQ(surface.originY, 32);
    setColour(9);
    fillRectangle(0, 0, 2000, 2000);
    EXPECT_EQ(pixelsOf(9), rectangleSet(0, 32, 639, 479));
    const uint8_t blackPalette[16][3] = {};
    // The palette sits in the same frame buffer as the pixels and is still all zero at this point,
    // so a fill that ran past its limits into it would show.
    EXPECT_EQ(std::memcmp(surface.screen.palette, blackPalette, sizeof blackPalette), 0);
    moveTo(0, 0);
    setColour(4);
    lineTo(0, -10);  // above the viewport: only its first pixel shows
    EXPECT_EQ(pixelsOf(4), PixelSet({{0, 32}}));

    // Opening the viewport again must give back the full area, including the 32 rows above the
    // former origin.
    setViewport(0, 0, 679, 480);
    clearScreen();
    setColour(9);
    fillRectangle(0, 0, 639, 479);
    EXPECT_EQ(pixelsOf(9).size(), size_t(SCREEN_WIDTH * SCREEN_HEIGHT));
}

TEST_F(SurfaceTest, ViewportOriginMovesDrawingAndClearOnlyClearsIt) {
    paintScreen(2);
    setViewport(100, 50, 199, 149);
    setColour(5);
    fillRectangle(0, 0, 0, 0);
    EXPECT_EQ(getPixel(100, 50), 5);
    clearViewport();
    // Clearing sets colour 0 in the 100 by 100 viewport, including the pixel just drawn, and the
    // next check finds the surroundings untouched.
    EXPECT_EQ(pixelsOf(0), rectangleSet(100, 50, 199, 149));
    EXPECT_EQ(pixelsOf(2).size(), size_t(SCREEN_WIDTH * SCREEN_HEIGHT) - 100 * 100);

    // Corners in either order give the same viewport.
    setViewport(199, 149, 100, 50);
    EXPECT_EQ(surface.originX, 100);
    EXPECT_EQ(surface.originY, 50);
    // A viewport wholly off the screen takes no drawing at all.
    paintScreen(2);
    setViewport(700, 500, 800, 600);
    fillRectangle(-1000, -1000, 1000, 1000);
    clearViewport();
    EXPECT_EQ(pixelsOf(2).size(), size_t(SCREEN_WIDTH * SCREEN_HEIGHT));
}

// --- text ------------------------------------------------------------------

TEST_F(SurfaceTest, FontHasAsciiAndTheFullBlock) {
    for (int code = 33; code <= 126; ++code) {
        bool inked = false;
        for (int line = 0; line < CELL_HEIGHT; ++line) inked = inked || fontGlyphs[code][line] != 0;
        EXPECT_TRUE(inked) << "character " << code;
    }
    for (int line = 0; line < CELL_HEIGHT; ++line) {
        EXPECT_EQ(fontGlyphs[' '][line], 0);
        EXPECT_EQ(fontGlyphs[219][line], 0xFF);
    }
    // Box drawing comes through the code page mapping: a horizontal line.
    int full = 0;
    // Each comparison adds 1 for a row inked across the full cell width.
    for (int line = 0; line < CELL_HEIGHT; ++line) full += fontGlyphs[196][line] == 0xFF;
    EXPECT_GE(full, 1);
}

TEST_F(SurfaceTest, CharacterPaintsItsWholeCell) {
    paintScreen(9);
    // The order is top row, left column, bottom row, right column, all counted from 1 and
    // inclusive.
    setTextWindow(3, 5, 10, 20);
    setTextPosition(2, 3);
    setTextColour(4);
    outText("A");
    // Window row 2, column 3 is screen row 4, column 7: pixels 48..55, 48..63.
    EXPECT_TRUE(cellShows(4, 7, 'A', 4));
    // Exactly one cell of 128 pixels lost the colour 9 background, so the character paints its
    // unlit pixels too.
    EXPECT_EQ(pixelsOf(9).size(), size_t(SCREEN_WIDTH * SCREEN_HEIGHT) - CELL_WIDTH * CELL_HEIGHT);
    EXPECT_FALSE(pixelsOf(4).empty());

    // Code 219, the full block, fills the next cell with the text colour.
    outText("\xDB");
    for (int y = 48; y < 64; ++y) {
        for (int x = 56; x < 64; ++x) EXPECT_EQ(getPixel(x, y), 4);
    }
    // A space erases what was there.
    setTextPosition(2, 3);
    outText(" ");
    EXPECT_TRUE(cellShows(4, 7, ' ', 4));
}

TEST_F(SurfaceTest, LineBreaksAndReturnsMoveInsideTheWindow) {
    setTextWindow(5, 10, 12, 30);
    setTextPosition(1, 4);
    // Starts at screen row 5, column 13. The line break goes to column 1 of the next row, while
    // the return goes to column 1 of the same row.
    outText("ab\nc\rd");
    EXPECT_TRUE(cellShows(5, 13, 'a', 15));
    EXPECT_TRUE(cellShows(5, 14, 'b', 15));
    // 'c' went to column 1 of the next row and 'd' then replaced it.
    EXPECT_TRUE(cellShows(6, 10, 'd', 15));
    EXPECT_EQ(surface.textRow, 2);
    EXPECT_EQ(surface.textColumn, 2);
}

TEST_F(SurfaceTest, TextPositionsOutsideTheWindowAreClamped) {
    struct Case {
        int row, column, screenRow, screenColumn;
    };
    // The window has 8 rows and 16 columns. (99, 99) becomes (8, 16), which is screen (10, 20);
    // (0, -5) becomes (1, 1), which is (3, 5); (4, 99) keeps its row, 3 + 4 - 1 = 6.
    const Case cases[] = {{99, 99, 10, 20}, {0, -5, 3, 5}, {4, 99, 6, 20}, {99, 2, 10, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        clearScreen();
        setTextWindow(3, 5, 10, 20);
        setTextPosition(c.row, c.column);
        outText("X");
        EXPECT_TRUE(cellShows(c.screenRow, c.screenColumn, 'X', 15));
        // The ink on the whole screen equals one X, so no second copy landed elsewhere.
        EXPECT_EQ(pixelsOf(15).size(), inkOf('X'));
    }
}

TEST_F(SurfaceTest, TextWrapsAtTheRightEdgeOnlyWhenMoreFollows) {
    setTextWindow(10, 1, 12, 5);
    setTextPosition(1, 1);
    outText("above");
    // Filling the last row exactly does not scroll yet.
    setTextPosition(3, 1);
    outText("abcde");
    EXPECT_TRUE(rowShows(10, 1, "above"));
    EXPECT_TRUE(rowShows(11, 1, "     "));
    EXPECT_TRUE(rowShows(12, 1, "abcde"));
    // The next character scrolls the window and lands in column 1.
    outText("f");
    // The blank middle row moved up here and "above" is gone.
    EXPECT_TRUE(rowShows(10, 1, "     "));
    EXPECT_TRUE(rowShows(11, 1, "abcde"));
    EXPECT_TRUE(rowShows(12, 1, "f    "));
    // A full row followed by a line break gives no empty row.
    setTextPosition(1, 1);
    outText("vwxyz\nq");
    EXPECT_TRUE(rowShows(10, 1, "vwxyz"));
    // Only the first cell changed: "abcde" was still in this row, and a line break does not erase
    // the row it enters.
    EXPECT_TRUE(rowShows(11, 1, "qbcde"));
}

TEST_F(SurfaceTest, ARowBelowTheWindowScrollsItUp) {
    paintScreen(9);
    setTextWindow(20, 30, 22, 40);
    clearTextWindow();
    // Cells counted from 1 become pixels counted from 0: x runs from 232 to 319 and y from 304 to
    // 351.
    EXPECT_EQ(pixelsOf(0), rectangleSet(29 * 8, 19 * 16, 40 * 8 - 1, 22 * 16 - 1));
    // Four lines go into three rows, so "1" is scrolled out. No position is set first: output
    // starts at the window's top left cell.
    outText("1\n\xDB\n3\n4");
    EXPECT_TRUE(cellShows(20, 30, 219, 15));
    EXPECT_TRUE(cellShows(21, 30, '3', 15));
    EXPECT_TRUE(cellShows(22, 30, '4', 15));
    // The scroll moved only the window.
    EXPECT_EQ(pixelsOf(9).size(), size_t(SCREEN_WIDTH * SCREEN_HEIGHT) - 11 * 3 * 128);
    EXPECT_EQ(surface.textRow, 3);
}

TEST_F(SurfaceTest, TextIgnoresTheViewport) {
    setViewport(300, 300, 310, 310);
    setTextWindow(1, 1, 1, 10);
    outText("W");
    EXPECT_TRUE(cellShows(1, 1, 'W', 15));
}

// --- images ----------------------------------------------------------------

TEST_F(SurfaceTest, ImageOverSixtyFourKilobytesRoundTrips) {
    // The pattern changes by 7 from column to column and by 3 from row to row, modulo 16, so an
    // image put back one pixel off would not match.
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) surface.screen.pixels[y][x] = static_cast<uint8_t>((x * 7 + y * 3) % 16);
    }
    static platform::FrameBuffer before;
    std::memcpy(before.pixels, surface.screen.pixels, sizeof before.pixels);
    // A 4 byte header plus one byte per pixel gives 128004, too much for a 16 bit size or offset.
    const long size = imageSize(0, 100, 639, 299);
    EXPECT_EQ(size, 4 + 640L * 200);
    std::vector<uint8_t> image(size);
    // The corners are given in reverse; the image must still start at the top left, as the later
    // comparison shows.
    getImage(639, 299, 0, 100, image.data());
    // Width and height are stored low byte first: 640 is 0x80 followed by 0x02.
    EXPECT_EQ(image[0] | image[1] << 8, 640);
    EXPECT_EQ(image[2] | image[3] << 8, 200);
    paintScreen(0);
    putImage(0, 100, image.data());
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        bool inside = y >= 100 && y <= 299;
        // Every 37th column is enough to name a wrong pixel in the message; the memcmp after the
        // loop covers every pixel of the copied rows.
        for (int x = 0; x < SCREEN_WIDTH; x += 37) {
            ASSERT_EQ(surface.screen.pixels[y][x], inside ? before.pixels[y][x] : 0) << x << "," << y;
        }
    }
    EXPECT_EQ(std::memcmp(surface.screen.pixels[100], before.pixels[100], 200 * SCREEN_WIDTH), 0);
}

TEST_F(SurfaceTest, ImagePutElsewhereAndClippedToTheScreen) {
    for (int y = 30; y < 35; ++y) {
        // Values run from 1 to 15, so a pixel that was not copied, still 0, cannot pass for image
        // content.
        for (int x = 20; x < 30; ++x) surface.screen.pixels[y][x] = static_cast<uint8_t>(1 + (x + y) % 15);
    }
    // Viewport coordinates: the viewport's origin is (20, 30).
    setViewport(20, 30, 100, 100);
    std::vector<uint8_t> image(imageSize(0, 0, 9, 4));
    ASSERT_EQ(image.size(), 4u + 50);
    getImage(0, 0, 9, 4, image.data());
    setViewport(0, 0, 679, 480);
    putImage(100, 200, image.data());
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 10; ++x) EXPECT_EQ(getPixel(100 + x, 200 + y), getPixel(20 + x, 30 + y));
    }
    // Partly off the screen: what fits is drawn, nothing else is touched.
    putImage(635, 477, image.data());
    // From (635, 477) only 5 of the 10 columns and 3 of the 5 rows fit on the screen.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) EXPECT_EQ(getPixel(635 + x, 477 + y), getPixel(20 + x, 30 + y));
    }
    putImage(-7, -2, image.data());
    // With the corner at (-7, -2), image column 7 and row 2 land on (0, 0); their source is (20 +
    // 7, 30 + 2). Columns 0 to 2 are covered, so x = 3 below stays black.
    EXPECT_EQ(getPixel(0, 0), getPixel(27, 32));
    EXPECT_EQ(getPixel(2, 2), getPixel(29, 34));
    EXPECT_EQ(getPixel(3, 0), 0);
    // Pixels off the screen read as 0.
    std::vector<uint8_t> edge(imageSize(638, 0, 641, 0), 0xEE);
    getImage(638, 0, 641, 0, edge.data());
    // Pixels follow the 4 byte header, so edge[4] is x = 638 and edge[6] is x = 640, the first one
    // off the screen. The 0xEE filling shows that the 0 there was really written.
    EXPECT_EQ(edge[4], getPixel(638, 0));
    EXPECT_EQ(edge[6], 0);
    EXPECT_EQ(getPixel(640, 0), 0);
    EXPECT_EQ(getPixel(-1, 5), 0);
}

TEST_F(SurfaceTest, ImageTooWideForItsHeaderHasNoSize) {
    // The width would be 70001, beyond the 65535 that two header bytes can hold.
    EXPECT_EQ(imageSize(0, 0, 70000, 0), 0);
    uint8_t guard[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    getImage(0, 0, 70000, 0, guard);
    // A header written anyway would have put 113, the low byte of 70001, here.
    EXPECT_EQ(guard[0], 1);
}

// --- palette, colours and mode ---------------------------------------------

TEST_F(SurfaceTest, PaletteEntryFromOneValue) {
    // The lowest byte goes to component 0 and the third byte to component 2.
    setPaletteColour(5, 63 * 65536 + 32 * 256 + 16);
    EXPECT_EQ(surface.screen.palette[5][0], 16);
    EXPECT_EQ(surface.screen.palette[5][1], 32);
    EXPECT_EQ(surface.screen.palette[5][2], 63);
    // Bytes of 255 must end as 63, the highest component value, and the fourth byte has no effect.
    setPaletteColour(0, 0xFFFFFFFFu);
    EXPECT_EQ(surface.screen.palette[0][0], 63);
    EXPECT_EQ(surface.screen.palette[0][1], 63);
    EXPECT_EQ(surface.screen.palette[0][2], 63);
    uint8_t before[16][3];
    std::memcpy(before, surface.screen.palette, sizeof before);
    setPaletteColour(16, 0x010101);
    setPaletteColour(-1, 0x010101);
    // Only indexes 0 to 15 exist; 16 and -1 must be ignored without touching neighbouring entries.
    EXPECT_EQ(std::memcmp(before, surface.screen.palette, sizeof before), 0);
}

TEST_F(SurfaceTest, ModeSwitchStartsFromTheDefaults) {
    setColour(3);
    setTextColour(5);
    setViewport(10, 10, 20, 20);
    setTextWindow(2, 2, 3, 3);
    paintScreen(7);
    ASSERT_TRUE(setGraphicsMode());
    EXPECT_TRUE(surface.graphicsMode);
    EXPECT_EQ(getColour(), 15);
    EXPECT_EQ(getTextColour(), 15);
    EXPECT_EQ(pixelsOf(0).size(), size_t(SCREEN_WIDTH * SCREEN_HEIGHT));
    setColour(1);
    fillRectangle(0, 0, 639, 479);
    // A full screen shows that the viewport was reset: the old one would have let only 11 by 11
    // pixels through.
    EXPECT_EQ(pixelsOf(1).size(), size_t(SCREEN_WIDTH * SCREEN_HEIGHT));
    // With the old 2 by 2 text window this position would be clamped to screen row 3, column 3.
    // Row 30, column 80 is the last cell of the screen, and filling it must not scroll.
    setTextPosition(30, 80);
    outText("Z");
    EXPECT_TRUE(cellShows(30, 80, 'Z', 15));
}

// Stands in for a display: `display` decides whether entering graphics mode succeeds, and the
// other members record what the surface code called.
class RecordingBackend : public HeadlessBackend {
public:
    explicit RecordingBackend(bool displayAvailable) : HeadlessBackend({}, true), display(displayAvailable) {}
    bool enterGraphicsMode(const platform::FrameBuffer& frame) override {
        // Keeps the address rather than a copy, so a test can check which buffer was handed over.
        shown = &frame;
        return display;
    }
    void leaveGraphicsMode() override { ++leaves; }
    void busy() override { ++busyCalls; }
    bool display;
    const platform::FrameBuffer* shown = nullptr;
    int leaves = 0;
    int busyCalls = 0;
};

TEST_F(SurfaceTest, ModeSwitchReportsAMissingDisplay) {
    RecordingBackend none(false);
    platform::install(&none);
    EXPECT_FALSE(setGraphicsMode());
    EXPECT_FALSE(surface.graphicsMode);
    restoreDisplayMode();
    // Graphics mode was never entered, so restoring must not tell the backend to leave it.
    EXPECT_EQ(none.leaves, 0);

    RecordingBackend window(true);
    platform::install(&window);
    EXPECT_TRUE(setGraphicsMode());
    // The backend must get the live screen itself, as later drawing would not show in a copy.
    EXPECT_EQ(window.shown, &surface.screen);
    restoreDisplayMode();
    EXPECT_EQ(window.leaves, 1);
    EXPECT_FALSE(surface.graphicsMode);
    // The recording backends are locals, so the fixture's own backend has to be installed again
    // before they are destroyed. The EXPECT checks do not return early, so this line is reached
    // even after a failure.
    platform::install(&backend());
}

TEST_F(SurfaceTest, HeavyOperationsLetTheWindowShowProgress) {
    RecordingBackend window(true);
    platform::install(&window);
    std::vector<uint8_t> image(imageSize(0, 0, 3, 3));
    getImage(0, 0, 3, 3, image.data());
    // Read after getImage, so the preparation of the image is not counted.
    int before = window.busyCalls;
    clearViewport();
    fillRectangle(0, 0, 5, 5);
    floodFill(100, 100, 3);
    putImage(0, 0, image.data());
    outText("x");
    moveTo(0, 0);
    lineTo(10, 10);
    // Seven calls follow the reading of `before`. The total fits one signal for each of the six
    // that draw, with none for moveTo, which only sets the position.
    EXPECT_EQ(window.busyCalls - before, 6);
    platform::install(&backend());
}

}  // namespace
