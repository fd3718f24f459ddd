// Fast painting for the two passes of the woven view. Every yarn band of a
// pass covers the same columns on each of its rows: all warp ends run from
// view row 0 to 450, and the float runs of a pick are the same on each of its
// weftWidth rows. A pass therefore works out once which columns a row covers,
// as a cover of 0xFF (covered) or 0 (left as it is) per column, and then lays
// that row on every row of the band: exactly the pixels that drawing the
// bands line by line gives, at the cost of a few word operations per row
// instead of one call per line and run.
//
// Columns are view columns, mirrored (view column x on screen column 639 - x)
// when asked; the viewport's origin and clip apply as to any drawing. The
// SampleBuffer's columns are view columns 0..199 (buffer column 199 - x for
// view column x when mirrored).
#pragma once

#include <algorithm>
#include <cstdint>

#include "render/interlacement.h"
#include "render/sample_buffer.h"
#include "ui/surface.h"

// A row built end by end, each span of columns in its own colour.
template <int WIDTH>
struct BandRow {
    alignas(64) uint8_t colour[WIDTH];
    alignas(64) uint8_t cover[WIDTH];
};

using ScreenBandRow = BandRow<SCREEN_WIDTH>;
using SampleBandRow = BandRow<SAMPLE_COLUMNS>;

// Screen columns of view columns first..last after mirroring, clipped to the
// viewport; false when none is left.
inline bool screenSpan(int first, int last, bool mirrored, int& left, int& right) {
    if (first > last) return false;
    long long low = mirrored ? SCREEN_WIDTH - 1 - static_cast<long long>(last) : first;
    long long high = mirrored ? SCREEN_WIDTH - 1 - static_cast<long long>(first) : last;
    low = std::max<long long>(low + surface.originX, surface.clipLeft);
    high = std::min<long long>(high + surface.originX, surface.clipRight);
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

// Building a row end by end: nothing covered at first, then each span of
// columns (from screenSpan or sampleSpan) covered in its colour; a later span
// wins over an earlier one, as a later line does.
template <int WIDTH>
void clearBandRow(BandRow<WIDTH>& row);
template <int WIDTH>
void coverSpan(BandRow<WIDTH>& row, int left, int right, int colour);

// The cover of the `count` float runs of a pick, given in view columns in
// order of increasing column: on the screen (SCREEN_WIDTH bytes) where
// screenSpan puts them, in the buffer (SAMPLE_COLUMNS bytes) where sampleSpan
// does.
void coverScreenRuns(const FloatRun* runs, int count, bool mirrored, uint8_t* cover);
void coverSampleRuns(const FloatRun* runs, int count, bool mirrored, uint8_t* cover);

// Lays the covered columns of a row on view rows firstRow..lastRow, clipped
// to the viewport: in the row's colours, or all in one colour.
void paintBandRows(const ScreenBandRow& row, int firstRow, int lastRow);
void paintBandRows(const uint8_t* cover, int colour, int firstRow, int lastRow);

// The same for buffer rows firstRow..lastRow; rows outside 0..139 are left
// out, and nothing happens without a buffer.
void recordSampleRows(const SampleBandRow& row, int firstRow, int lastRow);
void recordSampleRows(const uint8_t* cover, int value, int firstRow, int lastRow);
