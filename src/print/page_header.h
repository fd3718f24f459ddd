// The page header that opens every printed page: the draft's name, for the
// weave sample its zoom and side, and the page number, in two text lines.
#pragma once

#include <cstdint>

#include "print/printer_channel.h"
#include "print/text_lines.h"

constexpr int PAGE_HEADER_BYTES = 2 * TEXT_LINE_BYTES;

constexpr int PAGE_HEADER_RESET = 0;   // a new command: pageNumber 0
constexpr int PAGE_HEADER_PLAIN = 1;   // name and page
constexpr int PAGE_HEADER_SAMPLE = 2;  // name, zoom and side, and page

// What a header shows.
struct PageHeaderFields {
    const char* fileName;  // "" for an unnamed draft
    int pageNumber;
    bool sample;           // the weave sample's header
    bool showZoom;         // the cloth was drawn zoomed (shownZoom)
    int zoomPercent;       // zoomScale(100, zoom) of the current zoom
    bool showBack;         // the cloth was drawn from the back (shownBack)
};

// The 150 bytes of a header: spaces, carriage return and line feed in bytes
// 0, 1, 73 and 74, the name from byte 5; for the sample header, from byte 10
// + name length, the percentage and "%" when zoomed, then "back of weaving"
// (4 bytes after the "%", or at once when not zoomed) when from the back;
// "page" at byte 45 and the number from byte 50. The second line has no line
// end.
void buildPageHeader(const PageHeaderFields& fields, uint8_t* header);

// Kind 0 sets the job's pageNumber to 0 and sends nothing. Kinds 1 and 2
// count the page and send its header built from the job's draft name, zoom
// and side; without memory for it "Memory problem \nPrinting file" is shown
// and that header is skipped, its page number used up.
void printPageHeader(PrintJob& job, int kind);
