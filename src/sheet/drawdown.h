// The drawdown of a draft: at every crossing of a warp end and a pick of the
// draft, whether the warp or the weft lies on top, and the floats, the runs
// of crossings in which one yarn passes over the other without a break.
//
// Both come from the renderer's interlacement, the same raised-end test and
// float-run builder that draw the woven view, so the sheet and the cloth on
// the screen cannot disagree. They use its program-wide scratch tables,
// which every drawing of the woven view sets up again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "draft/draft.h"

struct Drawdown {
    int ends = 0;   // the threading's ends, 1..ends
    int picks = 0;  // the treadling's picks, 1..picks
    std::vector<uint8_t> warpUp;  // picks rows of ends bytes: 1 where the end lies over the pick

    // Whether end `end` lies over pick `pick` (both from 1, inside the draft).
    bool up(int end, int pick) const {
        return warpUp[static_cast<std::size_t>(pick - 1) * static_cast<std::size_t>(ends) + static_cast<std::size_t>(end - 1)] != 0;
    }
};

// The drawdown of the draft's ends 1 .. threading count and picks 1 ..
// treadling count (at most 254), seen from the front with a rising shed: an
// end lies over a pick when a pedal pressed on that pick is tied to the
// end's harness. An end on no harness is never over.
Drawdown computeDrawdown(const Draft& draft);

// A float: a run of crossings along one end (warp float, the end over every
// pick of the run) or along one pick (weft float, the pick over every end).
struct FloatSpan {
    bool warp;
    int line;   // the end (warp float) or pick (weft float), from 1
    int first;  // the first and last pick (warp) or end (weft) covered, from 1
    int last;
    int length() const { return last - first + 1; }
};

// Every float of `drawdown`, warp floats end by end and then weft floats pick
// by pick, each in order along its line. A float stops at the edge of the
// draft: the sheet shows the draft once, not repeated.
std::vector<FloatSpan> drawdownFloats(const Drawdown& drawdown);
