/*
 * Holds the program-wide draft record and the functions that reset, empty and query it. Each list
 * keeps its count in cell 0, so zero-filling a list empties it, and the completeness test and the
 * colour lookups can tell an empty list from that cell alone.
 */
#include "draft/draft.h"

#include <cstring>

#include "platform/record_resets.h"

DraftState draftState;

const Palette STARTUP_PALETTE = {{
    {47, 22, 63},
    {45, 8, 35},
    {26, 53, 16},
    {7, 34, 61},
    {52, 15, 42},
    {33, 60, 23},
    {14, 41, 4},
    {16, 47, 63},
}};

Draft startupDraft() {
    Draft draft{};
    draft.palette = STARTUP_PALETTE;
    // In field order: warp gap 1, warp width 3, weft gap 2, weft width 5.
    draft.yarn = {1, 3, 2, 5};
    return draft;
}

void resetDraftState() {
    draftState.draft = startupDraft();
    std::memset(draftState.fileName, 0, sizeof draftState.fileName);
}

namespace {
// The variable exists for its initializer, which registers the reset during static initialization.
[[maybe_unused]] const bool registered =
    platform::registerRecordReset(platform::RecordLayer::DRAFT, "draft", resetDraftState);
}  // namespace

void clearDraft(Draft& draft) {
    draft.threading.fill(0);
    for (auto& row : draft.tieUp) row.fill(0);
    for (auto& row : draft.treadling) row.fill(0);
    draft.warpColors.fill(0);
    draft.weftColors.fill(0);
}

int draftIncomplete(const Draft& draft) {
    return draft.threading[0] == 0 || draft.tieUp[0][0] == 0 || draft.treadling[0][0] == 0 ? 1 : 0;
}

namespace {

// The sequence repeats across the cloth: position i takes entry (i mod n) + 1.
template <typename Sequence>
int sequenceColour(const Draft& draft, const Sequence& sequence, int position, int fallback) {
    int count = sequence[0];
    // Returning on a zero count also keeps the modulo below from dividing by zero.
    if (draft.multiColors == 0 || count == 0) return fallback;
    return sequence[position % count + 1];
}

}  // namespace

int warpColorOf(const Draft& draft, int position) {
    return sequenceColour(draft, draft.warpColors, position, DEFAULT_WARP_COLOUR);
}

int weftColorOf(const Draft& draft, int position) {
    return sequenceColour(draft, draft.weftColors, position, DEFAULT_WEFT_COLOUR);
}
