// Reading and writing draft files: loadDraftFile and saveDraftFile.
#include "draft/draft_file.h"

#include "draft/draft.h"
#include "platform/files.h"
#include "platform/memory.h"

DraftLoad loadDraftFile(const char* path, Draft& draft) {
    platform::InputFile* file = platform::openInputFile(path);
    if (file == nullptr) return DraftLoad::CANNOT_OPEN;
    const platform::Block buffer = platform::Block::allocateZeroed(DRAFT_BUFFER_SIZE);
    if (!buffer) {
        platform::closeInputFile(file);
        return DraftLoad::NO_MEMORY;
    }
    // A longer file cannot be a draft's beginning and more: whatever lies past
    // the largest draft is left unread.
    long length = platform::readInputFile(file, buffer.data(), DRAFT_BUFFER_SIZE);
    platform::closeInputFile(file);
    if (length < 0) return DraftLoad::CANNOT_OPEN;

    // The file is decoded into a copy with cleared lists, so that a damaged
    // file leaves the weaver's draft as it was, and a good one leaves exactly
    // what clearing the draft and decoding into it would have left.
    Draft decoded = draft;
    clearDraft(decoded);
    DraftLoad result = DraftLoad::DAMAGED;
    if (decodeDraft(buffer.data(), static_cast<int>(length), decoded) != 0) {
        draft = decoded;
        result = DraftLoad::READ;
    }
    return result;
}

DraftSave saveDraftFile(const char* path, const Draft& draft) {
    const platform::Block buffer = platform::Block::allocateZeroed(DRAFT_BUFFER_SIZE);
    if (!buffer) return DraftSave::NO_MEMORY;
    const int length = encodeDraft(draft, buffer.data());
    const bool written = platform::replaceFile(path, buffer.data(), static_cast<size_t>(length));
    return written ? DraftSave::SAVED : DraftSave::CANNOT_WRITE;
}
