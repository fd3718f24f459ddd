// The preview boxes: a small square of warp ends or picks drawn at the
// draft's yarn geometry and colours, beside the yarn dialogs and the
// single-colour hue editors, so the user sees the spacing or the colour being
// changed.
//
// Each box is the 128 x 128 pixel square from screen pixel
// ((left + 3) * 8, (bottom - 9) * 16) to ((left + 19) * 8, (bottom - 1) * 16),
// both corners included, where (left, bottom) are the dialog's first column
// and last row in text cells. The box is left as the graphics viewport
// (origin at its top-left corner), so later drawing in whole-screen
// coordinates sets the whole screen first. The previews are never mirrored:
// their callers draw them while no cloth is being drawn. Nothing is recorded
// in the sample buffer.
#pragma once

#include "draft/draft.h"

// Makes the box the viewport, clears it to colour 0 and fills it, (0, 0) to
// (128, 128), with the preview ground, colour 2.
void drawPreviewBox(int left, int bottom);

// The box, then vertical warp ends from the box's left edge, rows 2..126,
// `warpWidth` pixels wide and `warpGap` apart: ends of warp positions 2 to
// 128 / (warp pitch) + 2, each in its warp colour.
void drawWarpPreview(const Draft& draft, int left, int bottom);

// The box, then horizontal picks across it from its top edge, `weftWidth`
// pixels high and `weftGap` apart: picks of positions 0 to
// 128 / (weft pitch) + 2, each in its weft colour; those that run past the
// box are clipped.
void drawWeftPreview(const Draft& draft, int left, int bottom);
