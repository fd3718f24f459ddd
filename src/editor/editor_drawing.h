// The draft editor's screen: its geometry for the numbers of harnesses and
// pedals on show, the three grids with their marks, lines, number labels and
// scroll strips, the control panel, the cursor frame and the focus frames.
// Everything is drawn from the program-wide EditorState, of which only
// `layout` and `shownCursor` are changed here.
#pragma once

#include "editor/editor_state.h"

// The editor's colour roles while it is open.
constexpr int EDITOR_BACKGROUND = 0;  // also erases marks, frames and strips
constexpr int EDITOR_FOCUS = 1;       // cursor frame on the grids, focused button
constexpr int EDITOR_THIN = 3;        // thin lines, strips with more to see
constexpr int EDITOR_INK = 4;         // marks, thick lines, labels, triangles

// The geometry for `sheds` harnesses and `pedals` pedals (2..16 each).
EditorLayout layoutFor(int sheds, int pedals);
// Fills editor.layout from shedCount and pedalCount.
void computeLayout();

// Top-left corner of a cell in the current layout: tie-up (pedal, harness),
// threading (visible column, harness), treadling (pedal, visible row).
struct CellCorner {
    int left, top;
};
CellCorner cellCorner(const EditorCursor& cell);
// 1 when the cell lies inside its grid in the current layout.
int cellShown(const EditorCursor& cell);

// The full redraw: layout, background, tie-up, treadling, threading and
// panel. Neither the cursor frame nor the focus frames are drawn.
void drawEditorScreen();

// One whole grid with its lines, marks, labels and strips, over what is on
// the screen.
void drawTieUp();
void drawThreading();
void drawTreadling();
// The same after a scroll step: the old labels and ticks are wiped first.
void redrawThreading();
void redrawTreadling();

// The marks of one line of cells; nothing for a line outside the grid.
void drawTieUpRow(int harness);
void drawThreadingColumn(int column);
void drawTreadlingRow(int row);

// The number n in colour 4 at the text cell of the pixel point (x, y): in the
// text row holding y (the next one when y lies in the lower half of a row),
// ending at the text column boundary at or left of x.
void drawNumberLabel(int x, int y, int n);

// The four scroll strips: colour 3 with arrows where there is more to see,
// background with a bar along the grid's edge at the limit.
void drawThreadingStrips();
void drawTreadlingStrips();

// A triangle with corners a, b, c outlined by three lines in the current
// colour and filled from the point `inside` up to that outline.
struct Point {
    int x, y;
};
void paintTriangle(Point a, Point b, Point c, Point inside);

// The panel's labels and triangles.
void drawPanel();

// Erases the frame of shownCursor, makes the cursor the shown one and frames
// it in `colour`. A frame whose cell lies outside its grid is not drawn.
void drawCursorFrame(int colour);

// The eight buttons' frames for `focus`: a double frame in colour 1 on the
// focused button, a plain colour-3 frame on the others; the cursor frame in
// colour 4 while a button has the focus and in colour 1 while the grids have it.
void drawFocusFrames(int focus);
