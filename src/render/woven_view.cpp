#include "render/woven_view.h"

#include <algorithm>
#include <cstring>

#include "draft/draft.h"
#include "platform/platform.h"
#include "render/band_rows.h"
#include "render/interlacement.h"
#include "render/sample_buffer.h"
#include "ui/surface.h"

namespace {

// The view area: screen rows 32..479. The viewport reaches past the screen's
// edges, which clip whatever lies beyond column 639 or row 479.
constexpr int VIEW_TOP = 32;
constexpr int VIEWPORT_RIGHT = 679;
constexpr int VIEWPORT_BOTTOM = 480;

// Warp ends run from view row 0 to this row, past the bottom of the screen;
// the pick counts are taken from the same height.
constexpr int YARN_LENGTH = 450;
// Ends drawn beyond those that fill the screen's width.
constexpr int EXTRA_ENDS = 15;
// Picks of the title screen's ground beyond those the view needs.
constexpr int EXTRA_GROUND_PICKS = 10;

// A pitch below 1 (only a damaged draft file can carry one) would divide by
// zero and place every yarn on top of the one before; it is taken as 1, which
// keeps the counts within the tables.
int warpPitch() { return std::max(state.draft.yarn.warpWidth + state.draft.yarn.warpGap, 1); }
int weftPitch() { return std::max(state.draft.yarn.weftWidth + state.draft.yarn.weftGap, 1); }

// The warp row and the buffer's warp row; kept for the whole run so that no
// pass allocates.
ScreenBandRow warpRow;
SampleBandRow sampleWarpRow;

// The cover of a pick's float runs depends only on its raised ends, and
// within one pass those depend only on the pick's treadling row (on the
// ground, only on whether the pick is odd). The treadling repeats down the
// view, so each row's cover is worked out once per pass and laid again for
// every later pick on that row. Keys: treadling rows 1..254 as 0..253, then
// the two kinds of ground pick.
constexpr int COVER_KEYS = MAX_PICKS + 2;
struct PickCovers {
    alignas(64) uint8_t rows[COVER_KEYS][SCREEN_WIDTH];
    bool known[COVER_KEYS];
};
PickCovers pickCovers;

void forgetPickCovers() { std::memset(pickCovers.known, 0, sizeof pickCovers.known); }

// Draws the float runs of the pick just computed on view rows y ..
// y + weftWidth - 1 in the graphics colour and records them in the sample
// buffer as `colour` + 1 (nothing for NO_SAMPLE): the pixels that
// paintHorizontalYarn gives for each run. `key` names the pick's row among
// the picks of this pass.
void drawFloatRuns(int y, int colour, int key) {
    const int runs = buildFloatRuns();
    const int thickness = state.draft.yarn.weftWidth;
    if (thickness <= 0) return;
    const bool mirrored = drawingMirrored();
    uint8_t* cover = pickCovers.rows[key];
    if (!pickCovers.known[key]) {
        coverScreenRuns(FloatRuns, runs, mirrored, cover);
        pickCovers.known[key] = true;
    }
    paintBandRows(cover, getColour(), y, y + thickness - 1);
    if (colour == NO_SAMPLE || SampleBuffer == nullptr || y >= SAMPLE_ROWS) return;
    alignas(64) uint8_t sampleCover[SAMPLE_COLUMNS];
    coverSampleRuns(FloatRuns, runs, mirrored, sampleCover);
    recordSampleRows(sampleCover, colour + 1, y, y + thickness - 1);
}

}  // namespace

void openViewArea() {
    setViewport(0, VIEW_TOP, VIEWPORT_RIGHT, VIEWPORT_BOTTOM);
    clearViewport();
}

void closeViewArea() { setViewport(0, 0, VIEWPORT_RIGHT, VIEWPORT_BOTTOM); }

bool drawingMirrored() { return state.drawingWeave != 0 && state.drawFromRight != 0; }

void drawWovenView() {
    openViewArea();
    clearSampleBuffer();
    state.drawingWeave = 1;
    drawWarpPass();
    drawWeftPass();
    state.drawingWeave = 0;
    state.shownBack = state.backView;
    state.shownZoom = state.zoom;
    closeViewArea();
}

void drawWovenViewBare() {
    openViewArea();
    clearSampleBuffer();
    drawWarpPass();
    drawWeftPass();
    closeViewArea();
}

void drawWarpPass() {
    platform::current().busy();
    const int pitch = warpPitch();
    const int width = state.draft.yarn.warpWidth;
    const bool mirrored = drawingMirrored();
    drawnEndCount = static_cast<int16_t>(std::min(SCREEN_WIDTH / pitch + EXTRA_ENDS, MAX_DRAWN_ENDS));
    clearBandRow(warpRow);
    clearBandRow(sampleWarpRow);
    int x = 0;
    for (int i = 0; i < drawnEndCount; ++i) {
        const int colour = warpColorOf(i);
        setColour(colour);
        DrawnEnds[i].x = x;
        // The end as paintVerticalYarn would draw it from row 0 to row 450:
        // its columns x .. x + width - 1 over every row, in the graphics
        // colour, recorded as its colour index - 7.
        int left, right;
        if (screenSpan(x, x + width - 1, mirrored, left, right)) coverSpan(warpRow, left, right, getColour());
        if (sampleSpan(x, x + width - 1, mirrored, left, right)) coverSpan(sampleWarpRow, left, right, colour - 7);
        x += pitch;
    }
    paintBandRows(warpRow, 0, YARN_LENGTH);
    recordSampleRows(sampleWarpRow, 0, YARN_LENGTH);
}

void drawWeftPass() {
    const int pitch = weftPitch();
    const int picks = YARN_LENGTH / pitch + 1;
    forgetPickCovers();
    for (int pick = 0, y = 0; pick < picks; ++pick, y += pitch) {
        platform::current().busy();
        const int colour = weftColorOf(pick);
        setColour(colour);
        computeRaisedEnds(pick);
        drawFloatRuns(y, colour, treadlingRowOf(pick) - 1);
    }
}

void drawPlainWeaveGround() {
    const int pitch = weftPitch();
    const int picks = YARN_LENGTH / pitch + EXTRA_GROUND_PICKS;
    forgetPickCovers();
    for (int pick = 0, y = 0; pick < picks; ++pick, y += pitch) {
        platform::current().busy();
        computePlainWeaveRow(pick);
        drawFloatRuns(y, NO_SAMPLE, MAX_PICKS + (pick & 1));
    }
}

void resetRenderer() {
    resetInterlacement();
    releaseSampleBuffer();
}
