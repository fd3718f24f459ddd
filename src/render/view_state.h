// How the cloth on the screen is looked at, and how it was last drawn: the
// program-wide view flags. The Display menu, New and Open change them; the
// title line and the printouts report the drawing they describe.
#pragma once

#include <cstdint>

struct ViewState {
    uint8_t backView;       // the next drawing shows the back of the cloth
    uint8_t shownBack;      // backView of the drawing on the screen
    int8_t zoom;            // the zoom level, -31..30
    int8_t shownZoom;       // the zoom level of the drawing on the screen
    uint8_t drawingWeave;   // 1 only while the woven view itself is drawn
    uint8_t drawFromRight;  // the cloth starts at the right edge of the screen
};

extern ViewState viewState;

// Every flag 0, as at program start (the settings then give drawFromRight).
void resetViewState();

// Whether the drawing of the woven view under way is mirrored: drawFromRight
// applies only while drawingWeave says the woven view itself is drawn.
bool mirroredWhileDrawing(const ViewState& view);
