#include "ui/text_entry.h"

namespace {

int marks = 0;

}  // namespace

TextEntry::TextEntry() { ++marks; }

TextEntry::~TextEntry() {
    if (marks > 0) --marks;
}

bool readingTypedText() { return marks > 0; }

void resetTextEntry() { marks = 0; }
