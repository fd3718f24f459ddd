// Reading and writing draft files: loadDraftFile and saveDraftFile.
#include "draft/draft_file.h"

#include "draft/draft.h"
#include "platform/files.h"
#include "platform/memory.h"

DraftLoad loadDraftFile(const char* path, Draft& draft) {
    platform::InputFile* file = platform::openInputFile(path);
    if (file == nullptr) return DraftLoad::CANNOT_OPEN;
    auto* buffer = static_cast<uint8_t*>(platform::allocateZeroedBlock(DRAFT_BUFFER_SIZE));
    if (buffer == nullptr) {
        platform::closeInputFile(file);
        return DraftLoad::NO_MEMORY;
    }
    // A longer file cannot be a draft's beginning and more: whatever lies past
    // the largest draft is left unread.
    long length = platform::readInputFile(file, buffer, DRAFT_BUFFER_SIZE);
    platform::closeInputFile(file);
    if (length < 0) {
        platform::releaseBlock(buffer);
        return DraftLoad::CANNOT_OPEN;
    }

    // The file is decoded into a copy with cleared lists, so that a damaged
    // file leaves the weaver's draft as it was, and a good one leaves exactly
    // what clearing the draft and decoding into it would have left.
    Draft decoded = draft;
    clearDraft(decoded);
    DraftLoad result = DraftLoad::DAMAGED;
    if (decodeDraft(buffer, static_cast<int>(length), decoded) != 0) {
        draft = decoded;
        result = DraftLoad::READ;
    }
    platform::releaseBlock(buffer);
    return result;
}

DraftSave saveDraftFile(const char* path, const Draft& draft) {
    auto* buffer = static_cast<uint8_t*>(platform::allocateZeroedBlock(DRAFT_BUFFER_SIZE));
    if (buffer == nullptr) return DraftSave::NO_MEMORY;
    int length = encodeDraft(draft, buffer);
    int written = platform::replaceFile(path, buffer, static_cast<size_t>(length));
    platform::releaseBlock(buffer);
    return written ? DraftSave::SAVED : DraftSave::CANNOT_WRITE;
}
