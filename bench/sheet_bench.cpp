// Speed of the --sheet command on the largest draft the program holds, 254
// ends and 254 picks on 16 shafts and 16 treadles, from its draft file to
// the written PDF, PNG and SVG sheet; and, beside it, --render of the same
// draft file to its PNG picture of the woven view. Each iteration is the
// whole command as the program runs it: reading the draft, laying the sheet
// out, encoding and replacing the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "draft/draft.h"
#include "draft/draft_file.h"
#include "platform/files.h"
#include "shell/render_command.h"
#include "shell/sheet_command.h"

namespace {

// A point twill threading on 16 shafts, a broken treadling of 16 treadles
// each tied to four shafts, four warp and three weft colours: every part of
// the sheet full, and weft floats long enough to be outlined.
Draft largestDraft() {
    Draft draft = startupDraft();
    draft.multiColors = 1;
    draft.threading[0] = MAX_ENDS;
    draft.treadling[0][0] = MAX_PICKS;
    draft.warpColors[0] = MAX_ENDS;
    draft.weftColors[0] = MAX_PICKS;
    for (int i = 1; i <= MAX_ENDS; ++i) {
        const int step = (i - 1) % 30;
        draft.threading[i] = static_cast<uint8_t>(step < 16 ? step + 1 : 31 - step);
        draft.treadling[i][(i * 7) % 16 + 1] = 1;
        draft.warpColors[i] = static_cast<uint8_t>(8 + (i / 6) % 4);
        draft.weftColors[i] = static_cast<uint8_t>(12 + (i / 5) % 3);
    }
    for (int treadle = 1; treadle <= PEDALS; ++treadle) {
        for (int shaft : {treadle, treadle % 16 + 1, (treadle + 4) % 16 + 1, (treadle + 8) % 16 + 1}) {
            draft.tieUp[shaft][treadle] = 1;
        }
    }
    draft.tieUp[0][0] = HARNESSES;
    return draft;
}

// A folder of its own under the system's temporary folder, holding the
// draft file, removed again at the end.
struct Workspace {
    std::string folder;
    Workspace() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavelin-sheet-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data()) != nullptr ? pattern : "";
        std::vector<uint8_t> bytes(DRAFT_BUFFER_SIZE);
        bytes.resize(static_cast<size_t>(encodeDraft(largestDraft(), bytes.data())));
        // Without the draft every run fails to read it and says so there.
        if (!platform::replaceFile(path("large.tvd").c_str(), bytes.data(), bytes.size()))
            std::fprintf(stderr, "cannot write %s\n", path("large.tvd").c_str());
    }
    ~Workspace() { std::filesystem::remove_all(folder); }
    std::string path(const char* name) const { return folder + "/" + name; }
};

void sheetTo(benchmark::State& run, const char* output) {
    Workspace workspace;
    SheetRequest request;
    request.input = workspace.path("large.tvd");
    request.output = workspace.path(output);
    // The settings file is looked for beside a program in the workspace,
    // where there is none.
    const std::string program = workspace.path("tavelin");
    std::string reason;
    for (auto _ : run) {
        if (makeDraftSheet(request, program.c_str(), reason) != 0) {
            run.SkipWithError(reason.c_str());
            break;
        }
    }
}

void BM_SheetCommandPdf(benchmark::State& run) { sheetTo(run, "large.pdf"); }
BENCHMARK(BM_SheetCommandPdf)->Unit(benchmark::kMillisecond);

void BM_SheetCommandPng(benchmark::State& run) { sheetTo(run, "large.png"); }
BENCHMARK(BM_SheetCommandPng)->Unit(benchmark::kMillisecond);

void BM_SheetCommandSvg(benchmark::State& run) { sheetTo(run, "large.svg"); }
BENCHMARK(BM_SheetCommandSvg)->Unit(benchmark::kMillisecond);

void BM_RenderCommand(benchmark::State& run) {
    Workspace workspace;
    RenderRequest request;
    request.input = workspace.path("large.tvd");
    request.output = workspace.path("render.png");
    std::string reason;
    for (auto _ : run) {
        if (renderDraftPicture(request, reason) != 0) {
            run.SkipWithError(reason.c_str());
            break;
        }
    }
}
BENCHMARK(BM_RenderCommand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
