// Fuzz target for the draft decoder: any bytes at all, of any length, must
// either be refused without a change to the draft or give a draft that stays
// within the record's limits and survives being written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "draft/draft.h"
#include "draft/draft_file.h"
#include "refusal_draft.h"

namespace {

// Stops the run as a crash, so libFuzzer keeps the input that broke a rule.
void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int length = size > static_cast<size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                             : static_cast<int>(size);
    // The decoder fills the draft it is given; a refusal must leave every
    // field of it as it was, so it starts from a draft with values in all.
    static Draft draft;
    fillForRefusalCheck(draft);
    Draft before = draft;
    int consumed = decodeDraft(data, length, draft);
    if (consumed == 0) {
        require(draft == before);
        return 0;
    }

    require(consumed <= length && consumed <= DRAFT_BUFFER_SIZE);
    require(data[0] == 'T');
    require(draft.treadling[0][0] <= MAX_TREADLING_COUNT && draft.weftColors[0] <= MAX_WEFT_COLOUR_COUNT);
    require(consumed ==
            draftFileLength(draft.treadling[0][0], draft.threading[0], draft.warpColors[0], draft.weftColors[0]));
    require(draft.yarn.warpWidth >= 1 && draft.yarn.weftWidth >= 1);
    require(draft.yarn.warpGap >= 0 && draft.yarn.weftGap >= 0);
    for (const PaletteEntry& entry : draft.palette) require(entry.red < 64 && entry.green < 64 && entry.blue < 64);
    require(draft.tieUp[0][0] >= 0 && draft.tieUp[0][0] <= HARNESSES);
    for (int end = 1; end <= draft.threading[0]; ++end) require(draft.threading[end] <= HARNESSES);
    for (int cell = 1; cell <= draft.warpColors[0]; ++cell) {
        require(draft.warpColors[cell] >= FIRST_YARN_COLOUR && draft.warpColors[cell] <= LAST_YARN_COLOUR);
    }
    for (int cell = 1; cell <= draft.weftColors[0]; ++cell) {
        require(draft.weftColors[cell] >= FIRST_YARN_COLOUR && draft.weftColors[cell] <= LAST_YARN_COLOUR);
    }

    // Written out again, the draft reads back the same, and the bytes that
    // carry its values are the ones it was read from.
    static uint8_t buffer[DRAFT_BUFFER_SIZE];
    int written = encodeDraft(draft, buffer);
    require(written == consumed);
    auto same = [&](int offset, int count) {
        return std::memcmp(buffer + offset, data + offset, static_cast<size_t>(count)) == 0;
    };
    int trailer = consumed - DRAFT_TRAILER_LENGTH;
    require(same(DRAFT_FLAGS_OFFSET, 2));
    require(same(DRAFT_TIE_UP_OFFSET, trailer - DRAFT_TIE_UP_OFFSET));
    require(same(trailer + 1, 1) && same(trailer + 3, 3));
    static Draft again;
    again = draft;
    clearDraft(again);
    require(decodeDraft(buffer, written, again) == written);
    require(again == draft);
    return 0;
}
