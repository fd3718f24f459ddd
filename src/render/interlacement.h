// Which warp ends lie over the weft on a pick, and the float runs that follow:
// the stretches of pixel columns in which the weft of the pick is visible.
//
// Everything here reads the draft it is given, never the program-wide one;
// the back view is passed in as a flag. The tables are program-wide scratch of the
// renderer: the warp pass fills `x` of the drawn ends and `drawnEndCount`;
// every pick then overwrites `raised` and the float runs, so those hold only
// the pick computed last. Coordinates are view columns before any mirroring.
#pragma once

#include <cstdint>

#include "draft/draft.h"

// One entry per warp end drawn across the view: 640 / (warp pitch) + 15 ends,
// 655 with the smallest pitch of 1.
constexpr int MAX_DRAWN_ENDS = 655;

struct DrawnEnd {
    // First pixel column of the end; it covers x .. x + warpWidth - 1 and its
    // gap follows. Held in 32 bits so that zoomed pitches far beyond the
    // screen still place the ends where they belong instead of wrapping.
    int32_t x;
    uint16_t raised;  // 1 when the end lies over the weft on the current pick
};

// A stretch of visible weft, both columns included. A run whose start lies
// beyond its end is empty: it comes from two neighbouring raised ends with no
// gap between them, and drawing it draws nothing.
struct FloatRun {
    int32_t start;
    int32_t end;
};

extern DrawnEnd DrawnEnds[MAX_DRAWN_ENDS];
extern int16_t drawnEndCount;
extern FloatRun FloatRuns[MAX_DRAWN_ENDS];

// The treadling row (1..m) of `draft` that drawn pick `pick` uses: the
// treadling repeats down the view, an empty one as a repeat of row 1.
int treadlingRowOf(const Draft& draft, int pick);

// The harnesses lifted on treadling row `row` (1..254) of `draft`: bit h - 1
// stands for harness h, set when a pedal pressed on the row is tied to it.
// Rows outside 1..254 lift nothing.
unsigned liftedHarnesses(const Draft& draft, int row);

// 1 when threading end `end` (1..n) of `draft` lies over the weft while the
// harnesses in `lifted` are up, that is when its harness is among them;
// inverted when `backView` is set. An end on no harness, on a harness number
// outside 1..16 or outside the threading's cells is never lifted. This is
// the test every drawn end goes through; it is inline because the drawing
// runs it for every threading end of every pick.
inline int isEndRaised(const Draft& draft, int end, unsigned lifted, bool backView) {
    const int harness = end >= 1 && end < static_cast<int>(draft.threading.size()) ? draft.threading[end] : 0;
    const bool up = harness >= 1 && harness <= HARNESSES && ((lifted >> (harness - 1)) & 1u) != 0;
    return up != backView ? 1 : 0;
}

// Sets `raised` of drawn ends 0 .. drawnEndCount - 1 for the drawn pick
// `pick` (0 is the top row of the view) of `draft`. The treadling repeats
// down the view and the threading across it; an empty list behaves as a
// repeat of one. `backView` inverts every decision.
void computeRaisedEnds(const Draft& draft, bool backView, int pick);

// Turns the raised flags of the drawn ends, each `warpWidth` columns wide,
// into the float runs of the pick, in order of increasing column, and returns
// their number (at least 1). The weft covers every gap and every end that is
// not raised.
int buildFloatRuns(int warpWidth);

// Sets `raised` of every drawn end for the plain-weave ground of the title
// screen: raised when end + pick is odd. No draft takes part.
void computePlainWeaveRow(int pick);

// Empties the tables, as at program start.
void resetInterlacement();
