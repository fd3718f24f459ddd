#include "render/band_rows.h"

#include <bit>
#include <cstring>

namespace {

// Keeps what `cover` leaves open and takes `colour` where it is set. A row
// goes in blocks of a fixed size, written without branches so that the
// compiler does each block a vector at a time; the few columns after the
// last whole block go one by one, so that nothing past the row's width is
// touched.
constexpr int BLEND_BLOCK = 32;

inline uint8_t blend(uint8_t pixel, uint8_t colour, uint8_t cover) {
    return static_cast<uint8_t>((pixel & ~cover) | (colour & cover));
}

void blendRow(uint8_t* __restrict pixels, const uint8_t* __restrict colour, const uint8_t* __restrict cover, int width) {
    int x = 0;
    for (; x + BLEND_BLOCK <= width; x += BLEND_BLOCK) {
        for (int k = 0; k < BLEND_BLOCK; ++k) pixels[x + k] = blend(pixels[x + k], colour[x + k], cover[x + k]);
    }
    for (; x < width; ++x) pixels[x] = blend(pixels[x], colour[x], cover[x]);
}

void composeBlocks(uint8_t* __restrict pixels, const uint8_t* __restrict base, uint8_t colour,
                   const uint8_t* __restrict cover, int width) {
    int x = 0;
    for (; x + BLEND_BLOCK <= width; x += BLEND_BLOCK) {
        for (int k = 0; k < BLEND_BLOCK; ++k) pixels[x + k] = blend(base[x + k], colour, cover[x + k]);
    }
    for (; x < width; ++x) pixels[x] = blend(base[x], colour, cover[x]);
}

void blendRow(uint8_t* __restrict pixels, uint8_t colour, const uint8_t* __restrict cover, int width) {
    int x = 0;
    for (; x + BLEND_BLOCK <= width; x += BLEND_BLOCK) {
        for (int k = 0; k < BLEND_BLOCK; ++k) pixels[x + k] = blend(pixels[x + k], colour, cover[x + k]);
    }
    for (; x < width; ++x) pixels[x] = blend(pixels[x], colour, cover[x]);
}

// cover[x] = edges[0] ^ ... ^ edges[x] for the `columns` columns (a multiple
// of 8): the running parity of the run edges (each 0xFF or 0), eight columns
// at a time. Within a word each byte takes in the bytes below it by three
// shifted exclusive ors; the parity of the words before comes in as a whole
// word of 0xFF or 0.
void prefixParity(const uint8_t* edges, uint8_t* cover, int columns) {
    if constexpr (std::endian::native == std::endian::little) {
        uint64_t carry = 0;
        for (int x = 0; x < columns; x += 8) {
            uint64_t word;
            std::memcpy(&word, edges + x, 8);
            word ^= word << 8;
            word ^= word << 16;
            word ^= word << 32;
            word ^= carry;
            std::memcpy(cover + x, &word, 8);
            // The top byte is 0xFF or 0: its sign spreads over the word.
            carry = static_cast<uint64_t>(static_cast<int64_t>(word) >> 63);
        }
    } else {
        uint8_t parity = 0;
        for (int x = 0; x < columns; ++x) cover[x] = parity ^= edges[x];
    }
}

// Each run toggles the coverage on at its first column and off after its
// last, two byte writes per run whatever its length; the running parity then
// turns the edges into the cover. The edges are bytes, which the compiler
// must assume may alias anything, so the loops read what they need into
// locals and write through a pointer that promises no aliasing.
struct SampleEdges {
    alignas(64) uint8_t bytes[SAMPLE_COLUMNS + 8];
};

}  // namespace

void startBandRow(BandRow& row, int width) {
    row.width = std::max(width, 0);
    const size_t columns = static_cast<size_t>(paddedColumns(row.width));
    if (row.colour.size() < columns) row.colour.resize(columns);
    row.cover.assign(columns, 0);
}

void coverSpan(uint8_t* colours, uint8_t* cover, int left, int right, int colour) {
    std::memset(colours + left, colour, static_cast<size_t>(right - left + 1));
    std::memset(cover + left, 0xFF, static_cast<size_t>(right - left + 1));
}

void coverCanvasRuns(const FloatRun* runs, int count, bool mirrored, int width, uint8_t* edgeBytes, uint8_t* cover) {
    const int columns = paddedColumns(width);
    std::memset(edgeBytes, 0, static_cast<size_t>(columns) + 8);
    uint8_t* __restrict edges = edgeBytes;
    const long long right = static_cast<long long>(width) - 1;
    for (int j = 0; j < count; ++j) {
        const long long start = runs[j].start, end = runs[j].end;
        if (start > end) continue;
        const long long low = std::max(mirrored ? VIEW_RIGHT - end : start, 0LL);
        const long long high = std::min(mirrored ? VIEW_RIGHT - start : end, right);
        if (low > high) continue;
        edges[low] ^= 0xFF;
        edges[high + 1] ^= 0xFF;
    }
    prefixParity(edges, cover, columns);
}

void coverSampleRuns(const FloatRun* runs, int count, bool mirrored, uint8_t* cover) {
    SampleEdges edgeBytes = {};
    uint8_t* __restrict edges = edgeBytes.bytes;
    // The runs come in order of increasing column: none after the first that
    // starts past the buffer's last column reaches into it.
    for (int j = 0; j < count && runs[j].start < SAMPLE_COLUMNS; ++j) {
        int left, right;
        if (!sampleSpan(runs[j].start, runs[j].end, mirrored, left, right)) continue;
        edges[left] ^= 0xFF;
        edges[right + 1] ^= 0xFF;
    }
    prefixParity(edges, cover, SAMPLE_COLUMNS);
}

namespace {

// The canvas rows of view rows firstRow..lastRow.
bool canvasRows(const Canvas& canvas, int firstRow, int lastRow, int& top, int& bottom) {
    top = std::max(firstRow, 0);
    bottom = std::min(lastRow, canvas.height - 1);
    return top <= bottom && canvas.width > 0;
}

}  // namespace

void paintBandRows(const Canvas& canvas, const BandRow& row, int firstRow, int lastRow) {
    int top, bottom;
    if (!canvasRows(canvas, firstRow, lastRow, top, bottom)) return;
    const int width = std::min(canvas.width, row.width);
    for (int y = top; y <= bottom; ++y) blendRow(canvasRow(canvas, y), row.colour.data(), row.cover.data(), width);
}

void paintBandRows(const Canvas& canvas, const uint8_t* cover, int colour, int firstRow, int lastRow) {
    int top, bottom;
    if (!canvasRows(canvas, firstRow, lastRow, top, bottom)) return;
    const uint8_t value = static_cast<uint8_t>(colour);
    for (int y = top; y <= bottom; ++y) blendRow(canvasRow(canvas, y), value, cover, canvas.width);
}

void paintRow(uint8_t* pixels, const BandRow& row, int width) {
    blendRow(pixels, row.colour.data(), row.cover.data(), std::min(width, row.width));
}

void composeRow(uint8_t* pixels, const uint8_t* base, int colour, const uint8_t* cover, int width) {
    composeBlocks(pixels, base, static_cast<uint8_t>(colour), cover, width);
}

void recordSampleRows(uint8_t* sample, const uint8_t* colours, const uint8_t* cover, int firstRow, int lastRow) {
    if (sample == nullptr) return;
    const int top = std::max(firstRow, 0);
    const int bottom = std::min(lastRow, SAMPLE_ROWS - 1);
    for (int y = top; y <= bottom; ++y) blendRow(sample + SAMPLE_COLUMNS * y, colours, cover, SAMPLE_COLUMNS);
}

void recordSampleRows(uint8_t* sample, const uint8_t* cover, int value, int firstRow, int lastRow) {
    if (sample == nullptr) return;
    const int top = std::max(firstRow, 0);
    const int bottom = std::min(lastRow, SAMPLE_ROWS - 1);
    const uint8_t byte = static_cast<uint8_t>(value);
    for (int y = top; y <= bottom; ++y) blendRow(sample + SAMPLE_COLUMNS * y, byte, cover, SAMPLE_COLUMNS);
}
