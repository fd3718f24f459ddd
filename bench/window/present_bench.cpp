// What the window costs: showing a full changed frame (palette conversion,
// texture upload and drawing), and one wait for input when none comes. Both
// need a display (under CI: Xvfb); without one they are skipped.
//
// Real time is what the user waits; the process_cpu_us counter is the
// processor time of the whole process per iteration, the renderer's threads
// included, which shows whether waiting really idles.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "platform/sdl/window_backend.h"
#include "platform/sdl/window_display.h"

namespace {

platform::FrameBuffer frame;

void fillFrame() {
    for (int y = 0; y < platform::FrameBuffer::HEIGHT; ++y) {
        for (int x = 0; x < platform::FrameBuffer::WIDTH; ++x) frame.pixels[y][x] = (x / 8 + y / 16) % 16;
    }
    for (int i = 0; i < 16; ++i) {
        frame.palette[i][0] = static_cast<uint8_t>(i * 4);
        frame.palette[i][1] = static_cast<uint8_t>(63 - i * 4);
        frame.palette[i][2] = static_cast<uint8_t>(i * 13 % 64);
    }
}

double processSeconds() {
    std::timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

void BM_PresentChangedFrame(benchmark::State& state) {
    fillFrame();
    static WindowDisplay display;  // large: holds a copy of the frame
    if (!openDisplay(display, 2)) {
        state.SkipWithError("no display to open a window on (set DISPLAY, e.g. run under Xvfb)");
        return;
    }
    presentFrame(display, frame, true);
    double cpu = 0;
    for (auto _ : state) {
        // The last pixel changes, so the change test reads the whole frame
        // before the frame is converted, uploaded and drawn.
        frame.pixels[platform::FrameBuffer::HEIGHT - 1][platform::FrameBuffer::WIDTH - 1] ^= 1;
        double before = processSeconds();
        bool drew = presentFrame(display, frame, false);
        cpu += processSeconds() - before;
        if (!drew) {
            state.SkipWithError("the changed frame was not drawn");
            break;
        }
    }
    state.counters["process_cpu_us"] = benchmark::Counter(cpu * 1e6, benchmark::Counter::kAvgIterations);
    closeDisplay(display);
}
BENCHMARK(BM_PresentChangedFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PresentUnchangedFrame(benchmark::State& state) {
    fillFrame();
    static WindowDisplay display;
    if (!openDisplay(display, 2)) {
        state.SkipWithError("no display to open a window on (set DISPLAY, e.g. run under Xvfb)");
        return;
    }
    presentFrame(display, frame, true);
    for (auto _ : state) benchmark::DoNotOptimize(presentFrame(display, frame, false));
    closeDisplay(display);
}
BENCHMARK(BM_PresentUnchangedFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);

// One wait with no input, once the waits have grown to their longest (an
// idle program), and right after activity (`shortest`).
void idleWait(benchmark::State& state, bool settled) {
    fillFrame();
    std::unique_ptr<platform::Backend> backend = createWindowBackend(2, true);
    if (!backend->enterGraphicsMode(frame)) {
        state.SkipWithError("no display to open a window on (set DISPLAY, e.g. run under Xvfb)");
        return;
    }
    for (int i = 0; i < 20; ++i) backend->waitForInput();
    double cpu = 0;
    for (auto _ : state) {
        if (!settled) {
            // A changed screen counts as activity and brings the waits back
            // to their shortest; its drawing is not part of the measurement.
            state.PauseTiming();
            frame.pixels[0][0] ^= 1;
            backend->waitForInput();
            state.ResumeTiming();
        }
        double before = processSeconds();
        backend->waitForInput();
        cpu += processSeconds() - before;
    }
    state.counters["process_cpu_us"] = benchmark::Counter(cpu * 1e6, benchmark::Counter::kAvgIterations);
    backend->leaveGraphicsMode();
}

void BM_IdleWaitSettled(benchmark::State& state) { idleWait(state, true); }
BENCHMARK(BM_IdleWaitSettled)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_IdleWaitAfterActivity(benchmark::State& state) { idleWait(state, false); }
BENCHMARK(BM_IdleWaitAfterActivity)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
