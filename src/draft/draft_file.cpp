// Reading and writing draft files: loadDraftFile and saveDraftFile.
#include "draft/draft_file.h"

#include "draft/draft.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "ui/console.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

void reportUnreadable(const char* path) {
    consolePrintf("\nUNABLE TO OPEN %s", path);
    pauseTick();
    pauseTick();
    pauseTick();
}

void reportInvalid() {
    setTextColour(COLOUR_MESSAGE);
    printAt("INVALID ", 5, 1);
    printAt("TAVELIN FILE", 6, 1);
    pauseTick();
    pauseTick();
}

}  // namespace

int loadDraftFile(const char* path) {
    platform::InputFile* file = platform::openInputFile(path);
    if (file == nullptr) {
        reportUnreadable(path);
        return 0;
    }
    auto* buffer = static_cast<uint8_t*>(platform::allocateZeroedBlock(DRAFT_BUFFER_SIZE));
    if (buffer == nullptr) {
        platform::closeInputFile(file);
        showMessage("\nMemory problem\nsave buffer");
        return 0;
    }
    // A longer file cannot be a draft's beginning and more: whatever lies past
    // the largest draft is left unread.
    long length = platform::readInputFile(file, buffer, DRAFT_BUFFER_SIZE);
    platform::closeInputFile(file);
    if (length < 0) {
        platform::releaseBlock(buffer);
        reportUnreadable(path);
        return 0;
    }

    clearDraft();
    int result = 1;
    if (decodeDraft(buffer, static_cast<int>(length)) == 0) {
        reportInvalid();
        result = 0;
    }
    platform::releaseBlock(buffer);
    return result;
}

int saveDraftFile(const char* path) {
    auto* buffer = static_cast<uint8_t*>(platform::allocateZeroedBlock(DRAFT_BUFFER_SIZE));
    if (buffer == nullptr) {
        showMessage("memory problem \n saving file");
        return 0;
    }
    int length = encodeDraft(buffer);
    int result = platform::replaceFile(path, buffer, static_cast<size_t>(length));
    if (result == 0) showMessage("problem opening file ");
    platform::releaseBlock(buffer);
    return result;
}
