// Painting helpers shared by the surface's own sources: they work in screen
// pixels on coordinates the caller has already clipped, and are not part of
// the surface's interface.
#pragma once

// Paints the screen rectangle left..right x top..bottom (inclusive, inside the
// screen) in `colour`; an empty rectangle paints nothing.
void paintScreenRectangle(int left, int top, int right, int bottom, int colour);
