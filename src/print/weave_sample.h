// The weave sample: the sample picture of the woven view printed as a PCL
// raster image at 300 dots per inch, every pixel an 8 x 8 cell of dots whose
// texture tells warp from weft and whose density follows the brightness of
// the pixel's palette colour.
#pragma once

#include <cstdint>

#include "draft/draft.h"
#include "print/printer_channel.h"

constexpr int SHADE_PATTERN_COUNT = 21;
constexpr int SHADE_PATTERN_ROWS = 8;
// Pattern 0 is blank, 1..10 the weft from light to dark, 11..20 the warp.
extern const uint8_t SHADE_PATTERNS[SHADE_PATTERN_COUNT][SHADE_PATTERN_ROWS];

// The shade level 1..10 (10 the darkest) of `colour`, from the sum of its
// three levels.
int shadeLevel(const PaletteEntry& colour);

// The whole weave sample, sent to the job's printer: "\e*t300R",
// "\e&a15C\e*r1A", while the job's printerOk is 1 the raster, then "\e*rB".
//
// The raster: text colour 4; without `sample` (the sample buffer, 200 x 140)
// "INSUFFICIENT MEMORY TO PRINT GRAPHICS", without memory for its row block
// "NOT ENOUGH MEMORY FOR PRINTER BUFFER", and nothing more. Otherwise
// "press <esc> to" / "stop printing " at rows 8 and 9, column 2, and for each
// buffer row, while printerOk is 1, one write of eight raster rows
// ("\e*b200W" and 200 data bytes each). Esc before a row stops it and clears
// the job's keepPrinting. The progress counts 10..99 when
// `graphicDraftFirst`, else 0..99.
void printWeaveSample(PrintJob& job, const uint8_t* sample, const Palette& palette, bool graphicDraftFirst);
