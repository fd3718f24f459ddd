/*
 * Counts the living TextEntry marks and registers their reset.
 */
#include "ui/text_entry.h"

#include "platform/record_resets.h"

namespace {

int marks = 0;

}  // namespace

TextEntry::TextEntry() { ++marks; }

// After a reset during its life, the count is already zero and stays there.
TextEntry::~TextEntry() {
    if (marks > 0) --marks;
}

bool readingTypedText() { return marks > 0; }

void resetTextEntry() { marks = 0; }

namespace {
[[maybe_unused]] const bool registered =
    platform::registerRecordReset(platform::RecordLayer::UI, "text entry", resetTextEntry);
}  // namespace
