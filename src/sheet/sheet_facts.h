// What a draft sheet says about a draft, worked out once for all its pages:
// the drawdown and its floats, the extent of the grids, the repeats, the
// sett, and the header lines that put them into words.
#pragma once

#include <string>
#include <vector>

#include "draft/draft.h"
#include "draft/yarn_measures.h"
#include "sheet/drawdown.h"

// Floats longer than this many threads are outlined unless the sheet is
// told otherwise; 0 outlines none.
constexpr int DEFAULT_FLOAT_LIMIT = 7;
constexpr int MAX_FLOAT_LIMIT = MAX_PICKS;

// The longest draft name the header shows; a longer one is cut.
constexpr int MAX_SHEET_NAME = 40;

struct SheetOptions {
    std::string name;  // the draft's name for the header; empty: "untitled"
    int pixelsPerInch = DEFAULT_PIXELS_PER_INCH;  // the screen calibration
    int floatLimit = DEFAULT_FLOAT_LIMIT;
};

struct SheetFacts {
    Drawdown drawdown;
    int shafts = 0;    // the highest shaft threaded or tied
    int treadles = 0;  // the highest treadle pressed or tied
    int threadingRepeat = 0;  // ends in a repeat of the threading; 0 when it does not repeat
    int treadlingRepeat = 0;  // picks in a repeat of the treadling; 0 when it does not repeat
    int endsPerInch = 0;
    int picksPerInch = 0;
    int longestWarpFloat = 0;
    int longestWeftFloat = 0;
    int floatLimit = 0;
    std::vector<FloatSpan> longFloats;  // longer than floatLimit, none when it is 0
    int longWarpFloats = 0;
    int longWeftFloats = 0;
    std::vector<std::string> header;  // printable ASCII lines
};

// The facts of `draft` with `options`. A float limit outside 0..254 is
// held to that range.
SheetFacts sheetFacts(const Draft& draft, const SheetOptions& options);

// The shortest period with which `count` items, told equal by `same(a, b)`
// for positions 1..count, repeat at least twice over (the last repeat may
// be cut short); 0 when there is none.
template <typename Same>
int repeatLength(int count, Same same) {
    for (int period = 1; period * 2 <= count; ++period) {
        bool repeats = true;
        for (int i = 1; repeats && i + period <= count; ++i) repeats = same(i, i + period);
        if (repeats) return period;
    }
    return 0;
}
