// Speed of a full woven-view drawing at the start-up yarn geometry and at the
// densest one, beside a plain memset of the view area (640 x 448 bytes): the
// floor of writing every pixel of the view once. The ratio of each drawing to
// the memset is the figure that counts; the targets are 10 times for the
// start-up geometry and 50 times for the densest.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "draft/draft.h"
#include "render/sample_buffer.h"
#include "render/view_area.h"
#include "render/woven_view.h"
#include "ui/canvas.h"

namespace {

// The drawing works on a plain block of pixels shaped like the screen's view
// area and a sample buffer of its own; no platform takes part.
struct Picture {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(VIEW_WIDTH * VIEW_HEIGHT);
    std::vector<uint8_t> sample = std::vector<uint8_t>(SAMPLE_BYTES);
    Canvas canvas{pixels.data(), VIEW_WIDTH, VIEW_HEIGHT, VIEW_WIDTH};
};

// The drafts drawn: a 2/2 twill in colours on four shafts, and plain weave,
// the draft with the most float runs per pick (one per two ends).
enum DraftKind { TWILL = 0, PLAIN = 1 };

Draft makeDraft(int kind) {
    Draft d = {};
    d.multiColors = 1;
    if (kind == TWILL) {
        d.threading[0] = 4;
        d.treadling[0][0] = 4;
        for (int i = 1; i <= 4; ++i) {
            d.threading[i] = static_cast<uint8_t>(i);
            d.tieUp[i][i] = 1;
            d.tieUp[i % 4 + 1][i] = 1;
            d.treadling[i][i] = 1;
        }
    } else {
        d.threading[0] = 2;
        d.treadling[0][0] = 2;
        for (int i = 1; i <= 2; ++i) {
            d.threading[i] = static_cast<uint8_t>(i);
            d.tieUp[i][i] = 1;
            d.treadling[i][i] = 1;
        }
    }
    d.warpColors[0] = 3;
    d.warpColors[1] = 8;
    d.warpColors[2] = 9;
    d.warpColors[3] = 10;
    d.weftColors[0] = 2;
    d.weftColors[1] = 12;
    d.weftColors[2] = 15;
    return d;
}

void drawAt(benchmark::State& run, YarnGeometry geometry) {
    const Draft draft = makeDraft(static_cast<int>(run.range(0)));
    Picture picture;
    for (auto _ : run) {
        drawWovenCloth(draft, geometry, {false, false}, picture.canvas, picture.sample.data());
        benchmark::DoNotOptimize(picture.pixels.data());
        benchmark::ClobberMemory();
    }
    run.SetBytesProcessed(run.iterations() * VIEW_WIDTH * VIEW_HEIGHT);
}

void BM_MemsetViewArea(benchmark::State& run) {
    Picture picture;
    int colour = 0;
    for (auto _ : run) {
        std::memset(picture.pixels.data(), ++colour & 15, VIEW_WIDTH * VIEW_HEIGHT);
        benchmark::DoNotOptimize(picture.pixels.data());
        benchmark::ClobberMemory();
    }
    run.SetBytesProcessed(run.iterations() * VIEW_WIDTH * VIEW_HEIGHT);
}
BENCHMARK(BM_MemsetViewArea);

// Warp width 3 gap 1, weft width 5 gap 2: 175 ends, 65 picks.
void BM_DrawWovenViewStartUp(benchmark::State& run) { drawAt(run, {1, 3, 2, 5}); }
BENCHMARK(BM_DrawWovenViewStartUp)->Arg(TWILL)->Arg(PLAIN);

// Warp width 1 gap 0, weft width 1 gap 0: 655 ends, 451 picks.
void BM_DrawWovenViewDensest(benchmark::State& run) { drawAt(run, {0, 1, 0, 1}); }
BENCHMARK(BM_DrawWovenViewDensest)->Arg(TWILL)->Arg(PLAIN);

}  // namespace

BENCHMARK_MAIN();
