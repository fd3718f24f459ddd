// The reader of print jobs: lays out the pages a PCL printer would put on
// paper for the job bytes this program writes, so that every other form of
// a printout is made from the same bytes as the printer's.
//
// It knows exactly the PCL the printouts use and treats anything else as a
// fault of the job:
//   "\e&l0H"          eject the page (when it carries anything)
//   "\e*t150R" "\e*t300R"  raster resolution, outside raster graphics
//   "\e&a#C"          cursor to text column #
//   "\e*p#X"          cursor to # dots (1/300 inch) from the logical left edge
//   "\e*r1A"          start raster graphics at the cursor
//   "\e*b#W" + # bytes  one raster row
//   "\e*rB"           end raster graphics
//   printable bytes (32..126 and 128..255), CR, LF, form feed.
// The layout follows a PCL 5 printer in its reset state: the logical page
// starts PaperSize::logicalLeft dots from the left of the sheet, the top
// margin is half an inch, the first baseline three quarters of a line below
// it, text is 10 characters per inch on 6 lines per inch without line wrap
// (characters past the logical page's right edge are lost), a line feed past
// the last line of the text area (page lines less 6) starts a new page at
// the top. A raster row prints at the cursor's line from the left graphics
// margin that the last start of raster graphics set, and moves the cursor
// down by one row; raster graphics end at "\e*rB", a form feed or text. A
// form feed or "\e&l0H" ends the page only when something was printed on it,
// and the job's end ends a page that was printed on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "print/printed_pages.h"

// Lays out the pages of `count` job bytes on `paper`. Returns 1 with the
// pages in `pages` (replaced), or 0 with the reason, naming the byte offset,
// in `reason` when the job holds anything outside the PCL above (an unknown
// or malformed command, a raster row cut short, a control byte).
[[nodiscard]] int readPclPages(const uint8_t* job, std::size_t count, const PaperSize& paper, PrintedPages& pages,
                 std::string& reason);
