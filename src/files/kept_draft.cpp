#include "files/kept_draft.h"

#include <cstdint>
#include <vector>

#include "draft/draft.h"
#include "draft/draft_file.h"
#include "platform/record_resets.h"

namespace {

// The kept draft as Save would write it; empty while none is kept. The
// encoding is what a saved file holds, so two drafts compare equal exactly
// when saving either would give the same file.
std::vector<uint8_t> kept;

std::vector<uint8_t> encoded() {
    std::vector<uint8_t> bytes(DRAFT_BUFFER_SIZE);
    bytes.resize(static_cast<std::size_t>(encodeDraft(draftState.draft, bytes.data())));
    return bytes;
}

}  // namespace

void keepDraftAsItIs() { kept = encoded(); }

int draftChangedSinceKept() {
    if (kept.empty()) return 0;
    return encoded() != kept ? 1 : 0;
}

void resetKeptDraft() { kept.clear(); }

namespace {
[[maybe_unused]] const bool registered =
    platform::registerRecordReset(platform::RecordLayer::FEATURE, "kept draft", resetKeptDraft);
}  // namespace
