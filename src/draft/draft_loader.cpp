// Telling the two kinds of draft file apart and reading either.
#include "draft/draft_loader.h"

#include <string_view>

#include "draft/draft.h"
#include "draft/wif_reader.h"
#include "platform/files.h"
#include "platform/memory.h"

namespace {

DraftFileRead failed(DraftLoad result, DraftKind kind, std::string reason) {
    return {result, kind, std::move(reason), {}};
}

}  // namespace

DraftFileRead readDraftFileOfEitherKind(const char* path, Draft& draft, const WifReadOptions& options) {
    const std::string name(path);
    bool startsLikeOurs = false;
    {
        // The WIF reader's buffer lives in this block only, so that it is
        // given back before the draft file reader takes its own.
        platform::InputFile* file = platform::openInputFile(path);
        if (file == nullptr) return failed(DraftLoad::CANNOT_OPEN, DraftKind::TAVELIN, "cannot open " + name);
        // One byte more than the largest WIF file, to tell a file that fits
        // from one that goes on.
        const platform::Block buffer = platform::Block::allocate(MAX_WIF_FILE_LENGTH + 1);
        if (!buffer) {
            platform::closeInputFile(file);
            return failed(DraftLoad::NO_MEMORY, DraftKind::TAVELIN, "not enough memory to read " + name);
        }
        long length = platform::readInputFile(file, buffer.data(), MAX_WIF_FILE_LENGTH + 1);
        platform::closeInputFile(file);
        if (length < 0) return failed(DraftLoad::CANNOT_OPEN, DraftKind::TAVELIN, "cannot read " + name);
        const std::string_view text(buffer.chars(), static_cast<size_t>(length));
        if (looksLikeWif(text)) {
            DraftFileRead read{DraftLoad::READ, DraftKind::WIF, {}, {}};
            if (length > MAX_WIF_FILE_LENGTH) {
                read = failed(DraftLoad::DAMAGED, DraftKind::WIF, name + " is longer than a WIF draft can be (1 MiB)");
            } else if (!readWif(text, draft, read.reason, read.notices, options)) {
                read.result = DraftLoad::DAMAGED;
                read.reason = name + ": " + read.reason;
            }
            return read;
        }
        startsLikeOurs = length > 0 && buffer[0] == 'T';
    }
    // Our own files are read the one way they always are, so that the
    // results and the limits stay those of the draft file reader.
    DraftLoad result = loadDraftFile(path, draft);
    switch (result) {
    case DraftLoad::READ:
        return {result, DraftKind::TAVELIN, {}, {}};
    case DraftLoad::CANNOT_OPEN:
        return failed(result, DraftKind::TAVELIN, "cannot open " + name);
    case DraftLoad::NO_MEMORY:
        return failed(result, DraftKind::TAVELIN, "not enough memory to read " + name);
    case DraftLoad::DAMAGED:
        break;
    }
    return failed(result, DraftKind::TAVELIN,
                  startsLikeOurs ? name + " is a damaged Tavelin draft"
                                 : name + " is neither a Tavelin draft nor a WIF file");
}
