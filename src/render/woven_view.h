// The woven view: the cloth the draft produces, drawn below the menu bar on
// screen rows 32..479. Every warp end is drawn first as a vertical yarn, then
// every pick as its float runs laid over the warp, each yarn in its colour
// from the colour sequences. While the view is drawn its top-left 200 x 140
// pixels are recorded in the SampleBuffer.
//
// The view is drawn mirrored (view column x on screen column 639 - x) only
// while both drawingWeave and drawFromRight are set, so the title screen and
// the dialog previews are never mirrored.
#pragma once

// The full drawing: clears the view area and the sample buffer, draws warp
// and weft with drawingWeave set, then records shownBack = backView and
// shownZoom = zoom. Drawing happens in the viewport (0, 32)-(679, 480);
// afterwards the viewport is the whole screen again.
void drawWovenView();

// The same drawing without touching drawingWeave, shownBack or shownZoom;
// its callers set and record those themselves.
void drawWovenViewBare();

// Every warp end as a vertical yarn from view row 0 to 450 in its warp colour:
// sets drawnEndCount to 640 / (warp pitch) + 15 and the column of each drawn
// end. Draws into the current viewport.
void drawWarpPass();

// Every pick, from the top of the view down, as the float runs of its raised
// ends in its weft colour: 450 / (weft pitch) + 1 picks. Needs the warp pass
// before it.
void drawWeftPass();

// The title screen's ground: 450 / (weft pitch) + 10 picks of plain weave in
// the current graphics colour, recorded nowhere. Needs the warp pass before it.
void drawPlainWeaveGround();

// The yarn primitives: a band of `thickness` one-pixel lines in the current
// graphics colour, in view coordinates. The vertical yarn draws the lines from
// (x1 + k, y1) to (x2 + k, y2), the horizontal one from (x1, y1 + k) to
// (x2, y2 + k), for k = 0 .. thickness - 1; nothing for a thickness below 1,
// and the horizontal yarn draws nothing when x1 > x2 (an empty float run).
// `colour` is the colour index 8..15 to record in the SampleBuffer (warp as
// colour - 7 in the buffer columns of x1 + k below 200, weft as colour + 1 in
// the buffer rows of y1 + k below 140 when x1 is below 200), or NO_SAMPLE to
// record nothing.
void paintVerticalYarn(int x1, int y1, int x2, int y2, int thickness, int colour);
void paintHorizontalYarn(int x1, int y1, int x2, int y2, int thickness, int colour);

// Restricts drawing to the view area, screen rows 32..479: the viewport
// (0, 32)-(679, 480), whose origin is screen row 32. openViewArea also clears
// the area to colour 0; closeViewArea gives back the whole screen,
// (0, 0)-(679, 480).
void openViewArea();
void closeViewArea();

// True while the view is drawn mirrored: drawingWeave and drawFromRight are
// both set.
bool drawingMirrored();

// The renderer back to its state at program start: empty tables and no
// sample buffer (start-up allocates it).
void resetRenderer();
