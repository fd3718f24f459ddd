#include "sheet/drawdown.h"

#include <algorithm>

#include "render/interlacement.h"

namespace {

// Lays `count` crossings out as drawn ends one column wide with no gap: the
// run builder then gives each float as the columns of the crossings it
// covers, which are the crossing numbers from 0.
void placeCrossings(int count) {
    drawnEndCount = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) DrawnEnds[i].x = i;
}

// Turns the runs the builder made of a line of `count` crossings into floats
// along `line`, leaving out the empty runs between two neighbouring breaks.
void collectRuns(int runs, bool warp, int line, std::vector<FloatSpan>& floats) {
    for (int r = 0; r < runs; ++r) {
        if (FloatRuns[r].start > FloatRuns[r].end) continue;
        floats.push_back({warp, line, FloatRuns[r].start + 1, FloatRuns[r].end + 1});
    }
}

}  // namespace

Drawdown computeDrawdown(const Draft& draft) {
    Drawdown drawdown;
    drawdown.ends = draft.threading[0];
    drawdown.picks = std::min<int>(draft.treadling[0][0], MAX_PICKS);
    drawdown.warpUp.assign(static_cast<size_t>(drawdown.ends) * static_cast<size_t>(drawdown.picks), 0);
    if (drawdown.ends == 0) return drawdown;
    placeCrossings(drawdown.ends);
    for (int pick = 1; pick <= drawdown.picks; ++pick) {
        // Drawn pick 0 is treadling row 1, so drawn pick p - 1 is pick p.
        computeRaisedEnds(draft, false, pick - 1);
        uint8_t* row = &drawdown.warpUp[static_cast<size_t>(pick - 1) * static_cast<size_t>(drawdown.ends)];
        for (int end = 1; end <= drawdown.ends; ++end) row[end - 1] = static_cast<uint8_t>(DrawnEnds[end - 1].raised);
    }
    return drawdown;
}

// Along a pick the weft floats where the ends lie under it, and the raised
// ends break it, exactly as the woven view builds a pick's float runs. Along
// an end the roles swap: the end floats over the picks where it is up, and
// every pick that covers it breaks the float; the same builder takes the
// picks as its row.
std::vector<FloatSpan> drawdownFloats(const Drawdown& drawdown) {
    std::vector<FloatSpan> floats;
    if (drawdown.ends == 0 || drawdown.picks == 0) return floats;
    placeCrossings(drawdown.picks);
    for (int end = 1; end <= drawdown.ends; ++end) {
        for (int pick = 1; pick <= drawdown.picks; ++pick) DrawnEnds[pick - 1].raised = drawdown.up(end, pick) ? 0 : 1;
        collectRuns(buildFloatRuns(1), true, end, floats);
    }
    placeCrossings(drawdown.ends);
    for (int pick = 1; pick <= drawdown.picks; ++pick) {
        for (int end = 1; end <= drawdown.ends; ++end) DrawnEnds[end - 1].raised = drawdown.up(end, pick) ? 1 : 0;
        collectRuns(buildFloatRuns(1), false, pick, floats);
    }
    return floats;
}
