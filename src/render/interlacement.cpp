#include "render/interlacement.h"

#include <algorithm>
#include <cstring>

#include "draft/draft.h"
#include "platform/record_resets.h"

DrawnEnd DrawnEnds[MAX_DRAWN_ENDS];
int16_t drawnEndCount;
FloatRun FloatRuns[MAX_DRAWN_ENDS];

namespace {

// Length of the threading repeat: an empty threading behaves as one end that
// uses cell 1.
int threadingRepeat(const Draft& draft) { return std::max<int>(draft.threading[0], 1); }

// Length of the treadling repeat. A count above the rows the treadling has
// (a damaged file can carry 255) is held to its last row, so no row past the
// table is ever read.
int treadlingRepeat(const Draft& draft) { return std::clamp<int>(draft.treadling[0][0], 1, MAX_PICKS); }

}  // namespace

int treadlingRowOf(const Draft& draft, int pick) {
    const int picks = treadlingRepeat(draft);
    return (pick % picks + picks) % picks + 1;
}

// Working the lifted set out once per pick turns the test of each end into a
// single bit test instead of a walk through the pedals and their ties.
unsigned liftedHarnesses(const Draft& draft, int row) {
    if (row < 1 || row > MAX_PICKS) return 0;
    unsigned lifted = 0;
    for (int pedal = 1; pedal <= PEDALS; ++pedal) {
        if (draft.treadling[row][pedal] == 0) continue;
        for (int harness = 1; harness <= HARNESSES; ++harness) {
            if (draft.tieUp[harness][pedal] != 0) lifted |= 1u << (harness - 1);
        }
    }
    return lifted;
}

void computeRaisedEnds(const Draft& draft, bool backView, int pick) {
    const int count = std::clamp<int>(drawnEndCount, 0, MAX_DRAWN_ENDS);
    const int ends = threadingRepeat(draft);
    const unsigned lifted = liftedHarnesses(draft, treadlingRowOf(draft, pick));
    // Only one threading repeat is put through the test; the rest of the row
    // copies it, since drawn end i is threading end (i mod n) + 1.
    const int tested = std::min(ends, count);
    for (int i = 0; i < tested; ++i) DrawnEnds[i].raised = static_cast<uint16_t>(isEndRaised(draft, i + 1, lifted, backView));
    // The copy doubles the filled stretch each round: the first `filled`
    // entries are whole repeats, so entry filled + k equals entry k.
    for (int filled = tested; filled < count;) {
        const int chunk = std::min(filled, count - filled);
        for (int k = 0; k < chunk; ++k) DrawnEnds[filled + k].raised = DrawnEnds[k].raised;
        filled += chunk;
    }
}

void computePlainWeaveRow(int pick) {
    const int count = std::clamp<int>(drawnEndCount, 0, MAX_DRAWN_ENDS);
    for (int i = 0; i < count; ++i) DrawnEnds[i].raised = static_cast<uint16_t>((i + pick) & 1);
}

int buildFloatRuns(int warpWidth) {
    const int width = warpWidth;
    const int last = std::clamp<int>(drawnEndCount, 1, MAX_DRAWN_ENDS) - 1;
    int runs = 0;
    FloatRuns[0].start = DrawnEnds[0].raised != 0 ? DrawnEnds[0].x + width : DrawnEnds[0].x;
    // Each end writes the end of the current run and the start of the next
    // one, and only a raised end moves on to that next run; the writes of an
    // end that is not raised are overwritten later. Without a branch the loop
    // runs at the same pace whatever the pattern of the cloth.
    for (int i = 1; i < last; ++i) {
        FloatRuns[runs].end = DrawnEnds[i].x - 1;
        FloatRuns[runs + 1].start = DrawnEnds[i].x + width;
        runs += DrawnEnds[i].raised != 0 ? 1 : 0;
    }
    FloatRuns[runs].end = DrawnEnds[last].raised != 0 ? DrawnEnds[last].x - 1 : DrawnEnds[last].x + width - 1;
    return runs + 1;
}

void resetInterlacement() {
    std::memset(DrawnEnds, 0, sizeof DrawnEnds);
    std::memset(FloatRuns, 0, sizeof FloatRuns);
    drawnEndCount = 0;
}

namespace {
[[maybe_unused]] const bool registered =
    platform::registerRecordReset(platform::RecordLayer::RENDER, "interlacement", resetInterlacement);
}  // namespace
