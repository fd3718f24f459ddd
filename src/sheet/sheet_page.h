// The abstract page a draft sheet is drawn on: rectangles, lines and text in
// whole page units, in the order they are painted, later shapes over earlier
// ones. Each output format paints it in its own way (PDF, SVG, PNG), so what
// the sheet shows is decided once.
//
// Coordinates: x to the right and y downwards from the page's top-left
// corner. Colours are indices 0..15 into the sheet's palette: the sheet's own
// inks below 8, the draft's eight yarn colours as their colour indices 8..15.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The sheet's own inks.
constexpr uint8_t INK_PAPER = 0;
constexpr uint8_t INK_BLACK = 1;
constexpr uint8_t INK_GRID = 2;     // the lines between cells
constexpr uint8_t INK_OUTLINE = 3;  // floats longer than the limit

enum class ShapeKind {
    RECTANGLE,  // the rectangle filled
    FRAME,      // a band `stroke` wide just inside the rectangle's edges
    LINE,       // a straight band: the rectangle, one side of it the thickness
    TEXT,       // one line of text in a box `height` high
};

// Where the text lies against its x: from it, centred on it, or up to it.
enum class TextAnchor { START, MIDDLE, END };

struct SheetShape {
    ShapeKind kind = ShapeKind::RECTANGLE;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    uint8_t colour = INK_PAPER;
    int stroke = 0;  // FRAME only
    TextAnchor anchor = TextAnchor::START;  // TEXT only
    std::string text;  // TEXT only: printable ASCII
};

struct SheetPage {
    int width = 0;
    int height = 0;
    std::vector<SheetShape> shapes;
};
