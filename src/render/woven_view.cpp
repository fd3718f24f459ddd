#include "render/woven_view.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "render/band_rows.h"
#include "render/interlacement.h"
#include "render/sample_buffer.h"
#include "render/view_state.h"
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
// view, so each row's covers, on the canvas and in the sample buffer, are
// worked out once per pass and laid again for every later pick on that row;
// the raised ends and float runs of such a later pick are never computed.
// Keys: treadling rows 1..254 as 0..253, then the two kinds of ground pick.
constexpr int COVER_KEYS = MAX_PICKS + 2;
struct PickCovers {
    int columns = 0;  // bytes per canvas cover row
    std::vector<uint8_t> rows;
    std::vector<uint8_t> edges;
    uint8_t samples[COVER_KEYS][SAMPLE_COLUMNS];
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

// The canvas cover of the picks under `key`; `raise` sets the raised ends of
// the pick at hand, and is called only for the first pick of its key.
template <typename Raise>
const uint8_t* pickCover(int key, const YarnGeometry& yarn, bool mirrored, int width, Raise raise) {
    uint8_t* cover = pickCovers.rows.data() + static_cast<size_t>(key) * pickCovers.columns;
    if (!pickCovers.known[key]) {
        raise();
        const int runs = buildFloatRuns(yarn.warpWidth);
        coverCanvasRuns(FloatRuns, runs, mirrored, width, pickCovers.edges.data(), cover);
        coverSampleRuns(FloatRuns, runs, mirrored, pickCovers.samples[key]);
        pickCovers.known[key] = true;
    }
    return cover;
}

// Records the float runs of a pick under `key` whose cover is known, drawn
// on view rows y .. y + weftWidth - 1, in the buffer as `value`.
void recordFloatRuns(const YarnGeometry& yarn, uint8_t* sample, int y, int value, int key) {
    if (value == NO_SAMPLE || sample == nullptr || y >= SAMPLE_ROWS || yarn.weftWidth <= 0) return;
    recordSampleRows(sample, pickCovers.samples[key], value, y, y + yarn.weftWidth - 1);
}

// Draws the float runs of a pick on view rows y .. y + weftWidth - 1 in
// `colour` over what the canvas holds and records them in the buffer as
// `value` (nothing for NO_SAMPLE): the pixels that drawing each run as a
// band of lines gives. `key` names the pick's row among the picks of this
// pass, `raise` sets its raised ends.
template <typename Raise>
void drawFloatRuns(const YarnGeometry& yarn, bool mirrored, Canvas& canvas, uint8_t* sample, int y, int colour,
                   int value, int key, Raise raise) {
    const uint8_t* cover = pickCover(key, yarn, mirrored, canvas.width, raise);
    if (yarn.weftWidth <= 0) return;
    paintBandRows(canvas, cover, ink(colour), y, y + yarn.weftWidth - 1);
    recordFloatRuns(yarn, sample, y, value, key);
}

// The warp of a drawing as one row, since every end runs over the same view
// rows: sets drawnEndCount and the column of each drawn end, and builds the
// row of a canvas `width` wide in warpRow and the buffer's in sampleWarpRow.
void buildWarpRows(const Draft& draft, const YarnGeometry& yarn, bool mirrored, int width) {
    const int pitch = warpPitch(yarn);
    drawnEndCount = static_cast<int16_t>(std::min(VIEW_WIDTH / pitch + EXTRA_ENDS, MAX_DRAWN_ENDS));
    startBandRow(warpRow, width);
    std::memset(sampleWarpRow.cover, 0, sizeof sampleWarpRow.cover);
    int x = 0;
    for (int i = 0; i < drawnEndCount; ++i) {
        const int colour = warpColorOf(draft, i);
        DrawnEnds[i].x = x;
        // The end as a band of vertical lines from row 0 to row 450: its
        // columns x .. x + warpWidth - 1 over every row, recorded as its
        // colour index - 7.
        int left, right;
        if (canvasSpan(x, x + yarn.warpWidth - 1, mirrored, width, left, right)) {
            coverSpan(warpRow.colour.data(), warpRow.cover.data(), left, right, ink(colour));
        }
        if (sampleSpan(x, x + yarn.warpWidth - 1, mirrored, left, right)) {
            coverSpan(sampleWarpRow.colour, sampleWarpRow.cover, left, right, colour - 7);
        }
        x += pitch;
    }
}

// Rows of the finished picture that a drawing puts together once and copies
// wherever they recur: the warp alone on the cleared ground, the cleared
// ground itself (below the warp's last row), and for every key the last row
// composed of its pick's cover in a weft colour over one of those two.
struct FinishedRows {
    std::vector<uint8_t> warp;
    std::vector<uint8_t> ground;
    struct Source {
        int row;  // canvas row holding it, or -1
        uint8_t colour;
        bool overWarp;
    } sources[COVER_KEYS];
};
FinishedRows finishedRows;

// Picks lie apart when no pick's band reaches into the next one's: then
// every canvas row is the warp row, the ground, or one pick's weft over
// either, and the picture can be put together row by row.
bool picksLieApart(const YarnGeometry& yarn) { return yarn.weftWidth <= weftPitch(yarn); }

// The whole picture row by row, each canvas row written once: as the warp
// pass followed by the weft pass would leave it on a cleared canvas, with
// the picks lying apart. A pick's rows are alike, so its first row is
// composed and the others copied; a later pick on the same treadling row in
// the same colour copies that row again.
void composeCloth(const Draft& draft, const YarnGeometry& yarn, const WeaveFlags& flags, Canvas& canvas,
                  uint8_t* sample) {
    const int width = std::max(canvas.width, 0);
    buildWarpRows(draft, yarn, flags.mirrored, width);
    recordSampleRows(sample, sampleWarpRow.colour, sampleWarpRow.cover, 0, YARN_LENGTH);
    if (finishedRows.warp.size() < static_cast<size_t>(width)) {
        finishedRows.warp.resize(static_cast<size_t>(width));
        finishedRows.ground.assign(static_cast<size_t>(width), 0);
    }
    std::memset(finishedRows.warp.data(), 0, static_cast<size_t>(width));
    paintRow(finishedRows.warp.data(), warpRow, width);
    for (auto& source : finishedRows.sources) source.row = -1;
    startPickCovers(width);

    const size_t rowBytes = static_cast<size_t>(width);
    const int height = width > 0 ? canvas.height : 0;
    const uint8_t* warp = finishedRows.warp.data();
    const uint8_t* ground = finishedRows.ground.data();
    int nextRow = 0;
    // Rows that no pick covers show the warp down to its last row, the
    // ground below it.
    auto uncoveredRowsUpTo = [&](int end) {
        for (end = std::min(end, height); nextRow < end; ++nextRow) {
            std::memcpy(canvasRow(canvas, nextRow), nextRow <= YARN_LENGTH ? warp : ground, rowBytes);
        }
    };
    const int pitch = weftPitch(yarn);
    const int picks = YARN_LENGTH / pitch + 1;
    const int lastNeeded = std::max(height, SAMPLE_ROWS);
    for (int pick = 0, y = 0; pick < picks && y < lastNeeded; ++pick, y += pitch) {
        uncoveredRowsUpTo(y);
        const int colour = weftColorOf(draft, pick);
        const int key = treadlingRowOf(draft, pick) - 1;
        const uint8_t* cover = pickCover(key, yarn, flags.mirrored, width,
                                         [&] { computeRaisedEnds(draft, flags.backView, pick); });
        recordFloatRuns(yarn, sample, y, colour + 1, key);
        const uint8_t colourInk = ink(colour);
        FinishedRows::Source& source = finishedRows.sources[key];
        const int bandEnd = std::min(y + std::max<int>(yarn.weftWidth, 0), height);
        for (; nextRow < bandEnd; ++nextRow) {
            const bool overWarp = nextRow <= YARN_LENGTH;
            uint8_t* pixels = canvasRow(canvas, nextRow);
            if (source.row >= 0 && source.colour == colourInk && source.overWarp == overWarp) {
                std::memcpy(pixels, canvasRow(canvas, source.row), rowBytes);
            } else {
                composeRow(pixels, overWarp ? warp : ground, colourInk, cover, width);
                source = {nextRow, colourInk, overWarp};
            }
        }
    }
    uncoveredRowsUpTo(height);
}

void clearSample(uint8_t* sample) {
    if (sample != nullptr) std::memset(sample, 0, SAMPLE_BYTES);
}

}  // namespace

void drawWovenCloth(const Draft& draft, const YarnGeometry& yarn, const WeaveFlags& flags, Canvas& canvas,
                    uint8_t* sample) {
    clearSample(sample);
    if (picksLieApart(yarn)) {
        composeCloth(draft, yarn, flags, canvas, sample);
        return;
    }
    // Picks whose bands overlap (only a geometry no draft file holds can
    // make them) are laid one over the other, as the passes draw them.
    fillCanvas(canvas, 0);
    drawWarpPass(draft, yarn, flags.mirrored, canvas, sample);
    drawWeftPass(draft, yarn, flags, canvas, sample);
}

void showWovenCloth(const YarnGeometry& yarn, const WeaveFlags& flags) {
    // The platform gets its turn before the screen changes, as it does before
    // any longer surface operation; the drawing itself never calls out.
    platform::current().busy();
    Canvas view = viewCanvas();
    viewState.drawingWeave = 1;
    drawWovenCloth(draftState.draft, yarn, flags, view, SampleBuffer);
    viewState.drawingWeave = 0;
    viewState.shownBack = flags.backView ? 1 : 0;
    viewState.shownZoom = viewState.zoom;
    closeViewArea();
}

void drawWovenViewBare(bool mirrored) {
    platform::current().busy();
    Canvas view = viewCanvas();
    drawWovenCloth(draftState.draft, draftState.draft.yarn, {viewState.backView != 0, mirrored}, view, SampleBuffer);
    closeViewArea();
}

void drawWarpPass(const Draft& draft, const YarnGeometry& yarn, bool mirrored, Canvas& canvas, uint8_t* sample) {
    buildWarpRows(draft, yarn, mirrored, canvas.width);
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
        drawFloatRuns(yarn, flags.mirrored, canvas, sample, y, colour, colour + 1, treadlingRowOf(draft, pick) - 1,
                      [&] { computeRaisedEnds(draft, flags.backView, pick); });
    }
}

void drawPlainWeaveGround(const YarnGeometry& yarn, int colour, bool mirrored, Canvas& canvas) {
    const int pitch = weftPitch(yarn);
    const int picks = YARN_LENGTH / pitch + EXTRA_GROUND_PICKS;
    startPickCovers(canvas.width);
    for (int pick = 0, y = 0; pick < picks; ++pick, y += pitch) {
        drawFloatRuns(yarn, mirrored, canvas, nullptr, y, colour, NO_SAMPLE, MAX_PICKS + (pick & 1),
                      [&] { computePlainWeaveRow(pick); });
    }
}

void resetRenderer() {
    resetInterlacement();
    releaseSampleBuffer();
}
