// Fuzz target for the WIF reader: any text at all must either be refused with
// a reason and no change to the draft, or give a draft within the record's
// limits that the WIF writer puts into a text the reader takes back unchanged.
// Each text is read twice, refusing a draft too large and keeping what fits:
// the two readings agree wherever nothing had to be left out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "draft/draft.h"
#include "draft/wif_reader.h"
#include "draft/wif_writer.h"
#include "refusal_draft.h"

namespace {

// Stops the run as a crash, so libFuzzer keeps the input that broke a rule.
void require(bool condition) {
    if (!condition) std::abort();
}

bool oneLine(const std::string& text) { return !text.empty() && text.find('\n') == std::string::npos; }

// The rules every draft the reader gives must keep, and its round trip
// through the writer at the same calibration.
void checkAccepted(const Draft& draft, const std::vector<std::string>& notices, int pixelsPerInch) {
    for (const std::string& notice : notices) require(oneLine(notice));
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
    const YarnGeometry& yarn = draft.yarn;
    require(yarn.warpGap >= 0 && yarn.warpGap <= 127 && yarn.warpWidth >= 1 && yarn.warpWidth <= 127);
    require(yarn.weftGap >= 0 && yarn.weftGap <= 127 && yarn.weftWidth >= 1 && yarn.weftWidth <= 127);

    // What the writer makes of the draft reads back as the same draft.
    static Draft again;
    again = draft;
    std::string againReason;
    std::vector<std::string> againNotices;
    require(readWif(encodeWif(draft, "fuzz", pixelsPerInch), again, againReason, againNotices,
                    {DraftFit::REFUSE, pixelsPerInch}) == 1);
    require(againNotices.empty());
    require(again == draft);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The calibration follows the input's length, so that yarn sizes are read
    // and written at every one the settings allow.
    const int pixelsPerInch =
        MIN_PIXELS_PER_INCH + static_cast<int>(size % (MAX_PIXELS_PER_INCH - MIN_PIXELS_PER_INCH + 1));

    static Draft draft;
    fillForRefusalCheck(draft);
    const Draft before = draft;
    std::string reason;
    std::vector<std::string> notices;
    const int read = readWif(text, draft, reason, notices, {DraftFit::REFUSE, pixelsPerInch});
    if (read) {
        checkAccepted(draft, notices, pixelsPerInch);
    } else {
        require(draft == before);
        require(oneLine(reason));
    }

    static Draft fitted;
    fillForRefusalCheck(fitted);
    std::string fitReason;
    std::vector<std::string> fitNotices;
    const int fit = readWif(text, fitted, fitReason, fitNotices, {DraftFit::KEEP_WHAT_FITS, pixelsPerInch});
    if (read) {
        // A draft that fits is read the same whether fitting is asked or not.
        require(fit == 1 && fitted == draft && fitNotices == notices);
        return 0;
    }
    const bool tooLarge = reason.find("; at most 254 can be held") != std::string::npos;
    if (!fit) {
        require(fitted == before && oneLine(fitReason) && !tooLarge);
        return 0;
    }
    // Only a draft refused for its size is read by fitting, and the first
    // notice says what was kept of it.
    require(tooLarge && !fitNotices.empty());
    const std::string& account = fitNotices.front();
    require(account.starts_with("kept ends 1-") || account.starts_with("kept picks 1-"));
    checkAccepted(fitted, fitNotices, pixelsPerInch);
    return 0;
}
