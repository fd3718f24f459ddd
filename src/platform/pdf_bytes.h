// PDF documents made with libharu and kept in memory: a document whose
// library errors are collected instead of ending the program, and its bytes
// once it is complete. The printouts and the draft sheet both make theirs
// this way, so a document that went wrong anywhere is refused as a whole.
#pragma once

#include <hpdf.h>

#include <string>

namespace platform {

// A new document, with every stream compressed where the library can (a
// libharu without zlib, the browser's, declines without an error and makes
// the same document, only larger). Any error of the library from now on
// sets `failed`, which must outlive the document. Returns nullptr when the
// library cannot start one.
HPDF_Doc newPdfDocument(bool& failed);

// Frees `pdf` and, unless `failed` is set or the library fails now,
// replaces `document` with its bytes and returns true. Otherwise returns false
// with `document` empty.
[[nodiscard]] bool finishPdfDocument(HPDF_Doc pdf, const bool& failed, std::string& document);

}  // namespace platform
