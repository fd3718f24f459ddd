/*
 * Turns the sample buffer into a raster image, one buffer row at a time. printWeaveSample brackets
 * the image with the PCL start and end commands; between them printRaster looks up a dot pattern
 * for each sample value and sends eight dot rows per buffer row. The patterns are chosen once per
 * print from the palette's brightness, through shadeLevel. The job's printerOk stops the row loop
 * after a fault.
 */
#include "print/weave_sample.h"

#include <cstring>

#include "platform/memory.h"
#include "print/printer_channel.h"
#include "render/sample_buffer.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

const uint8_t SHADE_PATTERNS[SHADE_PATTERN_COUNT][SHADE_PATTERN_ROWS] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00},
    {0x00, 0x11, 0x00, 0x00, 0x00, 0x44, 0x00, 0x00},
    {0xAA, 0x00, 0x00, 0x00, 0x55, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xAA, 0x00},
    {0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00},
    {0x00, 0xFF, 0x00, 0xAA, 0x00, 0xFF, 0x00, 0x55},
    {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00},
    {0x00, 0xFF, 0xAA, 0xFF, 0x00, 0xFF, 0x55, 0xFF},
    {0xFF, 0x55, 0xFF, 0xAA, 0xFF, 0x55, 0xFF, 0xAA},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00},
    {0x40, 0x00, 0x00, 0x04, 0x00, 0x40, 0x00, 0x04},
    {0x20, 0x02, 0x20, 0x02, 0x20, 0x02, 0x20, 0x02},
    {0x88, 0x80, 0x88, 0x80, 0x88, 0x80, 0x88, 0x80},
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88},
    {0x56, 0x45, 0x56, 0x45, 0x56, 0x45, 0x56, 0x45},
    {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55},
    {0xEA, 0xAE, 0xEA, 0xAE, 0xEA, 0xAE, 0xEA, 0xAE},
    {0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
};

namespace {

// The lowest level sum of each shade level from the darkest (10) down: a sum
// below 10 is level 10, below 20 level 9, and so on; 167 and above level 1.
constexpr int SHADE_SUM_LIMITS[] = {10, 20, 45, 64, 82, 104, 120, 142, 167};

constexpr int WARP_PATTERN_OFFSET = 10;
constexpr int SAMPLE_VALUES = 17;  // 0, warp 1..8, weft 9..16

// The 200 tells the printer how many data bytes follow, so it must change together with
// SAMPLE_COLUMNS; the size below leaves out the string's terminating zero.
constexpr char ROW_COMMAND[] = "\x1b*b200W";
constexpr int ROW_COMMAND_BYTES = sizeof ROW_COMMAND - 1;
constexpr int ROW_BYTES = ROW_COMMAND_BYTES + SAMPLE_COLUMNS;  // 207
constexpr int BLOCK_BYTES = SHADE_PATTERN_ROWS * ROW_BYTES;     // 1,656

// Maps each sample value to a pattern index. If palette entry 2 has level 4, warp value 3 gets
// pattern 14 and weft value 11 gets pattern 4.
void buildPatternChoice(const Palette& palette, int choice[SAMPLE_VALUES]) {
    choice[0] = 0;
    for (int entry = 0; entry < PALETTE_ENTRIES; ++entry) {
        const int level = shadeLevel(palette[entry]);
        choice[1 + entry] = WARP_PATTERN_OFFSET + level;
        choice[1 + PALETTE_ENTRIES + entry] = level;
    }
}

// Multiplying before the integer division keeps the fraction: row 70 of 140 gives 50, or 45 + 10 =
// 55 after a graphic draft.
int progressOf(int row, bool graphicDraftFirst) {
    return graphicDraftFirst ? row * 90 / SAMPLE_ROWS + 10 : row * 100 / SAMPLE_ROWS;
}

void printRaster(PrintJob& job, const uint8_t* sample, const Palette& palette, bool graphicDraftFirst) {
    setTextColour(COLOUR_TEXT);
    if (sample == nullptr) {
        showMessage("INSUFFICIENT MEMORY TO PRINT GRAPHICS");
        return;
    }
    const platform::Block buffer = platform::Block::allocate(BLOCK_BYTES);
    if (!buffer) {
        showMessage("NOT ENOUGH MEMORY FOR PRINTER BUFFER");
        return;
    }
    uint8_t* block = buffer.data();
    // The commands are written once; the row loop replaces only the data bytes behind them, so
    // they stay valid for every block.
    for (int dotRow = 0; dotRow < SHADE_PATTERN_ROWS; ++dotRow)
        std::memcpy(block + dotRow * ROW_BYTES, ROW_COMMAND, ROW_COMMAND_BYTES);
    printAt("press <esc> to", 8, 2);
    printAt("stop printing ", 9, 2);
    int choice[SAMPLE_VALUES];
    buildPatternChoice(palette, choice);

    for (int row = 0; row < SAMPLE_ROWS && job.printerOk == 1; ++row) {
        // Checked between blocks, so Esc never cuts a raster row short of its announced bytes.
        if (escapePressed()) {
            job.keepPrinting = 0;
            break;
        }
        showPercent(progressOf(row, graphicDraftFirst));
        for (int column = 0; column < SAMPLE_COLUMNS; ++column) {
            // The sample value indexes choice unchecked, so the buffer may hold only 0..16.
            const uint8_t* pattern = SHADE_PATTERNS[choice[sample[SAMPLE_COLUMNS * row + column]]];
            for (int dotRow = 0; dotRow < SHADE_PATTERN_ROWS; ++dotRow)
                block[dotRow * ROW_BYTES + ROW_COMMAND_BYTES + column] = pattern[dotRow];
        }
        // The length is passed because pattern bytes can be zero.
        sendToPrinter(job, block, BLOCK_BYTES);
    }
}

}  // namespace

int shadeLevel(const PaletteEntry& colour) {
    const int sum = colour.red + colour.green + colour.blue;
    int level = 10;
    // A sum of 50 passes the limits 10, 20 and 45, which lowers the level to 7, and stops at 64.
    for (int limit : SHADE_SUM_LIMITS) {
        if (sum < limit) return level;
        --level;
    }
    return level;
}

void printWeaveSample(PrintJob& job, const uint8_t* sample, const Palette& palette, bool graphicDraftFirst) {
    sendToPrinter(job, "\x1b*t300R");
    sendToPrinter(job, "\x1b&a15C\x1b*r1A");
    if (job.printerOk == 1) printRaster(job, sample, palette, graphicDraftFirst);
    // Reached on every path, including Esc and the memory messages, because raster mode was
    // already started above.
    sendToPrinter(job, "\x1b*rB");
}

