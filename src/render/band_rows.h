// Fast painting for the two passes of the woven view. Every yarn band of a
// pass covers the same columns on each of its rows: all warp ends run from
// view row 0 to 450, and the float runs of a pick are the same on each of its
// weftWidth rows. A pass therefore works out once which columns a row covers,
// as a cover of 0xFF (covered) or 0 (left as it is) per column, and then lays
// that row on every row of the band: exactly the pixels that drawing the
// bands line by line gives, at the cost of a few word operations per row
// instead of one call per line and run.
//
// Columns are view columns; drawn mirrored, view column x lands on canvas
// column VIEW_RIGHT - x, as on the screen, whatever the canvas's width. The canvas
// clips. The sample buffer's columns are view columns 0..199 (buffer column
// 199 - x for view column x when mirrored).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/interlacement.h"
#include "render/sample_buffer.h"
#include "render/view_area.h"
#include "ui/canvas.h"

// A row built end by end, each span of columns in its own colour; `width`
// columns, held in blocks padded to whole words.
struct BandRow {
    int width = 0;
    std::vector<uint8_t> colour;
    std::vector<uint8_t> cover;
};

// Columns of a cover row for `width` canvas columns: rounded up to whole
// words.
inline int paddedColumns(int width) { return (std::max(width, 0) + 7) / 8 * 8; }

// Makes `row` ready for a canvas `width` columns wide with nothing covered.
void startBandRow(BandRow& row, int width);

// Canvas columns of view columns first..last after mirroring, clipped to a
// canvas `width` columns wide; false when none is left.
inline bool canvasSpan(int first, int last, bool mirrored, int width, int& left, int& right) {
    if (first > last) return false;
    long long low = mirrored ? VIEW_RIGHT - static_cast<long long>(last) : first;
    long long high = mirrored ? VIEW_RIGHT - static_cast<long long>(first) : last;
    low = std::max<long long>(low, 0);
    high = std::min<long long>(high, width - 1);
    if (low > high) return false;
    left = static_cast<int>(low);
    right = static_cast<int>(high);
    return true;
}

// Buffer columns of view columns first..last; false when none is left.
inline bool sampleSpan(int first, int last, bool mirrored, int& left, int& right) {
    first = std::max(first, 0);
    last = std::min(last, SAMPLE_COLUMNS - 1);
    if (first > last) return false;
    left = mirrored ? SAMPLE_COLUMNS - 1 - last : first;
    right = mirrored ? SAMPLE_COLUMNS - 1 - first : last;
    return true;
}

// Covers columns left..right (from canvasSpan or sampleSpan) of a row in
// `colour`; a later span wins over an earlier one, as a later line does.
void coverSpan(uint8_t* colours, uint8_t* cover, int left, int right, int colour);

// The cover of the `count` float runs of a pick, given in view columns in
// order of increasing column: on a canvas `width` columns wide where
// canvasSpan puts them (paddedColumns(width) bytes of `cover`, with
// paddedColumns(width) + 8 bytes of `edges` as scratch), in the buffer
// (SAMPLE_COLUMNS bytes) where sampleSpan does.
void coverCanvasRuns(const FloatRun* runs, int count, bool mirrored, int width, uint8_t* edges, uint8_t* cover);
void coverSampleRuns(const FloatRun* runs, int count, bool mirrored, uint8_t* cover);

// Lays the covered columns of a row on canvas rows firstRow..lastRow, clipped
// to the canvas: in the row's colours, or all in one colour.
void paintBandRows(const Canvas& canvas, const BandRow& row, int firstRow, int lastRow);
void paintBandRows(const Canvas& canvas, const uint8_t* cover, int colour, int firstRow, int lastRow);

// One row: `pixels` (`width` columns) takes the covered columns of `row`, or
// is `base` with `colour` laid on its covered columns. Either is what
// painting the row's cover over those pixels gives.
void paintRow(uint8_t* pixels, const BandRow& row, int width);
void composeRow(uint8_t* pixels, const uint8_t* base, int colour, const uint8_t* cover, int width);

// The same for rows firstRow..lastRow of the sample buffer `sample`; rows
// outside 0..139 are left out, and nothing happens without a buffer.
void recordSampleRows(uint8_t* sample, const uint8_t* colours, const uint8_t* cover, int firstRow, int lastRow);
void recordSampleRows(uint8_t* sample, const uint8_t* cover, int value, int firstRow, int lastRow);
