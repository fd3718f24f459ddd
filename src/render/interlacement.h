// Which warp ends lie over the weft on a pick, and the float runs that follow:
// the stretches of pixel columns in which the weft of the pick is visible.
//
// The tables are program-wide and belong to the renderer. The warp pass fills
// `x` of the drawn ends and `drawnEndCount`; every pick then overwrites
// `raised` and the float runs, so those hold only the pick computed last.
// Coordinates are view columns before any mirroring.
#pragma once

#include <cstdint>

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

// Sets `raised` of drawn ends 0 .. drawnEndCount - 1 for the drawn pick
// `pick` (0 is the top row of the view). The treadling repeats down the view
// and the threading across it; an empty list behaves as a repeat of one.
// backView inverts every decision.
void computeRaisedEnds(int pick);

// The treadling row (1..m) that drawn pick `pick` uses: the treadling repeats
// down the view, an empty one as a repeat of row 1.
int treadlingRowOf(int pick);

// 1 when threading end `end` (1..n) lies over the weft on treadling row `row`
// (1..m), that is when a pedal pressed on that row is tied to the end's
// harness; inverted when backView is set. An end on no harness, or on a
// harness number outside 1..16, is never lifted.
int isEndRaised(int end, int row);

// Turns the raised flags of the drawn ends into the float runs of the pick,
// in order of increasing column, and returns their number (at least 1). The
// weft covers every gap and every end that is not raised.
int buildFloatRuns();

// Sets `raised` of every drawn end for the plain-weave ground of the title
// screen: raised when end + pick is odd. Neither the draft nor backView takes
// part.
void computePlainWeaveRow(int pick);

// Empties the tables, as at program start.
void resetInterlacement();
