// The full redraw, the control panel, and the frames that show where the
// cursor and the focus are.
#include "editor/editor_drawing.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

// A panel label at (r, c) counted in text cells from the origin's text cell.
struct PanelLabel {
    const char* text;
    int row, column;
};

constexpr PanelLabel PANEL_LABELS[] = {
    {"SHEDS", 1, 1},  {"clear", 3, 1},    {"OK", 1, 18},
    {"cancel", 3, 16}, {"PEDALS", 7, 16}, {"clear", 11, 16},
};

// A panel triangle: its corners and inner point as offsets from the anchor,
// which is itself an offset from the origin.
struct PanelTriangle {
    Point anchor;
    Point a, b, c, inside;
};

constexpr PanelTriangle PANEL_TRIANGLES[] = {
    {{-235, 35}, {0, 10}, {20, 10}, {10, 0}, {10, 5}},   // up: one harness more
    {{-149, 35}, {0, 0}, {20, 0}, {10, 10}, {4, 2}},     // down: one harness fewer
    {{-47, 98}, {0, 0}, {0, 20}, {10, 10}, {2, 5}},      // right: one pedal more
    {{-47, 151}, {10, 0}, {10, 20}, {0, 10}, {5, 10}},   // left: one pedal fewer
};

// The band of the panel below the tie-up and how far left the column below
// it reaches, from the origin.
constexpr int PANEL_BAND_DEPTH = 96;
constexpr int PANEL_COLUMN_LEFT = -97;

void frameCell(const EditorCursor& cell, int colour) {
    if (!cellShown(cell)) return;
    const int size = editor.layout.cellSize;
    const CellCorner corner = cellCorner(cell);
    setColour(colour);
    drawRectangle(corner.left + 1, corner.top + 1, corner.left + size - 1, corner.top + size - 1);
}

}  // namespace

void drawPanel() {
    const EditorLayout& l = editor.layout;
    setTextColour(EDITOR_INK);
    setColour(EDITOR_INK);
    for (const PanelLabel& label : PANEL_LABELS) {
        printAt(label.text, l.originY / CELL_HEIGHT + 2 + label.row, l.originX / CELL_WIDTH - 25 + label.column);
    }
    setTextColour(EDITOR_THIN);
    for (const PanelTriangle& t : PANEL_TRIANGLES) {
        const int x = l.originX + t.anchor.x;
        const int y = l.originY + t.anchor.y;
        paintTriangle({x + t.a.x, y + t.a.y}, {x + t.b.x, y + t.b.y}, {x + t.c.x, y + t.c.y},
                      {x + t.inside.x, y + t.inside.y});
    }
}

void drawEditorScreen() {
    computeLayout();
    const EditorLayout& l = editor.layout;
    // The top band and the column right of the panel; the rest of the screen
    // keeps the cloth drawn before the editor opened.
    setColour(EDITOR_BACKGROUND);
    fillRectangle(0, 0, SCREEN_WIDTH, l.originY + PANEL_BAND_DEPTH);
    fillRectangle(l.originX + PANEL_COLUMN_LEFT, l.originY + PANEL_BAND_DEPTH, SCREEN_WIDTH, SCREEN_HEIGHT);
    drawTieUp();
    drawTreadling();
    drawThreading();
    drawPanel();
}

void drawCursorFrame(int colour) {
    frameCell(editor.shownCursor, EDITOR_BACKGROUND);
    editor.shownCursor = editor.cursor;
    frameCell(editor.cursor, colour);
}

void drawFocusFrames(int focus) {
    const EditorLayout& l = editor.layout;
    for (int b = 0; b < EDITOR_BUTTONS_IN_USE; ++b) {
        const EditorButton& button = EditorButtons[b];
        const int x1 = l.originX + button.left;
        const int y1 = l.originY + button.top;
        const int x2 = l.originX + button.right;
        const int y2 = l.originY + button.bottom;
        const bool focused = b == focus;
        if (focused) drawCursorFrame(EDITOR_INK);
        setColour(focused ? EDITOR_FOCUS : EDITOR_THIN);
        drawRectangle(x1, y1, x2, y2);
        setColour(focused ? EDITOR_FOCUS : EDITOR_BACKGROUND);
        drawRectangle(x1 - 1, y1 - 1, x2 + 1, y2 + 1);
    }
    if (focus == FOCUS_GRID) drawCursorFrame(EDITOR_FOCUS);
}
