// The title screen shown when the program starts without a draft, or when the
// draft named on the command line cannot be read: the banner on the title
// bar and, below it, a piece of cloth (the current warp over a plain-weave
// ground) with the program's name woven into it as long weft floats. It uses
// the woven view's yarn drawing, so it follows the current yarn geometry and
// palette, and it is never mirrored.
#pragma once

// Draws the title screen: banner, view area cleared, warp, plain-weave ground
// in colour 15, logo; afterwards the viewport is the whole screen again. The
// sample buffer is left holding the warp alone. Returns 1.
int showTitleScreen();

// Draws every letter of the logo with logoFloat, in the current graphics
// colour, into the current viewport.
void drawLogo();

// One weft float of the logo in the cloth's grid: on pick `pick`, from the
// first column of warp end `firstEnd` to lastEnd x (warp pitch) - warpGap,
// weftWidth pixels thick, in the current graphics colour and recorded
// nowhere. With the start-up geometry the float ends on the gap pixel after
// end lastEnd - 1.
void logoFloat(int pick, int firstEnd, int lastEnd);
