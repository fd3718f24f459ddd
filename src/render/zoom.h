// Zoom and the Display menu. Zoom scales the yarn geometry for one drawing
// without touching the draft: the cloth is drawn with the zoomed form of the
// stored gaps and widths, which stay as they are. Levels run from -31 to 30;
// level z > 0 shows the cloth z + 1 times larger, level z < 0 1 - z times
// smaller.
//
// The rules are pure functions of a geometry and a level. The Display menu's
// actions work on the program's draft and view flags; they take the menu
// engine's arguments (item index and box) and ignore them, so they can also
// be called with none.
#pragma once

#include <cstdint>

#include "draft/draft.h"

// The Display menu's items, in table order.
constexpr int DISPLAY_FRONT = 0;
constexpr int DISPLAY_BACK = 1;
constexpr int DISPLAY_IN = 2;
constexpr int DISPLAY_OUT = 3;
constexpr int DISPLAY_FULL_SIZE = 4;
constexpr int DISPLAY_OK = 5;

constexpr int MAX_ZOOM = 30;

// v at level `zoom`: v when zoom is 0, v * (zoom + 1) above, v / (1 - zoom)
// truncated toward zero below, held in 16 bits. zoomScale(100, zoom) is the
// percentage shown.
int16_t zoomScale(int v, int zoom);

// The percentage of level `zoom` as the title line and the Display menu show
// it: zoomScale(100, zoom) in decimal followed by "%", e.g. "300%", "33%".
struct PercentText {
    char text[16];
};
PercentText zoomPercentText(int zoom);

// The geometry `yarn` drawn at level `zoom`. Zooming in multiplies the four
// values; zooming out divides them rounding up and then narrows the pitch
// that has grown too large, gaps before widths, until the warp to weft pitch
// proportion (in tenths) is the unzoomed one again. A yarn that would vanish
// keeps one pixel of width; so does a pitch narrowed to nothing.
YarnGeometry zoomedGeometry(const YarnGeometry& yarn, int zoom);

// 1 while `zoom` is below 30.
int canZoomIn(int zoom);
// 1 while `zoom` is at least -30 and `yarn` at that level keeps some warp
// (gap or width) and some weft: zooming out one more step is tested before it
// is taken.
int canZoomOut(const YarnGeometry& yarn, int zoom);

// The lowest level the Display menu's Out reaches from 100% with the stored
// geometry `yarn`: Out steps down while canZoomOut holds at the level it
// leaves. Levels from this one up to MAX_ZOOM are the ones the screen can
// show for that yarn.
int lowestZoom(const YarnGeometry& yarn);

// The Display item that cannot be chosen now: DISPLAY_IN when canZoomIn fails
// at the view's zoom, else DISPLAY_OUT when canZoomOut fails for the draft's
// stored geometry at that zoom, else -1.
int unavailableDisplayItem();

// The Front item and the draft editor's redraw: the woven view of the
// program-wide draft drawn with zoomedGeometry of its stored geometry at the
// program-wide level, which is never written into the draft. Returns 0 (the
// new picture covers the menu, which closes).
int redrawZoomed(int item = 0, int top = 0, int left = 0, int bottom = 0, int right = 0);

// The Back item: the zoomed cloth drawn from the back (every interlacement
// inverted, mirrored against the front) and recorded as shown from the back.
// Afterwards backView is 0 and drawFromRight keeps its meaning, stored as a
// toggle stores it (0 or 1). Returns 0.
int showBackSide(int item = 0, int top = 0, int left = 0, int bottom = 0, int right = 0);

// In, Out and 100%: change the level only (In up to 30, Out while canZoomOut
// holds, 100% back to 0); the cloth keeps its old zoom until redrawn. Each
// returns 1 so the menu is redrawn with the new percentage.
int zoomIn(int item = 0, int top = 0, int left = 0, int bottom = 0, int right = 0);
int zoomOut(int item = 0, int top = 0, int left = 0, int bottom = 0, int right = 0);
int zoomReset(int item = 0, int top = 0, int left = 0, int bottom = 0, int right = 0);

// Inside the Display menu's box, in colour 4: "DISPLAY WEAVE" at row 1 and
// "ZOOM" with zoomScale(100) of the view's zoom and "%" at row 5.
void showZoomPanel();
