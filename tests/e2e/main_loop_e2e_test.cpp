// The real program, headless, driven by input scripts: the ways out through
// the exit question.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../test_support.h"

namespace {

namespace fs = std::filesystem;

// Runs a copy of the program in a scratch directory of its own, so the
// settings file it writes beside itself and the marker files it looks for in
// the current directory touch nothing else. Returns the exit status.
int runHeadless(const ScratchDirectory& scratch, const std::string& script) {
    const fs::path dir = scratch.path();
    fs::copy_file(TAVELIN_BINARY, dir / "tavelin");
    std::ofstream(dir / "script.txt") << script;
    const std::string command =
        "cd '" + dir.string() + "' && ./tavelin --headless --script script.txt > output.txt 2> errors.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MainLoopEndToEnd, TheExitQuestionEndsTheProgramOnYesOnly) {
    struct Case {
        const char* name;
        const char* script;
        int status;
    } cases[] = {
        {"esc-yes", "key Esc\nkey 'y'\n", 0},
        {"esc-no-esc-yes", "key Esc\nkey 'n'\nkey Esc\nkey 'y'\n", 0},
        {"files-exit-yes", "key 'f'\nkey 'x'\nkey 'y'\n", 0},
        // Declined, the program waits on; the script has run out.
        {"esc-no", "key Esc\nkey 'n'\n", 3},
    };
    for (const Case& c : cases) {
        ScratchDirectory scratch;
        EXPECT_EQ(runHeadless(scratch, c.script), c.status) << c.name;
    }
}

TEST(MainLoopEndToEnd, LeavingWritesTheSettingsFileBesideTheProgram) {
    ScratchDirectory scratch;
    ASSERT_EQ(runHeadless(scratch, "key Esc\nkey 'y'\n"), 0);
    const fs::path settings = scratch.path("tavelin.ini");
    ASSERT_TRUE(fs::exists(settings));
    EXPECT_EQ(fs::file_size(settings), 20u);
}

}  // namespace
