// The sheet as a picture of colour indices, painted from its page in pixels:
// each shape's pixels take its colour, text in the screen's 8 x 16 glyphs.
#pragma once

#include <cstdint>
#include <vector>

#include "sheet/sheet_page.h"

// The page's width x height pixels, row by row, each a colour index of the
// sheet's palette. Shapes are clipped to the page.
std::vector<uint8_t> paintSheetPicture(const SheetPage& page);

// Writes the picture of `page` to `path` as an 8-bit palette PNG in
// `palette` (16 entries of 6-bit levels), through the program's PNG writer.
// Returns true when the file was written, else false with whatever stood at `path`
// left as it was.
[[nodiscard]] bool writeSheetPng(const SheetPage& page, const uint8_t (&palette)[16][3], const char* path);
