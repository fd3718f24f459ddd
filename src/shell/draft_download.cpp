/*
 * Builds the download in memory from the program-wide draft: first a name with the extension, then
 * the bytes from the matching encoder.
 */
#include "shell/draft_download.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "draft/draft.h"
#include "draft/draft_file.h"
#include "draft/wif_writer.h"

namespace {

constexpr const char* UNNAMED = "untitled";

}  // namespace

DraftDownload draftDownload(bool wif, std::string_view version) {
    DraftDownload download;
    // The search stops at FILE_NAME_LENGTH, so a name of that full length needs no terminator.
    const std::size_t length = strnlen(draftState.fileName, FILE_NAME_LENGTH);
    download.name = length > 0 ? std::string(draftState.fileName, length) : UNNAMED;
    download.name += wif ? ".wif" : ".tvd";
    if (wif) {
        download.bytes = encodeWif(draftState.draft, version);
    } else {
        // encodeDraft is given no size, so the buffer must have DRAFT_BUFFER_SIZE bytes; only the
        // count it returns is kept.
        std::vector<uint8_t> buffer(DRAFT_BUFFER_SIZE);
        const int written = encodeDraft(draftState.draft, buffer.data());
        download.bytes.assign(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
    }
    return download;
}
