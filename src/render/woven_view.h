// The woven view: the cloth a draft produces. Every warp end is drawn first
// as a vertical yarn, then every pick as its float runs laid over the warp,
// each yarn in its colour from the draft's colour sequences. While the cloth
// is drawn its top-left 200 x 140 pixels are recorded in a sample buffer.
//
// The drawing is a function of what it is given: a draft, a yarn geometry,
// the view flags, a canvas and a sample buffer (null: nothing recorded). The
// screen, previews, printing and batch tools share it; the program-wide
// record takes part only through the screen's entry points at the end.
//
// View coordinates: view (0, 0) is the canvas's top-left pixel and the canvas
// clips. Drawn mirrored, view column x lands on canvas column 639 - x (the
// right edge of the screen's view area), and in buffer column 199 - x.
#pragma once

#include <cstdint>

#include "draft/draft.h"
#include "render/view_area.h"
#include "ui/canvas.h"

// How the cloth is looked at: from the back (every interlacement inverted),
// and mirrored left to right.
struct WeaveFlags {
    bool backView;
    bool mirrored;
};

// The whole picture: the canvas and the sample buffer exactly as clearing
// both to 0 and then the warp pass and the weft pass leave them. The canvas
// is put together row by row, each of its rows written once, and sets
// drawnEndCount and the ends' columns as the warp pass does.
void drawWovenCloth(const Draft& draft, const YarnGeometry& yarn, const WeaveFlags& flags, Canvas& canvas,
                    uint8_t* sample);

// Every warp end as a vertical yarn from view row 0 to 450 in its warp colour
// (its colour index taken modulo 16 on the canvas), recorded in the buffer as
// that index - 7: sets drawnEndCount to 640 / (warp pitch) + 15 and the
// column of each drawn end. A pitch below 1 is taken as 1.
void drawWarpPass(const Draft& draft, const YarnGeometry& yarn, bool mirrored, Canvas& canvas, uint8_t* sample);

// Every pick, from the top of the view down, as the float runs of its raised
// ends in its weft colour, recorded as that index + 1: 450 / (weft pitch) + 1
// picks. Needs the warp pass of the same geometry before it.
void drawWeftPass(const Draft& draft, const YarnGeometry& yarn, const WeaveFlags& flags, Canvas& canvas,
                  uint8_t* sample);

// The title screen's ground: 450 / (weft pitch) + 10 picks of plain weave in
// `colour` (modulo 16), recorded nowhere. Needs the warp pass before it.
void drawPlainWeaveGround(const YarnGeometry& yarn, int colour, bool mirrored, Canvas& canvas);

// The screen's drawing of the program-wide draft onto the view area, with the
// SampleBuffer, in geometry `yarn` and the given flags: sets drawingWeave
// around it and then records shownBack = flags.backView and shownZoom = zoom.
// Afterwards the viewport is the whole screen.
void showWovenCloth(const YarnGeometry& yarn, const WeaveFlags& flags);

// The same drawing without touching drawingWeave, shownBack or shownZoom,
// mirrored when `mirrored` says so; its callers set and record those flags
// themselves and choose the mirroring from them (mirroredWhileDrawing).
// Afterwards the viewport is the whole screen.
void drawWovenViewBare(bool mirrored);

// The yarn primitives, drawn through the surface into the current viewport
// in the current graphics colour: a band of `thickness` one-pixel lines in
// view coordinates, mirrored about view column 639 when `mirrored`. The
// vertical yarn draws the lines from (x1 + k, y1) to (x2 + k, y2), the
// horizontal one from (x1, y1 + k) to (x2, y2 + k), for k = 0 ..
// thickness - 1; nothing for a thickness below 1, and the horizontal yarn
// draws nothing when x1 > x2 (an empty float run). `colour` is the colour
// index 8..15 to record in the SampleBuffer (warp as colour - 7 in the
// buffer columns of x1 + k below 200, weft as colour + 1 in the buffer rows
// of y1 + k below 140 when x1 is below 200), or NO_SAMPLE to record nothing.
// The title screen's logo and the colour previews draw with them.
void paintVerticalYarn(int x1, int y1, int x2, int y2, int thickness, int colour, bool mirrored);
void paintHorizontalYarn(int x1, int y1, int x2, int y2, int thickness, int colour, bool mirrored);

// The renderer back to its state at program start: empty tables and no
// sample buffer (start-up allocates it).
void resetRenderer();
