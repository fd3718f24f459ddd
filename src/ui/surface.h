// The graphics surface: our own software rasteriser over a 640 x 480 screen of
// colour indices 0..15 with a 16-entry palette of 6-bit levels.
//
// Coordinates of the drawing operations are relative to the viewport's origin
// and clipped to the viewport; text operations work on the text window in
// 8 x 16 cells and ignore the viewport. Every colour is an index 0..15.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "ui/canvas.h"

constexpr int SCREEN_WIDTH = platform::FrameBuffer::WIDTH;
constexpr int SCREEN_HEIGHT = platform::FrameBuffer::HEIGHT;
constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 16;
constexpr int TEXT_COLUMNS = SCREEN_WIDTH / CELL_WIDTH;  // 80
constexpr int TEXT_ROWS = SCREEN_HEIGHT / CELL_HEIGHT;   // 30

// The pixel column just left of text column `column` (from 1), where boxes
// put their left border and saved areas begin. It is -1 for column 1.
constexpr int pixelLeftOfColumn(int column) { return CELL_WIDTH * (column - 1) - 1; }

// Everything the surface remembers, in one record so tests can reset it.
struct SurfaceState {
    platform::FrameBuffer screen;
    int graphicsColour;
    int currentX, currentY;                      // the current point, viewport coordinates
    int originX, originY;                        // viewport origin on the screen
    int clipLeft, clipTop, clipRight, clipBottom;  // viewport clip, screen pixels, inclusive
    int windowTop, windowLeft, windowBottom, windowRight;  // text window, screen cells from 1
    int textRow, textColumn;                     // text position, relative to the window; the
                                                 // column is one past the window's last while a
                                                 // wrap waits for the next character
    int textColour;
    bool graphicsMode;
};

extern SurfaceState surface;

// Clears the screen and palette to 0 and puts every setting back to what the
// mode switch gives: whole-screen viewport and text window, colours 15.
void resetSurface();

// Mode switch through the platform: true when the 640 x 480 mode is on,
// false when no display could be had. restoreDisplayMode gives back the previous mode.
[[nodiscard]] bool setGraphicsMode();
void restoreDisplayMode();

// Palette entry `index` from one value blue * 65536 + green * 256 + red, each a
// 6-bit level. What is on screen in that index changes at once.
void setPaletteColour(int index, uint32_t blueGreenRed);

void setColour(int colour);
int getColour();

void moveTo(int x, int y);
// One-pixel line from the current point to (x, y), both ends drawn; (x, y)
// becomes the current point.
void lineTo(int x, int y);
// Outline and filled rectangle between two opposite corners, both included.
void drawRectangle(int x1, int y1, int x2, int y2);
void fillRectangle(int x1, int y1, int x2, int y2);
// Fills the area around (x, y) bounded by pixels of colour `boundary`.
void floodFill(int x, int y, int boundary);

// Fast straight lines in the graphics colour for the cloth drawing, with the
// same pixels as moveTo/lineTo would give: (x1..x2, y) and (x, y1..y2), ends
// in either order, clipped to the viewport.
void drawHorizontalLine(int x1, int x2, int y);
void drawVerticalLine(int x, int y1, int y2);

// Drawing is clipped to the pixel rectangle and its top-left corner becomes
// the origin. A rectangle reaching past the screen is cut to it.
void setViewport(int x1, int y1, int x2, int y2);
// The whole screen as the viewport, origin at its top-left pixel.
void setWholeScreenViewport();
void clearViewport();

// Text window in cells (rows and columns from 1), text position relative to
// it (clamped to its last row and column), text colour and output. Each
// character paints its whole 8 x 16 cell, glyph in the text colour on colour
// 0; '\n' moves to column 1 of the next row, '\r' to column 1 of this row.
// Text that runs past the window's right edge wraps, and a new row below the
// window scrolls the window up by one row.
void setTextWindow(int top, int left, int bottom, int right);
void clearTextWindow();
void setTextPosition(int row, int column);
void setTextColour(int colour);
int getTextColour();
void outText(const char* text);

// Screen images: size in bytes of the image of a rectangle (screen corners
// relative to the viewport origin, both included), copy it out, put it back
// with its top-left corner at (x, y). The layout is ours: a 4-byte header
// with width and height, then the pixels row by row. A side longer than 65535
// pixels does not fit the header: imageSize then gives 0 and getImage writes
// nothing.
long imageSize(int x1, int y1, int x2, int y2);
void getImage(int x1, int y1, int x2, int y2, uint8_t* image);
void putImage(int x, int y, const uint8_t* image);

// Reads one screen pixel in absolute screen coordinates (0 outside).
int getPixel(int x, int y);

// The screen rectangle left..right x top..bottom (absolute screen pixels, both
// included) as a canvas over the surface's pixels, cut to the part that lies
// on the screen; a rectangle wholly off the screen gives an empty canvas.
// Drawing onto it changes the screen at once; the viewport, the graphics
// colour and the current point take no part.
Canvas screenCanvas(int left, int top, int right, int bottom);
