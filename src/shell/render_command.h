// Rendering a draft file to a picture without starting any backend: the
// woven view the screen would show of that draft, written as an 8-bit palette
// PNG of the 640 x 448 view area.
#pragma once

#include <string>

#include "draft/draft.h"
#include "draft/yarn_measures.h"

// What to draw and where: the draft file, the PNG to write, the zoom level
// (as the Display menu counts it), the back instead of the front, the
// "Draw from" setting at "Right", and whether a WIF draft too large is
// fitted (draft/draft_fit.h) rather than refused.
struct RenderRequest {
    std::string input;
    std::string output;
    int zoom = 0;
    bool back = false;
    bool fromRight = false;
    bool fit = false;
    int pixelsPerInch = DEFAULT_PIXELS_PER_INCH;  // the screen calibration a WIF's yarn sizes are measured at
};

// Reads the draft, draws its woven view as the Display menu's Front (or Back)
// draws it on the screen at that zoom level and with that drawing direction,
// and writes the view area to the output ("-" for the standard output, see
// platform::replaceFile): pixel value = colour index, palette = the screen
// colours with that draft loaded. Returns 0 when the picture was written.
// Otherwise returns 1 with a one-line reason in `reason`: the output's name
// is empty, the input cannot be read or holds no draft, the level is one the
// Display menu cannot reach for the draft's yarn, or the output cannot be
// written (a file that stood there before is then left as it was).
int renderDraftPicture(const RenderRequest& request, std::string& reason);
