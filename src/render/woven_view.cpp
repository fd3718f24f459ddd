#include "render/woven_view.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "render/band_rows.h"
#include "render/interlacement.h"
#include "render/sample_buffer.h"
#include "ui/surface.h"

namespace {

// Warp ends run from view row 0 to this row, past the bottom of the screen;
// the pick counts are taken from the same height.
constexpr int YARN_LENGTH = 450;
// Ends drawn beyond those that fill the view's width.
constexpr int EXTRA_ENDS = 15;
// Picks of the title screen's ground beyond those the view needs.
constexpr int EXTRA_GROUND_PICKS = 10;

// Colour indices on a canvas, as on the screen, are taken modulo 16.
uint8_t ink(int colour) { return static_cast<uint8_t>(colour & 15); }

// A pitch below 1 (only a damaged draft file can carry one) would divide by
// zero and place every yarn on top of the one before; it is taken as 1, which
// keeps the counts within the tables.
int warpPitch(const YarnGeometry& yarn) { return std::max(yarn.warpWidth + yarn.warpGap, 1); }
int weftPitch(const YarnGeometry& yarn) { return std::max(yarn.weftWidth + yarn.weftGap, 1); }

// The renderer's scratch rows, kept for the whole run so that a pass
// allocates only when a canvas wider than any before comes along.
BandRow warpRow;
struct SampleRow {
    alignas(64) uint8_t colour[SAMPLE_COLUMNS];
    alignas(64) uint8_t cover[SAMPLE_COLUMNS];
};
SampleRow sampleWarpRow;

// The cover of a pick's float runs depends only on its raised ends, and
// within one pass those depend only on the pick's treadling row (on the
// ground, only on whether the pick is odd). The treadling repeats down the
// view, so each row's cover is worked out once per pass and laid again for
// every later pick on that row. Keys: treadling rows 1..254 as 0..253, then
// the two kinds of ground pick.
constexpr int COVER_KEYS = MAX_PICKS + 2;
struct PickCovers {
    int columns = 0;  // bytes per cover row
    std::vector<uint8_t> rows;
    std::vector<uint8_t> edges;
    bool known[COVER_KEYS];
};
PickCovers pickCovers;

// Forgets every cover and makes room for rows of a canvas `width` wide.
void startPickCovers(int width) {
    pickCovers.columns = paddedColumns(width);
    const size_t bytes = static_cast<size_t>(pickCovers.columns) * COVER_KEYS;
    if (pickCovers.rows.size() < bytes) pickCovers.rows.resize(bytes);
    if (pickCovers.edges.size() < static_cast<size_t>(pickCovers.columns) + 8) {
        pickCovers.edges.resize(static_cast<size_t>(pickCovers.columns) + 8);
    }
    std::memset(pickCovers.known, 0, sizeof pickCovers.known);
}

// Draws the float runs of the pick just computed on view rows y ..
// y + weftWidth - 1 in `colour` and records them in the buffer as `value`
// (nothing for NO_SAMPLE): the pixels that drawing each run as a band of
// lines gives. `key` names the pick's row among the picks of this pass.
void drawFloatRuns(const YarnGeometry& yarn, bool mirrored, Canvas& canvas, uint8_t* sample, int y, int colour,
                   int value, int key) {
    const int runs = buildFloatRuns(yarn.warpWidth);
    const int thickness = yarn.weftWidth;
    if (thickness <= 0) return;
    uint8_t* cover = pickCovers.rows.data() + static_cast<size_t>(key) * pickCovers.columns;
    if (!pickCovers.known[key]) {
        coverCanvasRuns(FloatRuns, runs, mirrored, canvas.width, pickCovers.edges.data(), cover);
        pickCovers.known[key] = true;
    }
    paintBandRows(canvas, cover, ink(colour), y, y + thickness - 1);
    if (value == NO_SAMPLE || sample == nullptr || y >= SAMPLE_ROWS) return;
    alignas(64) uint8_t sampleCover[SAMPLE_COLUMNS];
    coverSampleRuns(FloatRuns, runs, mirrored, sampleCover);
    recordSampleRows(sample, sampleCover, value, y, y + thickness - 1);
}

void clearSample(uint8_t* sample) {
    if (sample != nullptr) std::memset(sample, 0, SAMPLE_BYTES);
}

}  // namespace

bool drawingMirrored() { return state.drawingWeave != 0 && state.drawFromRight != 0; }

void drawWovenCloth(const Draft& draft, const YarnGeometry& yarn, const WeaveFlags& flags, Canvas& canvas,
                    uint8_t* sample) {
    fillCanvas(canvas, 0);
    clearSample(sample);
    drawWarpPass(draft, yarn, flags.mirrored, canvas, sample);
    drawWeftPass(draft, yarn, flags, canvas, sample);
}

void showWovenCloth(const YarnGeometry& yarn, const WeaveFlags& flags) {
    // The platform gets its turn before the screen changes, as it does before
    // any longer surface operation; the drawing itself never calls out.
    platform::current().busy();
    Canvas view = viewCanvas();
    state.drawingWeave = 1;
    drawWovenCloth(state.draft, yarn, flags, view, SampleBuffer);
    state.drawingWeave = 0;
    state.shownBack = flags.backView ? 1 : 0;
    state.shownZoom = state.zoom;
    closeViewArea();
}

void drawWovenView() { showWovenCloth(state.draft.yarn, {state.backView != 0, state.drawFromRight != 0}); }

void drawWovenViewBare() {
    platform::current().busy();
    Canvas view = viewCanvas();
    drawWovenCloth(state.draft, state.draft.yarn, {state.backView != 0, drawingMirrored()}, view, SampleBuffer);
    closeViewArea();
}

void drawWarpPass(const Draft& draft, const YarnGeometry& yarn, bool mirrored, Canvas& canvas, uint8_t* sample) {
    const int pitch = warpPitch(yarn);
    const int width = yarn.warpWidth;
    drawnEndCount = static_cast<int16_t>(std::min(VIEW_WIDTH / pitch + EXTRA_ENDS, MAX_DRAWN_ENDS));
    startBandRow(warpRow, canvas.width);
    std::memset(sampleWarpRow.cover, 0, sizeof sampleWarpRow.cover);
    int x = 0;
    for (int i = 0; i < drawnEndCount; ++i) {
        const int colour = warpColorOf(draft, i);
        DrawnEnds[i].x = x;
        // The end as a band of vertical lines from row 0 to row 450: its
        // columns x .. x + width - 1 over every row, recorded as its colour
        // index - 7.
        int left, right;
        if (canvasSpan(x, x + width - 1, mirrored, canvas.width, left, right)) {
            coverSpan(warpRow.colour.data(), warpRow.cover.data(), left, right, ink(colour));
        }
        if (sampleSpan(x, x + width - 1, mirrored, left, right)) {
            coverSpan(sampleWarpRow.colour, sampleWarpRow.cover, left, right, colour - 7);
        }
        x += pitch;
    }
    paintBandRows(canvas, warpRow, 0, YARN_LENGTH);
    recordSampleRows(sample, sampleWarpRow.colour, sampleWarpRow.cover, 0, YARN_LENGTH);
}

void drawWeftPass(const Draft& draft, const YarnGeometry& yarn, const WeaveFlags& flags, Canvas& canvas,
                  uint8_t* sample) {
    const int pitch = weftPitch(yarn);
    const int picks = YARN_LENGTH / pitch + 1;
    startPickCovers(canvas.width);
    for (int pick = 0, y = 0; pick < picks; ++pick, y += pitch) {
        const int colour = weftColorOf(draft, pick);
        computeRaisedEnds(draft, flags.backView, pick);
        drawFloatRuns(yarn, flags.mirrored, canvas, sample, y, colour, colour + 1, treadlingRowOf(draft, pick) - 1);
    }
}

void drawPlainWeaveGround(const YarnGeometry& yarn, int colour, bool mirrored, Canvas& canvas) {
    const int pitch = weftPitch(yarn);
    const int picks = YARN_LENGTH / pitch + EXTRA_GROUND_PICKS;
    startPickCovers(canvas.width);
    for (int pick = 0, y = 0; pick < picks; ++pick, y += pitch) {
        computePlainWeaveRow(pick);
        drawFloatRuns(yarn, mirrored, canvas, nullptr, y, colour, NO_SAMPLE, MAX_PICKS + (pick & 1));
    }
}

void resetRenderer() {
    resetInterlacement();
    releaseSampleBuffer();
}
