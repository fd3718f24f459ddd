#include "print/draft_graphic.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/memory.h"
#include "print/page_header.h"
#include "print/printer_channel.h"
#include "ui/text_cells.h"

namespace {

constexpr int ROW_BUFFER_BYTES = 180;
constexpr int CELL_ROWS = 16;
constexpr int GROUP = 8;  // cells between heavy lines

constexpr uint8_t SOLID = 0xFF;
constexpr uint8_t THIN_LINE = 0x80;
constexpr uint8_t HEAVY_LINE = 0xC0;
constexpr uint8_t MARK = 0xE0;

constexpr int WIDE_STRIP_BYTES = 170;      // threading and tie-up
constexpr int TREADLING_STRIP_BYTES = 34;
constexpr int FIRST_STRIP_ENDS = 56;
constexpr int CONTINUED_STRIP_ENDS = 72;
constexpr int THREADING_BORDER = 112;  // right of the threading, first strip
constexpr int CONTINUED_BORDER = 144;  // right of a continued strip
constexpr int TREADLING_GAP_ROWS = 6;
constexpr int PAGE_BREAK_PICKS[] = {73, 161};

constexpr const char* END_RASTER = "\x1b*rB";
constexpr const char* RESOLUTION = "\x1b*t150R";
constexpr const char* START_AT_LEFT = "\x1b&a0C\x1b*r1A";
constexpr const char* START_UNDER_TIE_UP = "\x1b*p1792X\x1b*r1A";

// One strip's rows: the PCL transfer command followed by its data bytes.
struct StripRows {
    PrintJob* job;
    uint8_t* solid;
    uint8_t* grid;
    uint8_t* mark;
    int commandBytes;
    int rowBytes;  // command and data

    uint8_t* data(uint8_t* row) const { return row + commandBytes; }
    void send(const uint8_t* row) const { sendToPrinter(*job, row, rowBytes); }
};

// A cell of the grid: its left data byte (the right one follows) and whether
// a heavy line stands at its left.
void addCell(const StripRows& rows, int leftByte, bool heavy) {
    rows.data(rows.solid)[leftByte] = SOLID;
    rows.data(rows.solid)[leftByte + 1] = SOLID;
    rows.data(rows.grid)[leftByte] = heavy ? HEAVY_LINE : THIN_LINE;
}

void addBorder(const StripRows& rows, int byte) {
    rows.data(rows.solid)[byte] = THIN_LINE;
    rows.data(rows.grid)[byte] = THIN_LINE;
}

void fillCell(const StripRows& rows, int leftByte) { rows.data(rows.mark)[leftByte + 1] = MARK; }

// Clears the three buffers and puts the transfer command for `dataBytes`
// bytes at the start of each.
StripRows startStrip(PrintJob& job, uint8_t* const buffers[3], int dataBytes) {
    char command[16];
    const int commandBytes = std::snprintf(command, sizeof command, "\x1b*b%dW", dataBytes);
    StripRows rows = {&job, buffers[0], buffers[1], buffers[2], commandBytes, commandBytes + dataBytes};
    for (int i = 0; i < 3; ++i) {
        std::memset(buffers[i], 0, ROW_BUFFER_BYTES);
        std::memcpy(buffers[i], command, static_cast<std::size_t>(commandBytes));
    }
    return rows;
}

void markRow(const StripRows& rows) { std::memcpy(rows.mark, rows.grid, static_cast<std::size_t>(rows.rowBytes)); }

// Row 1 of a harness row doubles the line above it on the rows where the
// pedal count less the row's place from the top is a multiple of eight.
bool doubledHarnessLine(int pedals, int rowFromTop) { return (pedals - rowFromTop) % GROUP == 0; }

// Rows 1 to 15 of a cell row (row 0 is the solid row, sent by the caller):
// the doubled line or the grid, `gridRowsBeforeMark` grid rows, the mark up
// to row 12, the grid to the end.
void sendCellRows(const StripRows& rows, bool doubledLine, int gridRowsBeforeMark) {
    rows.send(doubledLine ? rows.solid : rows.grid);
    for (int i = 0; i < gridRowsBeforeMark; ++i) rows.send(rows.grid);
    for (int i = 2 + gridRowsBeforeMark; i <= 12; ++i) rows.send(rows.mark);
    for (int i = 13; i < CELL_ROWS; ++i) rows.send(rows.grid);
}

struct Grid {
    PrintJob& job;
    const Draft& draft;
    int harnesses;
    int pedals;
};

// Threading and tie-up: at most 56 ends, end 1 next to the tie-up. Returns
// the ends left for continued strips, 0 after Esc.
int printThreadingAndTieUp(const Grid& grid, uint8_t* const buffers[3]) {
    const StripRows rows = startStrip(grid.job, buffers, WIDE_STRIP_BYTES);
    const int ends = grid.draft.threading[0];
    const int shown = std::min(ends, FIRST_STRIP_ENDS);
    for (int end = 1; end <= shown; ++end) addCell(rows, THREADING_BORDER - 2 * end, end % GROUP == 0);
    addBorder(rows, THREADING_BORDER);
    for (int pedal = 1; pedal <= grid.pedals; ++pedal) addCell(rows, 111 + 2 * pedal, (pedal - 1) % GROUP == 0);
    addBorder(rows, 113 + 2 * grid.pedals);

    for (int harness = grid.harnesses; harness >= 1 && grid.job.printerOk == 1; --harness) {
        if (escapePressed()) {
            grid.job.keepPrinting = 0;
            return 0;
        }
        markRow(rows);
        for (int end = 1; end <= shown; ++end)
            if (grid.draft.threading[end] == harness) fillCell(rows, THREADING_BORDER - 2 * end);
        for (int pedal = 1; pedal <= grid.pedals; ++pedal)
            if (grid.draft.tieUp[harness][pedal] != 0) fillCell(rows, 111 + 2 * pedal);
        rows.send(rows.solid);
        sendCellRows(rows, doubledHarnessLine(grid.pedals, grid.harnesses - harness), 2);
    }
    rows.send(rows.solid);
    return ends > FIRST_STRIP_ENDS ? ends - FIRST_STRIP_ENDS : 0;
}

// The page goes on with the treadling under the tie-up, starting with the
// line that ended the page before.
void breakTreadlingPage(const StripRows& rows) {
    PrintJob& job = *rows.job;
    endPage(job);
    sendToPrinter(job, RESOLUTION);
    sendToPrinter(job, START_UNDER_TIE_UP);
    printPageHeader(job, PAGE_HEADER_PLAIN);
    rows.send(rows.solid);
}

void printTreadling(const Grid& grid, uint8_t* const buffers[3]) {
    const StripRows rows = startStrip(grid.job, buffers, TREADLING_STRIP_BYTES);
    for (int i = 0; i < TREADLING_GAP_ROWS; ++i) rows.send(rows.solid);
    for (int pedal = 1; pedal <= grid.pedals; ++pedal) addCell(rows, 2 * pedal - 1, (pedal - 1) % GROUP == 0);
    addBorder(rows, 2 * grid.pedals + 1);

    const int picks = grid.draft.treadling[0][0];
    for (int pick = 1; pick <= picks; ++pick) {
        if (escapePressed()) {
            grid.job.keepPrinting = 0;
            return;
        }
        markRow(rows);
        for (int pedal = 1; pedal <= grid.pedals; ++pedal)
            if (grid.draft.treadling[pick][pedal] != 0) fillCell(rows, 2 * pedal - 1);
        rows.send(rows.solid);
        if (std::find(std::begin(PAGE_BREAK_PICKS), std::end(PAGE_BREAK_PICKS), pick) != std::end(PAGE_BREAK_PICKS))
            breakTreadlingPage(rows);
        sendCellRows(rows, (pick - 1) % GROUP == 0, 1);
    }
    rows.send(rows.solid);
}

// Up to 72 more ends, the first of them at the right. Returns the ends still
// left, 0 after Esc.
int printContinuedThreading(const Grid& grid, uint8_t* const buffers[3], int left) {
    const StripRows rows = startStrip(grid.job, buffers, WIDE_STRIP_BYTES);
    const int ends = grid.draft.threading[0];
    const int shown = std::min(left, CONTINUED_STRIP_ENDS);
    for (int k = 1; k <= shown; ++k) addCell(rows, CONTINUED_BORDER - 2 * k, k % GROUP == 0);
    addBorder(rows, CONTINUED_BORDER);

    for (int harness = grid.harnesses; harness >= 1; --harness) {
        if (escapePressed()) {
            grid.job.keepPrinting = 0;
            return 0;
        }
        markRow(rows);
        for (int k = 1; k <= shown; ++k)
            if (grid.draft.threading[ends - left + k] == harness) fillCell(rows, CONTINUED_BORDER - 2 * k);
        rows.send(rows.solid);
        sendCellRows(rows, doubledHarnessLine(grid.pedals, grid.harnesses - harness), 1);
    }
    rows.send(rows.solid);
    return left > CONTINUED_STRIP_ENDS ? left - CONTINUED_STRIP_ENDS : 0;
}

void showStep(int step, bool weaveSampleFollows) { showPercent(weaveSampleFollows ? step : 10 * step); }

}  // namespace

int graphicHarnessCount(const Draft& draft) {
    const int ends = draft.threading[0];
    if (ends == 0) return 8;
    int highest = 2;
    for (int end = 1; end <= ends; ++end) highest = std::max(highest, static_cast<int>(draft.threading[end]));
    return highest;
}

int graphicPedalCount(const Draft& draft) {
    const int picks = draft.treadling[0][0];
    if (picks == 0) return 8;
    int highest = 2;
    for (int pick = 1; pick <= picks; ++pick)
        for (int pedal = 1; pedal <= PEDALS; ++pedal)
            if (draft.treadling[pick][pedal] != 0) highest = std::max(highest, pedal);
    return highest;
}

void printDraftGraphic(PrintJob& job, const Draft& draft, bool weaveSampleFollows) {
    // All three are asked for even when one fails, so the allocations a
    // printout makes do not depend on which of them could be had.
    platform::Block blocks[3];
    uint8_t* buffers[3];
    bool obtained = true;
    for (int i = 0; i < 3; ++i) {
        blocks[i] = platform::Block::allocate(ROW_BUFFER_BYTES);
        buffers[i] = blocks[i].data();
        obtained = obtained && blocks[i];
    }
    if (!obtained) {
        showMessage("NOT ENOUGH MEMORY TO PRINT GRAPHICS");
        return;
    }
    printAt("press <esc> to", 8, 2);
    printAt("stop printing ", 9, 2);
    showStep(1, weaveSampleFollows);
    const Grid grid = {job, draft, graphicHarnessCount(draft), graphicPedalCount(draft)};

    sendToPrinter(job, END_RASTER);
    sendToPrinter(job, RESOLUTION);
    sendToPrinter(job, START_AT_LEFT);
    int left = printThreadingAndTieUp(grid, buffers);

    showStep(3, weaveSampleFollows);
    sendToPrinter(job, END_RASTER);
    sendToPrinter(job, RESOLUTION);
    sendToPrinter(job, START_UNDER_TIE_UP);
    if (job.keepPrinting == 1) printTreadling(grid, buffers);

    showStep(7, weaveSampleFollows);
    sendToPrinter(job, END_RASTER);
    while (left > 0 && job.printerOk == 1 && job.keepPrinting == 1) {
        endPage(job);
        printPageHeader(job, PAGE_HEADER_PLAIN);
        sendToPrinter(job, RESOLUTION);
        sendToPrinter(job, START_AT_LEFT);
        left = printContinuedThreading(grid, buffers, left);
        sendToPrinter(job, END_RASTER);
    }
    showStep(9, weaveSampleFollows);
}

