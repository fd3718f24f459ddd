/*
 * Offers the cloth's area in two forms, a canvas and a surface viewport.
 */
#include "render/view_area.h"

#include "ui/surface.h"

static_assert(VIEW_WIDTH == SCREEN_WIDTH && VIEW_TOP + VIEW_HEIGHT == SCREEN_HEIGHT,
              "the view area fills the screen below the title lines");

Canvas viewCanvas() { return screenCanvas(0, VIEW_TOP, VIEW_WIDTH - 1, VIEW_TOP + VIEW_HEIGHT - 1); }

void openViewArea() {
    setViewport(0, VIEW_TOP, VIEWPORT_RIGHT, VIEWPORT_BOTTOM);
    // Cleared only after the viewport is set, so the title rows stay.
    clearViewport();
}

void closeViewArea() { setViewport(0, 0, VIEWPORT_RIGHT, VIEWPORT_BOTTOM); }
