// The real program, headless, driven by input scripts: the ways out through
// the exit question.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../test_support.h"
#include "program_copy.h"

namespace {

namespace fs = std::filesystem;

// Each run has a copy of the program in a scratch directory of its own, so
// the settings file it writes beside itself and the marker files it looks for
// in the current directory touch nothing else.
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
        const ProgramCopy copy;
        EXPECT_EQ(copy.runScript(c.script).status, c.status) << c.name;
    }
}

TEST(MainLoopEndToEnd, LeavingWritesTheSettingsFileBesideTheProgram) {
    const ProgramCopy copy;
    ASSERT_EQ(copy.runScript("key Esc\nkey 'y'\n").status, 0);
    const fs::path settings = copy.path("bin/tavelin.ini");
    ASSERT_TRUE(fs::exists(settings));
    EXPECT_EQ(fs::file_size(settings), 20u);
}

}  // namespace
