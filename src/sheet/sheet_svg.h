// The sheet as an SVG picture: its page in pixels as SVG text, every shape
// an element in painting order, the colours as classes of one style sheet.
#pragma once

#include <cstdint>
#include <string>

#include "sheet/sheet_page.h"

// The SVG document (UTF-8 XML) of `page` in `palette` (16 entries of 6-bit
// levels).
std::string sheetSvg(const SheetPage& page, const uint8_t (&palette)[16][3]);
