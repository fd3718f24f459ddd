// The view area: the part of the screen below the two title lines on which
// the cloth is shown, screen rows 32..479 over the whole width.
#pragma once

#include "ui/canvas.h"

constexpr int VIEW_TOP = 32;
constexpr int VIEW_WIDTH = 640;
constexpr int VIEW_HEIGHT = 448;
// The view's last column. The cloth drawn mirrored (from the right) puts view
// column x on column VIEW_RIGHT - x, so that it starts at the right edge of
// the screen.
constexpr int VIEW_RIGHT = VIEW_WIDTH - 1;

// The viewport of the view area for drawing through the surface, and the one
// that gives back the whole screen: both reach past the screen's right and
// bottom edges, which clip whatever lies beyond column 639 or row 479.
constexpr int VIEWPORT_RIGHT = 679;
constexpr int VIEWPORT_BOTTOM = 480;

// The view area as a canvas over the program-wide surface: canvas (0, 0) is
// screen pixel (0, 32), 640 x 448 pixels.
Canvas viewCanvas();

// Restricts drawing through the surface to the view area: the viewport
// (0, 32)-(679, 480), whose origin is screen row 32. openViewArea also clears
// the area to colour 0; closeViewArea gives back the whole screen,
// (0, 0)-(679, 480).
void openViewArea();
void closeViewArea();
