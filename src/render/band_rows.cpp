#include "render/band_rows.h"

#include <bit>
#include <cstring>

namespace {

// Keeps what `cover` leaves open and takes `colour` where it is set. Written
// over the whole width without branches, so that the compiler can do it a
// vector at a time.
template <int WIDTH>
void blendRow(uint8_t* __restrict pixels, const uint8_t* __restrict colour, const uint8_t* __restrict cover) {
    for (int x = 0; x < WIDTH; ++x) {
        pixels[x] = static_cast<uint8_t>((pixels[x] & ~cover[x]) | (colour[x] & cover[x]));
    }
}

template <int WIDTH>
void blendRow(uint8_t* __restrict pixels, uint8_t colour, const uint8_t* __restrict cover) {
    for (int x = 0; x < WIDTH; ++x) pixels[x] = static_cast<uint8_t>((pixels[x] & ~cover[x]) | (colour & cover[x]));
}

// cover[x] = edges[0] ^ ... ^ edges[x]: the running parity of the run edges
// (each 0xFF or 0), eight columns at a time. Within a word each byte takes in
// the bytes below it by three shifted exclusive ors; the parity of the words
// before comes in as a whole word of 0xFF or 0.
template <int WIDTH>
void prefixParity(const uint8_t* edges, uint8_t* cover) {
    static_assert(WIDTH % 8 == 0);
    if constexpr (std::endian::native == std::endian::little) {
        uint64_t carry = 0;
        for (int x = 0; x < WIDTH; x += 8) {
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
        for (int x = 0; x < WIDTH; ++x) cover[x] = parity ^= edges[x];
    }
}

// Each run toggles the coverage on at its first column and off after its
// last, two byte writes per run whatever its length; the running parity then
// turns the edges into the cover. The edges are bytes, which the compiler
// must assume may alias anything, so the loops read what they need into
// locals and write through a pointer that promises no aliasing.
template <int WIDTH>
struct RunEdges {
    alignas(64) uint8_t bytes[WIDTH + 8];
};

}  // namespace

template <int WIDTH>
void clearBandRow(BandRow<WIDTH>& row) {
    std::memset(row.cover, 0, sizeof row.cover);
}

template <int WIDTH>
void coverSpan(BandRow<WIDTH>& row, int left, int right, int colour) {
    std::memset(row.colour + left, colour, static_cast<size_t>(right - left + 1));
    std::memset(row.cover + left, 0xFF, static_cast<size_t>(right - left + 1));
}

template void clearBandRow(ScreenBandRow&);
template void clearBandRow(SampleBandRow&);
template void coverSpan(ScreenBandRow&, int, int, int);
template void coverSpan(SampleBandRow&, int, int, int);

void coverScreenRuns(const FloatRun* runs, int count, bool mirrored, uint8_t* cover) {
    RunEdges<SCREEN_WIDTH> edgeBytes = {};
    uint8_t* __restrict edges = edgeBytes.bytes;
    const long long originX = surface.originX;
    const long long clipLeft = surface.clipLeft;
    const long long clipRight = surface.clipRight;
    const long long flip = mirrored ? SCREEN_WIDTH - 1 : 0;
    for (int j = 0; j < count; ++j) {
        const long long start = runs[j].start, end = runs[j].end;
        if (start > end) continue;
        const long long low = std::max((mirrored ? flip - end : start) + originX, clipLeft);
        const long long high = std::min((mirrored ? flip - start : end) + originX, clipRight);
        if (low > high) continue;
        edges[low] ^= 0xFF;
        edges[high + 1] ^= 0xFF;
    }
    prefixParity<SCREEN_WIDTH>(edges, cover);
}

void coverSampleRuns(const FloatRun* runs, int count, bool mirrored, uint8_t* cover) {
    RunEdges<SAMPLE_COLUMNS> edgeBytes = {};
    uint8_t* __restrict edges = edgeBytes.bytes;
    // The runs come in order of increasing column: none after the first that
    // starts past the buffer's last column reaches into it.
    for (int j = 0; j < count && runs[j].start < SAMPLE_COLUMNS; ++j) {
        int left, right;
        if (!sampleSpan(runs[j].start, runs[j].end, mirrored, left, right)) continue;
        edges[left] ^= 0xFF;
        edges[right + 1] ^= 0xFF;
    }
    prefixParity<SAMPLE_COLUMNS>(edges, cover);
}

namespace {

// The screen rows of view rows firstRow..lastRow inside the viewport.
bool screenRows(int firstRow, int lastRow, long long& top, long long& bottom) {
    top = std::max<long long>(static_cast<long long>(surface.originY) + firstRow, surface.clipTop);
    bottom = std::min<long long>(static_cast<long long>(surface.originY) + lastRow, surface.clipBottom);
    return top <= bottom;
}

}  // namespace

void paintBandRows(const ScreenBandRow& row, int firstRow, int lastRow) {
    long long top, bottom;
    if (!screenRows(firstRow, lastRow, top, bottom)) return;
    for (long long y = top; y <= bottom; ++y) blendRow<SCREEN_WIDTH>(surface.screen.pixels[y], row.colour, row.cover);
}

void paintBandRows(const uint8_t* cover, int colour, int firstRow, int lastRow) {
    long long top, bottom;
    if (!screenRows(firstRow, lastRow, top, bottom)) return;
    const uint8_t value = static_cast<uint8_t>(colour);
    for (long long y = top; y <= bottom; ++y) blendRow<SCREEN_WIDTH>(surface.screen.pixels[y], value, cover);
}

void recordSampleRows(const SampleBandRow& row, int firstRow, int lastRow) {
    if (SampleBuffer == nullptr) return;
    const int top = std::max(firstRow, 0);
    const int bottom = std::min(lastRow, SAMPLE_ROWS - 1);
    for (int y = top; y <= bottom; ++y) blendRow<SAMPLE_COLUMNS>(SampleBuffer + SAMPLE_COLUMNS * y, row.colour, row.cover);
}

void recordSampleRows(const uint8_t* cover, int value, int firstRow, int lastRow) {
    if (SampleBuffer == nullptr) return;
    const int top = std::max(firstRow, 0);
    const int bottom = std::min(lastRow, SAMPLE_ROWS - 1);
    const uint8_t byte = static_cast<uint8_t>(value);
    for (int y = top; y <= bottom; ++y) blendRow<SAMPLE_COLUMNS>(SampleBuffer + SAMPLE_COLUMNS * y, byte, cover);
}
