// Fuzz target for the WIF reader: any text at all must either be refused with
// a reason and no change to the draft, or give a draft within the record's
// limits that the WIF writer puts into a text the reader takes back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "draft/draft.h"
#include "draft/wif_reader.h"
#include "draft/wif_writer.h"

namespace {

// Stops the run as a crash, so libFuzzer keeps the input that broke a rule.
void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static Draft draft;
    draft = Draft{};
    draft.palette = STARTUP_PALETTE;
    draft.yarn = {1, 3, 2, 5};
    draft.reserved = 0x3C;
    draft.threading[0] = 7;
    const Draft before = draft;
    std::string reason;
    std::string notice;
    if (!readWif(text, draft, reason, notice)) {
        require(draft == before);
        require(!reason.empty() && reason.find('\n') == std::string::npos);
        return 0;
    }
    require(notice.find('\n') == std::string::npos);
    require(draft.threading[0] <= MAX_ENDS && draft.treadling[0][0] <= MAX_PICKS);
    require(draft.tieUp[0][0] >= 0 && draft.tieUp[0][0] <= HARNESSES);
    for (int end = 1; end <= draft.threading[0]; ++end) require(draft.threading[end] <= HARNESSES);
    for (const PaletteEntry& entry : draft.palette) require(entry.red < 64 && entry.green < 64 && entry.blue < 64);
    require(draft.warpColors[0] <= draft.threading[0] && draft.weftColors[0] <= draft.treadling[0][0]);
    for (int cell = 1; cell <= draft.warpColors[0]; ++cell) {
        require(draft.warpColors[cell] >= FIRST_YARN_COLOUR && draft.warpColors[cell] <= LAST_YARN_COLOUR);
    }
    for (int cell = 1; cell <= draft.weftColors[0]; ++cell) {
        require(draft.weftColors[cell] >= FIRST_YARN_COLOUR && draft.weftColors[cell] <= LAST_YARN_COLOUR);
    }

    // What the writer makes of the draft reads back as the same draft.
    static Draft again;
    again = draft;
    std::string againReason;
    std::string againNotice;
    require(readWif(encodeWif(draft, "fuzz"), again, againReason, againNotice) == 1);
    require(againNotice.empty());
    require(again == draft);
    return 0;
}
