// The sample picture: the top-left 200 x 140 pixels of the woven view as
// recorded while it is drawn, one byte per pixel, row by row (column c of row
// r at 200 * r + c). The weave sample is printed from it.
//
// Values: 0 nothing drawn, 1..8 warp of colour number 1..8 (colour index - 7),
// 9..16 weft of colour number 1..8 (colour index + 1). When the view is drawn
// mirrored, buffer column c holds view column 199 - c, so the buffer shows the
// top-right corner of the screen read from left to right.
#pragma once

#include <cstdint>

constexpr int SAMPLE_COLUMNS = 200;
constexpr int SAMPLE_ROWS = 140;
constexpr int SAMPLE_BYTES = SAMPLE_COLUMNS * SAMPLE_ROWS;  // 28,000

// The colour argument of a yarn primitive that asks for nothing to be
// recorded in the buffer.
constexpr int NO_SAMPLE = -1;

// The buffer, or null when none could be had: every write to it and its
// clearing are then skipped, and its readers test for null first.
extern uint8_t* SampleBuffer;

// Takes a fresh, cleared block for the buffer (giving back any block held
// before). True when it was had, false when not; shows nothing.
[[nodiscard]] bool allocateSampleBuffer();

// The start-up step: allocateSampleBuffer, and when no block can be had the
// message "NOT ENOUGH MEMORY FOR GRAPHICS PRINT BUFFER". Returns the same
// answer.
[[nodiscard]] bool setUpSampleBuffer();

// Gives the block back; the buffer is null afterwards.
void releaseSampleBuffer();

// Sets every byte to 0 (nothing when there is no buffer).
void clearSampleBuffer();

// Records a warp line at view column `column` in every row of the buffer:
// `value` goes into buffer column 199 - column when `mirrored`, else into
// `column`. Columns outside 0..199 are not recorded.
void sampleWarpColumn(int column, int value, bool mirrored);

// Records a weft line over view columns first..last on view row `row`: into
// buffer columns 199 - last .. 199 - first when `mirrored`, else first .. last.
// Only positions inside the buffer are written.
void sampleWeftRow(int row, int first, int last, int value, bool mirrored);
