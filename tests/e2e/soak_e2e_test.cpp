// The real program under a long run of random input: keys, typed names,
// clicks, drags and clock ticks across every menu, dialog and the draft
// editor, with drafts, a printer file and the settings file in a scratch
// directory. It must not crash or draw a sanitizer's report, must end with 0
// (the exit question) or 3 (the script used up), and must leave every draft
// file readable and the settings file whole.
//
// The seed is printed; TAVELIN_SOAK_SEED replays a run and TAVELIN_SOAK_EVENTS
// makes it longer or shorter (at least 20,000 events by default).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "../draft_samples.h"
#include "../print_jobs.h"
#include "../test_support.h"
#include "draft/draft.h"
#include "draft/draft_file.h"
#include "program_copy.h"
#include "soak_script.h"

namespace {

namespace fs = std::filesystem;

constexpr int DEFAULT_EVENTS = 20000;

uint32_t soakSeed() {
    const char* given = std::getenv("TAVELIN_SOAK_SEED");
    if (given != nullptr && given[0] != '\0') return static_cast<uint32_t>(std::strtoul(given, nullptr, 10));
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

int soakEvents() {
    const char* given = std::getenv("TAVELIN_SOAK_EVENTS");
    if (given != nullptr && given[0] != '\0') return std::max(1, std::atoi(given));
    return DEFAULT_EVENTS;
}

bool hasSanitizerReport(const std::string& errors) {
    for (const char* mark : {"runtime error:", "AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer"}) {
        if (errors.find(mark) != std::string::npos) return true;
    }
    return false;
}

// The program's own drafts to start from: a small straight draft (the one
// on the command line), the largest there is, and one with a value in every
// field.
void writeStartingDrafts(const std::string& directory) {
    Draft small{};
    small.palette = STARTUP_PALETTE;
    small.yarn = {1, 3, 2, 5};
    setStraightDraft(small, 8, 8);
    Draft largest = small;
    setStraightDraft(largest, 254, 254);
    std::vector<uint8_t> bytes(DRAFT_BUFFER_SIZE);
    bytes.resize(static_cast<size_t>(encodeDraft(small, bytes.data())));
    writeFileBytes(directory + "/START.tvd", bytes);
    bytes.resize(DRAFT_BUFFER_SIZE);
    bytes.resize(static_cast<size_t>(encodeDraft(largest, bytes.data())));
    writeFileBytes(directory + "/LARGEST.tvd", bytes);
    fillDraft(40, 60, 12, 9);
    writeFileBytes(directory + "/FULL.tvd", encoded());
}

// One run of `events` random events from `seed`, in a scratch directory of
// its own; `options` go on the command line.
void soakRun(uint32_t seed, int events, const std::string& options) {
    // Printed first, so that even a run that never returns tells its seed.
    std::cout << "soak: seed " << seed << ", " << events << " events" << (options.empty() ? "" : ", ") << options
              << std::endl;
    SCOPED_TRACE("soak seed " + std::to_string(seed) + " " + options);

    const ProgramCopy copy;
    const std::string work = copy.work();
    writeStartingDrafts(work);
    // HP compatible with every printout on, so that Print sends PCL, the
    // weave sample and the report until the script changes them.
    writeFileBytes(copy.path("bin/tavelin.ini"),
                   {'T', 'V', '0', '.', '9', '9', '4', 0, 0, 0, 1, 1, 1, 1, 0, 0, 70, 0, 0, 0});

    soak::ScriptGenerator generator(seed);
    const std::string script = generator.script(events);
    // A copy that stays, to replay or read after a failure.
    std::ofstream(testOutputDirectory("soak") + "/script-" + std::to_string(seed) + ".txt") << script;

    const ProgramRun run =
        copy.runScript(script, options + " --printer soak.prn START.tvd", {.wrapper = "timeout 600"});
    const std::string& errors = run.errors;
    ASSERT_NE(run.status, -1) << errors;
    const int exitStatus = run.status;
    EXPECT_TRUE(exitStatus == 0 || exitStatus == 3) << "status " << exitStatus << "\n" << errors;
    EXPECT_FALSE(hasSanitizerReport(errors)) << errors;

    int drafts = 0;
    for (const auto& entry : fs::directory_iterator(work)) {
        const std::string name = entry.path().filename().string();
        // No temporary file of a save is left behind.
        EXPECT_NE(name.rfind(".", 0), 0u) << name;
        if (entry.path().extension() != ".tvd") continue;
        ++drafts;
        Draft read{};
        EXPECT_EQ(loadDraftFile(entry.path().c_str(), read), DraftLoad::READ) << name;
    }
    EXPECT_GE(drafts, 3);
    const fs::path settings = copy.path("bin/tavelin.ini");
    if (fs::exists(settings)) {
        EXPECT_TRUE(fs::is_regular_file(settings));
        EXPECT_EQ(fs::file_size(settings), 20u);
    }
    std::cout << "soak: status " << exitStatus << ", " << drafts << " draft files, all read back" << std::endl;
}

// Four runs from consecutive seeds; the last has no mouse driver, so that
// the keyboard-only forms of every dialog are driven too.
TEST(SoakEndToEnd, RandomInputEverywhereLeavesReadableDraftsAndAWholeSettingsFile) {
    const uint32_t seed = soakSeed();
    const int events = soakEvents();
    std::cout << "soak: TAVELIN_SOAK_SEED=" << seed << " replays these runs" << std::endl;
    RecordProperty("seed", std::to_string(seed));
    constexpr int RUNS = 4;
    for (int run = 0; run < RUNS; ++run) soakRun(seed + static_cast<uint32_t>(run), events, run + 1 < RUNS ? "" : "--no-mouse");
}

}  // namespace
