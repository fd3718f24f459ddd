// Speed of a full woven-view drawing at the start-up yarn geometry and at the
// densest one, beside a plain memset of the view area (640 x 448 bytes): the
// floor of writing every pixel of the view once. The ratio of each drawing to
// the memset is the figure that counts; the targets are 20 times for the
// start-up geometry and 100 times for the densest.
#include <benchmark/benchmark.h>

#include <cstring>

#include "draft/draft.h"
#include "platform/headless/headless_backend.h"
#include "render/sample_buffer.h"
#include "render/woven_view.h"
#include "ui/surface.h"

namespace {

constexpr int VIEW_TOP = 32;
constexpr int VIEW_ROWS = SCREEN_HEIGHT - VIEW_TOP;  // 448

void startProgram() {
    static HeadlessBackend backend({}, false);
    platform::install(&backend);
    setGraphicsMode();
    resetProgramState();
    allocateSampleBuffer();
}

// The drafts drawn: a 2/2 twill in colours on four shafts, and plain weave,
// the draft with the most float runs per pick (one per two ends).
enum DraftKind { TWILL = 0, PLAIN = 1 };

void loadDraft(int kind) {
    Draft& d = state.draft;
    clearDraft();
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
}

void drawAt(benchmark::State& run, YarnGeometry geometry) {
    startProgram();
    loadDraft(static_cast<int>(run.range(0)));
    state.draft.yarn = geometry;
    for (auto _ : run) {
        drawWovenView();
        benchmark::ClobberMemory();
    }
    run.SetBytesProcessed(run.iterations() * SCREEN_WIDTH * VIEW_ROWS);
}

void BM_MemsetViewArea(benchmark::State& run) {
    startProgram();
    int colour = 0;
    for (auto _ : run) {
        std::memset(&surface.screen.pixels[VIEW_TOP][0], ++colour & 15, SCREEN_WIDTH * VIEW_ROWS);
        benchmark::DoNotOptimize(surface.screen.pixels);
        benchmark::ClobberMemory();
    }
    run.SetBytesProcessed(run.iterations() * SCREEN_WIDTH * VIEW_ROWS);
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
