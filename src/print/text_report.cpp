#include "print/text_report.h"

#include <algorithm>
#include <span>

#include "platform/memory.h"
#include "print/page_header.h"
#include "print/printer_channel.h"
#include "print/text_lines.h"
#include "ui/text_cells.h"

namespace {

constexpr int FIRST_LIST_LINE = 6;
constexpr int TITLE_LINES_FROM = 2;  // a blank line and the two title lines
constexpr int TITLE_LINE_COUNT = 3;

// Where each list stands on the page.
struct ReportColumns {
    int threading;
    int tieUp;
    int treadling;
    int warpColours;
    int weftColours;
};
constexpr ReportColumns WITH_COLOURS = {1, 15, 35, 52, 64};
constexpr ReportColumns WITHOUT_COLOURS = {1, 27, 55, 0, 0};
constexpr int COLOURS_TITLE_COLUMN = 62;

// The packing cursor: a one-digit number takes four columns, a two-digit one
// three, and an entry continues on the next line past column 15 of its list.
constexpr int PACK_START = 5;
constexpr int PACK_LAST = 15;

struct Report {
    uint8_t* lines;
    int lineCount;
};

// The entry number right-aligned to c0 + 1 and ":" after it, on `line`.
void placeEntryNumber(const Report& report, int number, int line, int c0) {
    placeNumberEndingAt(report.lines, number, line, c0 + 1);
    placeText(report.lines, ":", line, c0 + 2);
}

// An entry with packed numbers (the positions 1..16 set in `flags`), from
// `line` on; lines beyond the buffer are not written. Returns the line of the
// next entry.
int placePackedEntry(const Report& report, int number, const uint8_t* flags, int line, int c0) {
    if (line < report.lineCount) placeEntryNumber(report, number, line, c0);
    int k = PACK_START;
    for (int x = 1; x <= HARNESSES; ++x) {
        if (flags[x] == 0) continue;
        if (x < 10) ++k;
        if (line < report.lineCount) placeNumber(report.lines, x, line, c0 + k);
        k += 3;
        if (k > PACK_LAST) {
            ++line;
            k = PACK_START;
        }
    }
    return k != PACK_START ? line + 1 : line;
}

// The entries a list can hold: a list whose cells are all set (a damaged
// file can give one) ends at its last cell, not in the fields after it.
int listEnd(const Report& report, std::span<const uint8_t> list) {
    return std::min(report.lineCount - 7, static_cast<int>(list.size()));
}

// The count of ends is not consulted: the first end without a harness ends
// the list.
void placeThreading(const Report& report, const Draft& draft, int c0) {
    const int last = listEnd(report, draft.threading);
    for (int end = 1; end < last && draft.threading[end] != 0; ++end) {
        const int line = end + 5;
        placeEntryNumber(report, end, line, c0);
        placeNumberEndingAt(report.lines, draft.threading[end], line, c0 + 6);
    }
}

bool anySet(const uint8_t* flags) {
    for (int x = 1; x <= HARNESSES; ++x)
        if (flags[x] != 0) return true;
    return false;
}

void placeTieUp(const Report& report, const Draft& draft, int c0) {
    int line = FIRST_LIST_LINE;
    for (int pedal = 1; pedal <= PEDALS && line < report.lineCount - 6; ++pedal) {
        // The tie-up is held harness by harness; a pedal's entry lists one
        // column of it.
        uint8_t tied[HARNESSES + 1] = {};
        for (int harness = 1; harness <= HARNESSES; ++harness) tied[harness] = draft.tieUp[harness][pedal] != 0;
        if (!anySet(tied)) continue;
        line = placePackedEntry(report, pedal, tied, line, c0);
    }
}

void placeTreadling(const Report& report, const Draft& draft, int c0) {
    int line = FIRST_LIST_LINE;
    for (int pick = 1; pick <= MAX_PICKS && line < report.lineCount - 2; ++pick) {
        if (!anySet(draft.treadling[pick].data())) continue;
        line = placePackedEntry(report, pick, draft.treadling[pick].data(), line, c0);
    }
}

void placeColours(const Report& report, std::span<const uint8_t> colours, int c0) {
    const int last = listEnd(report, colours);
    for (int entry = 1; entry < last && colours[entry] != 0; ++entry) {
        const int line = entry + 5;
        placeEntryNumber(report, entry, line, c0);
        placeNumber(report.lines, colours[entry] - (FIRST_YARN_COLOUR - 1), line, c0 + PACK_START);
    }
}

}  // namespace

int reportLineCount(const Draft& draft) {
    const int longest = std::max({static_cast<int>(draft.threading[0]), static_cast<int>(draft.treadling[0][0]),
                                  static_cast<int>(draft.warpColors[0]), static_cast<int>(draft.weftColors[0])});
    return std::max(longest + 10, REPORT_MIN_LINES);
}

void layOutReport(const Draft& draft, uint8_t* lines) {
    const Report report = {lines, reportLineCount(draft)};
    const bool colours = draft.multiColors != 0;
    const ReportColumns& c0 = colours ? WITH_COLOURS : WITHOUT_COLOURS;
    blankTextLines(lines, report.lineCount, report.lineCount - 1);
    placeText(lines, "THREADING", 3, c0.threading);
    placeText(lines, "WARP: HARN", 4, c0.threading);
    placeText(lines, "HARNESSES", 3, c0.tieUp);
    placeText(lines, "PEDAL: HARNESSES", 4, c0.tieUp);
    placeText(lines, "PEDALS", 3, c0.treadling);
    placeText(lines, "WEFT: PEDALS", 4, c0.treadling);
    if (colours) {
        placeText(lines, "COLORS", 3, COLOURS_TITLE_COLUMN);
        placeText(lines, "WARP:COL", 4, c0.warpColours);
        placeText(lines, "WEFT:COL", 4, c0.weftColours);
    }
    placeThreading(report, draft, c0.threading);
    placeTieUp(report, draft, c0.tieUp);
    placeTreadling(report, draft, c0.treadling);
    if (colours) {
        placeColours(report, draft.warpColors, c0.warpColours);
        placeColours(report, draft.weftColors, c0.weftColours);
    }
}

void printTextReport(PrintJob& job, const Draft& draft) {
    const int lineCount = reportLineCount(draft);
    const platform::Block block =
        platform::Block::allocateZeroed(static_cast<std::size_t>(lineCount) * TEXT_LINE_BYTES);
    if (!block) {
        showMessage("Memory problem \n Printing file");
        return;
    }
    uint8_t* lines = block.data();
    layOutReport(draft, lines);
    int remaining = lineCount - FIRST_LIST_LINE;
    int next = FIRST_LIST_LINE;
    while (job.printerOk == 1 && remaining > 0) {
        sendToPrinter(job, lines + TITLE_LINES_FROM * TEXT_LINE_BYTES, TITLE_LINE_COUNT * TEXT_LINE_BYTES);
        const int count = std::min(remaining, REPORT_LIST_LINES_PER_PAGE);
        sendToPrinter(job, lines + next * TEXT_LINE_BYTES, count * TEXT_LINE_BYTES);
        next += count;
        remaining -= REPORT_LIST_LINES_PER_PAGE;
        if (remaining > 0) {
            endPage(job);
            printPageHeader(job, PAGE_HEADER_PLAIN);
        }
    }
}

