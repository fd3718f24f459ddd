// Speed of the surface's bulk operations against a plain memset of the woven
// view's area (640 x 448 bytes), the floor any of them could reach.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "render/view_area.h"
#include "ui/surface.h"

namespace {

// The surface reports its progress to the platform's default backend, which
// shows nothing, so the figures are the surface's own.
void startSurface() {
    // The default backend always has a display; without one the figures
    // would be of nothing drawn.
    if (!setGraphicsMode()) std::abort();
}

void BM_ClearViewportWholeScreen(benchmark::State& state) {
    startSurface();
    for (auto _ : state) {
        clearViewport();
        benchmark::DoNotOptimize(surface.screen.pixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * SCREEN_WIDTH * SCREEN_HEIGHT);
}
BENCHMARK(BM_ClearViewportWholeScreen);

void BM_HorizontalLines448x640(benchmark::State& state) {
    startSurface();
    int colour = 0;
    for (auto _ : state) {
        setColour(++colour & 15);
        for (int y = VIEW_TOP; y < SCREEN_HEIGHT; ++y) drawHorizontalLine(0, SCREEN_WIDTH - 1, y);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * SCREEN_WIDTH * VIEW_HEIGHT);
}
BENCHMARK(BM_HorizontalLines448x640);

void BM_VerticalLines640x448(benchmark::State& state) {
    startSurface();
    int colour = 0;
    for (auto _ : state) {
        setColour(++colour & 15);
        for (int x = 0; x < SCREEN_WIDTH; ++x) drawVerticalLine(x, VIEW_TOP, SCREEN_HEIGHT - 1);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * SCREEN_WIDTH * VIEW_HEIGHT);
}
BENCHMARK(BM_VerticalLines640x448);

// The same spans through the general line, for comparison.
void BM_LineToHorizontal448x640(benchmark::State& state) {
    startSurface();
    int colour = 0;
    for (auto _ : state) {
        setColour(++colour & 15);
        for (int y = VIEW_TOP; y < SCREEN_HEIGHT; ++y) {
            moveTo(0, y);
            lineTo(SCREEN_WIDTH - 1, y);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * SCREEN_WIDTH * VIEW_HEIGHT);
}
BENCHMARK(BM_LineToHorizontal448x640);

void BM_LineToVertical640x448(benchmark::State& state) {
    startSurface();
    int colour = 0;
    for (auto _ : state) {
        setColour(++colour & 15);
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            moveTo(x, VIEW_TOP);
            lineTo(x, SCREEN_HEIGHT - 1);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * SCREEN_WIDTH * VIEW_HEIGHT);
}
BENCHMARK(BM_LineToVertical640x448);

void BM_MemsetFloor640x448(benchmark::State& state) {
    startSurface();
    int colour = 0;
    for (auto _ : state) {
        std::memset(surface.screen.pixels[VIEW_TOP], ++colour & 15, SCREEN_WIDTH * VIEW_HEIGHT);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * SCREEN_WIDTH * VIEW_HEIGHT);
}
BENCHMARK(BM_MemsetFloor640x448);

}  // namespace

BENCHMARK_MAIN();
