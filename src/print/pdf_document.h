// Printed pages as a PDF document: every page a sheet of the paper size,
// the raster images' dots in black at their resolution and place (their
// white dots transparent), the text in the
// standard Courier font (not embedded) at 12 points, which prints 10
// characters per inch.
#pragma once

#include <string>

#include "print/printed_pages.h"

// Replaces `document` with the PDF bytes of `pages` and returns 1, or
// returns 0 with `document` empty when the PDF library fails (out of
// memory). A job without any printed page gives one blank page, since a PDF
// document needs one.
[[nodiscard]] int writePdfDocument(const PrintedPages& pages, std::string& document);
