// The text report: the draft as numbered lists side by side on text pages,
// for any printer. Threading (end: harness), tie-up (pedal: harnesses),
// treadling (pick: pedals) and, when the draft uses colour sequences, the
// warp and weft colours (end or pick: colour number).
#pragma once

#include <cstdint>

#include "draft/draft.h"
#include "print/printer_channel.h"

constexpr int REPORT_MIN_LINES = 50;
constexpr int REPORT_LIST_LINES_PER_PAGE = 50;

// The report's length in lines: the longest of the threading, treadling and
// the two colour lists plus 10, but at least 50.
int reportLineCount(const Draft& draft);

// Lays the report of `draft` out in `lines` (reportLineCount lines of 75
// bytes): spaces, line ends on every line but the last, the column titles on
// lines 3 and 4 and the lists from line 6.
void layOutReport(const Draft& draft, uint8_t* lines);

// The whole report of `draft`, sent to the job's printer page by page: on
// each page the blank line and the two title lines, then up to 50 list lines;
// a further page starts with endPage and a plain page header. Without memory
// for the report: "Memory problem \n Printing file" and nothing is sent. A
// write fault (the job's printerOk 0) ends it before the next page.
void printTextReport(PrintJob& job, const Draft& draft);
