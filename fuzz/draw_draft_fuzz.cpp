// Fuzz target for drawing what the decoder accepts: any draft it takes is
// drawn at a zoom level the Display menu can reach for its yarn, front or
// back, as the byte after the draft says, onto a canvas of its own, from the
// left and from the right. Every drawing must stay inside its canvas, use
// only the background and the yarn colours, record only sample values the
// weave sample print knows, the drawing from the right must be the exact
// mirror image of the one from the left, and the picture put together row by
// row must be, pixel for pixel, the one the warp pass and the weft pass give
// laid one over the other on a cleared canvas.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "draft/draft.h"
#include "draft/draft_file.h"
#include "render/sample_buffer.h"
#include "render/view_area.h"
#include "render/woven_view.h"
#include "render/zoom.h"

namespace {

// Stops the run as a crash, so libFuzzer keeps the input that broke a rule.
void require(bool condition) {
    if (!condition) std::abort();
}

// Bytes past each row's end and after the last row, which no drawing may
// touch.
constexpr int GUARD = 8;
constexpr int STRIDE = VIEW_WIDTH + GUARD;
constexpr uint8_t GUARD_BYTE = 0xA5;
// The largest value the sample buffer can hold: weft of colour index 15.
constexpr int LARGEST_SAMPLE = 16;

struct Picture {
    std::vector<uint8_t> block = std::vector<uint8_t>(static_cast<size_t>(STRIDE) * (VIEW_HEIGHT + 1), GUARD_BYTE);
    uint8_t sample[SAMPLE_BYTES];
    Canvas canvas{block.data(), VIEW_WIDTH, VIEW_HEIGHT, STRIDE};
};

void draw(const Draft& draft, const YarnGeometry& yarn, bool back, bool mirrored, Picture& picture) {
    std::fill(picture.block.begin(), picture.block.end(), GUARD_BYTE);
    drawWovenCloth(draft, yarn, WeaveFlags{back, mirrored}, picture.canvas, picture.sample);
}

void checkPicture(const Picture& picture) {
    for (int y = 0; y <= VIEW_HEIGHT; ++y) {
        const uint8_t* row = picture.block.data() + static_cast<size_t>(y) * STRIDE;
        const int width = y < VIEW_HEIGHT ? VIEW_WIDTH : 0;
        // Judged over the whole row before requiring, which the compiler can
        // do sixteen pixels at a time.
        bool known = true;
        for (int x = 0; x < width; ++x) known &= row[x] == 0 || (row[x] >= FIRST_YARN_COLOUR && row[x] <= 15);
        for (int x = width; x < STRIDE; ++x) known &= row[x] == GUARD_BYTE;
        require(known);
    }
    for (uint8_t value : picture.sample) require(value <= LARGEST_SAMPLE);
}

void checkMirrored(const Picture& left, const Picture& right) {
    for (int y = 0; y < VIEW_HEIGHT; ++y) {
        const uint8_t* a = left.block.data() + static_cast<size_t>(y) * STRIDE;
        const uint8_t* b = right.block.data() + static_cast<size_t>(y) * STRIDE;
        bool same = true;
        for (int x = 0; x < VIEW_WIDTH; ++x) same &= a[x] == b[VIEW_WIDTH - 1 - x];
        require(same);
    }
    for (int y = 0; y < SAMPLE_ROWS; ++y) {
        const uint8_t* a = left.sample + SAMPLE_COLUMNS * y;
        const uint8_t* b = right.sample + SAMPLE_COLUMNS * y;
        for (int x = 0; x < SAMPLE_COLUMNS; ++x) require(a[x] == b[SAMPLE_COLUMNS - 1 - x]);
    }
}

// Draws the cloth the plain way, pass after pass, and compares.
void checkAgainstPasses(const Draft& draft, const YarnGeometry& yarn, bool back, bool mirrored,
                        const Picture& drawn) {
    static Picture passes;
    std::fill(passes.block.begin(), passes.block.end(), GUARD_BYTE);
    fillCanvas(passes.canvas, 0);
    std::memset(passes.sample, 0, SAMPLE_BYTES);
    drawWarpPass(draft, yarn, mirrored, passes.canvas, passes.sample);
    drawWeftPass(draft, yarn, WeaveFlags{back, mirrored}, passes.canvas, passes.sample);
    require(passes.block == drawn.block);
    require(std::memcmp(passes.sample, drawn.sample, SAMPLE_BYTES) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int length = size > static_cast<size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                   : static_cast<int>(size);
    static Draft draft;
    draft = startupDraft();
    clearDraft(draft);
    const int consumed = decodeDraft(data, length, draft);
    if (consumed == 0) return 0;
    // The byte after the draft: its lowest bit the back of the cloth, the
    // rest a zoom level counted up from the lowest one; without it the
    // start-up level, front. One view per input keeps the target fast, and
    // the fuzzer reaches every level through that byte.
    const int choice = consumed < length ? data[consumed] : -1;
    const bool back = choice >= 0 && (choice & 1) != 0;
    const int lowest = lowestZoom(draft.yarn);
    const int zoom = choice >= 0 ? lowest + (choice >> 1) % (MAX_ZOOM - lowest + 1) : 0;

    static Picture fromLeft;
    static Picture fromRight;
    const Draft before = draft;
    const YarnGeometry yarn = zoomedGeometry(draft.yarn, zoom);
    draw(draft, yarn, back, false, fromLeft);
    draw(draft, yarn, back, true, fromRight);
    checkPicture(fromLeft);
    checkPicture(fromRight);
    checkMirrored(fromLeft, fromRight);
    checkAgainstPasses(draft, yarn, back, false, fromLeft);
    checkAgainstPasses(draft, yarn, back, true, fromRight);
    // Drawing reads the draft and never writes it.
    require(draft == before);
    return 0;
}
