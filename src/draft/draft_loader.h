// Reading a draft file of either kind: a draft file of our own (".tvd"),
// known by its bytes, or a WIF file, known by WIF's sections in its text.
// The file's name plays no part. This is the one entry point for everything
// that takes a draft from a file named by the user outside the dialogs (the
// command line, conversions, pictures).
#pragma once

#include <string>
#include <vector>

#include "draft/draft_file.h"
#include "draft/wif_reader.h"

// The largest WIF file read; a longer one is refused.
constexpr long MAX_WIF_FILE_LENGTH = 1 << 20;

enum class DraftKind {
    TAVELIN,  // a draft file of our own, read as loadDraftFile reads it
    WIF,      // a WIF file, read as readWif reads it
};

struct [[nodiscard]] DraftFileRead {
    DraftLoad result;    // READ, or why not
    DraftKind kind;      // what the file was taken for (TAVELIN when unread)
    std::string reason;                // one line saying why, unless READ
    std::vector<std::string> notices;  // lines the weaver should hear about on READ
};

// Reads the draft file at `path` (used unchanged) into `draft`. A text file
// that looksLikeWif is read as WIF with `options` (what is kept of a draft
// too large, the calibration for its yarn sizes), any other file as a draft
// file of our own. Unless the result is READ, `draft` is exactly as it was
// and `reason` tells why in one line that names the path.
DraftFileRead readDraftFileOfEitherKind(const char* path, Draft& draft, const WifReadOptions& options = {});
