// The sheet as a PDF document: one PDF page for every sheet page, its page
// units tenths of a point, text in the standard Helvetica font.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sheet/sheet_page.h"

// Replaces `document` with the PDF bytes of `pages` in `palette` (16
// entries of 6-bit levels) and returns true, or false with `document`
// empty when the PDF library fails (out of memory).
[[nodiscard]] bool writeSheetPdf(const std::vector<SheetPage>& pages, const uint8_t (&palette)[16][3], std::string& document);
