// Sample drafts for the draft file tests: a draft with a value in every field,
// a record unlike any of them, and the bytes of the program-wide draft.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "draft/draft.h"
#include "draft/draft_file.h"

using Bytes = std::vector<uint8_t>;

// Fills every field of the program-wide draft, with values that differ from
// cell to cell and cover the whole range each field can hold in a file:
// negative tie-up cells, treadling bytes other than 0 and 1, every harness
// and no harness, all eight colour indices.
inline void fillDraft(int picks, int ends, int warpColours, int weftColours) {
    Draft& draft = draftState.draft;
    draft = Draft{};
    draft.multiColors = 1;
    draft.reserved = 0xA5;
    for (int entry = 0; entry < PALETTE_ENTRIES; ++entry) {
        draft.palette[entry] = {uint8_t(entry * 7 % 64), uint8_t((entry * 11 + 63) % 64), uint8_t(63 - entry)};
    }
    for (int harness = 0; harness <= HARNESSES; ++harness) {
        for (int pedal = 0; pedal <= PEDALS; ++pedal) {
            draft.tieUp[harness][pedal] = static_cast<int16_t>((harness * 17 + pedal) * 37 % 256 - 128);
        }
    }
    draft.tieUp[0][0] = 12;
    for (int row = 0; row <= picks; ++row) {
        for (int pedal = 0; pedal <= PEDALS; ++pedal) draft.treadling[row][pedal] = uint8_t((row * 5 + pedal) % 3);
    }
    draft.treadling[0][0] = static_cast<uint8_t>(picks);
    draft.threading[0] = static_cast<uint8_t>(ends);
    for (int end = 1; end <= ends; ++end) draft.threading[end] = static_cast<uint8_t>(end % 17);
    draft.warpColors[0] = static_cast<uint8_t>(warpColours);
    for (int cell = 1; cell <= warpColours; ++cell) draft.warpColors[cell] = static_cast<uint8_t>(8 + cell % 8);
    draft.weftColors[0] = static_cast<uint8_t>(weftColours);
    for (int cell = 1; cell <= weftColours; ++cell) draft.weftColors[cell] = static_cast<uint8_t>(15 - cell % 8);
    draft.yarn = {4, 9, 0, 127};
}

// A draft record unlike any filled one, to be sure a read really overwrote it.
inline void scrambleDraft() {
    Draft& draft = draftState.draft;
    std::memset(&draft, 0x5A, sizeof draft);
    draft.yarn = {2, 2, 2, 2};
}

// A draft, the program-wide one unless named, as the file would hold it.
inline Bytes encoded(const Draft& draft = draftState.draft) {
    Bytes buffer(DRAFT_BUFFER_SIZE);
    buffer.resize(static_cast<size_t>(encodeDraft(draft, buffer.data())));
    return buffer;
}

// Where the cells of the threading and colour lists lie in the file of a draft
// with these counts: the first cell of each list (after its count byte).
struct ListCells {
    int threading, warpColours, weftColours;
};
inline ListCells listCellsFor(int picks, int ends, int warpColours) {
    int threadingCount = DRAFT_TREADLING_OFFSET + DRAFT_ROW_LENGTH * (picks + 1);
    return {threadingCount + 1, threadingCount + ends + 2, threadingCount + ends + warpColours + 3};
}
