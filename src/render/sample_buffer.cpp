/*
 * Keeps the recorded corner of the cloth in one zeroed block, with a shared pointer to it. The
 * pointer is null while no block is held; clearing and both recording functions then do nothing,
 * so drawing can go on without a buffer.
 */
#include "render/sample_buffer.h"

#include <algorithm>
#include <cstring>

#include "platform/memory.h"
#include "platform/record_resets.h"
#include "ui/text_cells.h"

uint8_t* SampleBuffer = nullptr;

namespace {
// The memory SampleBuffer points into, given back with it.
platform::Block sampleBlock;
}  // namespace

bool allocateSampleBuffer() {
    // The old block goes first, so its picture is lost even when the new request fails.
    releaseSampleBuffer();
    sampleBlock = platform::Block::allocateZeroed(SAMPLE_BYTES);
    SampleBuffer = sampleBlock.data();
    return SampleBuffer != nullptr;
}

bool setUpSampleBuffer() {
    if (allocateSampleBuffer()) return true;
    showMessage("NOT ENOUGH MEMORY FOR GRAPHICS PRINT BUFFER");
    return false;
}

void releaseSampleBuffer() {
    SampleBuffer = nullptr;
    sampleBlock.reset();
}

void clearSampleBuffer() {
    if (SampleBuffer != nullptr) std::memset(SampleBuffer, 0, SAMPLE_BYTES);
}

void sampleWarpColumn(int column, int value, bool mirrored) {
    if (SampleBuffer == nullptr || column < 0 || column >= SAMPLE_COLUMNS) return;
    const int target = mirrored ? SAMPLE_COLUMNS - 1 - column : column;
    const uint8_t byte = static_cast<uint8_t>(value);
    for (int row = 0; row < SAMPLE_ROWS; ++row) SampleBuffer[SAMPLE_COLUMNS * row + target] = byte;
}

void sampleWeftRow(int row, int first, int last, int value, bool mirrored) {
    if (SampleBuffer == nullptr || row < 0 || row >= SAMPLE_ROWS) return;
    // Mirroring swaps the ends: 10..20 becomes 179..189, which keeps left below right.
    int left = mirrored ? SAMPLE_COLUMNS - 1 - last : first;
    int right = mirrored ? SAMPLE_COLUMNS - 1 - first : last;
    left = std::max(left, 0);
    right = std::min(right, SAMPLE_COLUMNS - 1);
    // A span wholly outside, such as 250..260 clipped to 250..199, must stop here, or its negative
    // length would turn into a huge size_t.
    if (left > right) return;
    std::memset(SampleBuffer + SAMPLE_COLUMNS * row + left, static_cast<uint8_t>(value),
                static_cast<size_t>(right - left + 1));
}

namespace {
[[maybe_unused]] const bool registered =
    platform::registerRecordReset(platform::RecordLayer::RENDER, "sample buffer", releaseSampleBuffer);
}  // namespace
