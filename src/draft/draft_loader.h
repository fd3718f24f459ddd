// Reading a draft file of either kind: a draft file of our own (".tvd"),
// known by its bytes, or a WIF file, known by the [WIF] section of its text.
// The file's name plays no part. This is the one entry point for everything
// that takes a draft from a file named by the user outside the dialogs (the
// command line, conversions, pictures).
#pragma once

#include <string>

#include "draft/draft_file.h"

struct Draft;

// The largest WIF file read; a longer one is refused.
constexpr long MAX_WIF_FILE_LENGTH = 1 << 20;

enum class DraftKind {
    TAVELIN,  // a draft file of our own, read as loadDraftFile reads it
    WIF,      // a WIF file, read as readWif reads it
};

struct DraftFileRead {
    DraftLoad result;    // READ, or why not
    DraftKind kind;      // what the file was taken for (TAVELIN when unread)
    std::string reason;  // one line saying why, unless READ
    std::string notice;  // one line the weaver should hear about even on READ
};

// Reads the draft file at `path` (used unchanged) into `draft`. A file with
// no NUL byte and a [WIF] section is read as WIF, any other as a draft file of
// our own. Unless the result is READ, `draft` is exactly as it was and
// `reason` tells why in one line that names the path.
DraftFileRead readDraftFileOfEitherKind(const char* path, Draft& draft);
