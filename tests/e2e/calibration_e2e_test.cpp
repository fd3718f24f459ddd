// The real program, headless: a calibration stored with Enter is kept in the
// settings file and gives the yarn dialogs their ends per inch in the next
// run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../screen_checks.h"
#include "../test_support.h"

namespace {

namespace fs = std::filesystem;

// Runs the program copied into `dir` with `script`; returns the exit status.
int runHeadless(const fs::path& dir, const std::string& script) {
    std::ofstream(dir / "script.txt") << script;
    const std::string command =
        "cd '" + dir.string() + "' && ./tavelin --headless --script script.txt > output.txt 2> errors.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CalibrationEndToEnd, AStoredCalibrationOutlivesTheRunAndSetsTheEndsPerInch) {
    ScratchDirectory scratch;
    const fs::path dir = scratch.path();
    fs::copy_file(TAVELIN_BINARY, dir / "tavelin");

    // Settings, Calibrate, ten steps longer, Enter; the menu closed, then the
    // exit question answered.
    std::string calibrate = "key 's'\nkey 'c'\n";
    for (int i = 0; i < 10; ++i) calibrate += "key '+'\n";
    ASSERT_EQ(runHeadless(dir, calibrate + "key Enter\nkey Esc\nkey Esc\nkey 'y'\n"), 0);
    const std::vector<uint8_t> settings = readFileBytes((dir / "tavelin.ini").string());
    ASSERT_EQ(settings.size(), 20u);
    EXPECT_EQ(settings[16], 80) << "pixels per inch";

    // The next run's warp dialog: the start-up pitch of 4 gives 20 epi.
    const std::string snap = (dir / "yarn.png").string();
    ASSERT_EQ(runHeadless(dir, "key 'y'\nkey 'a'\nsnap " + snap + "\nkey Esc\nkey Esc\nkey Esc\nkey 'y'\n"), 0);
    PaletteImage yarn;
    ASSERT_TRUE(readPaletteImage(snap, yarn));
    EXPECT_TRUE(cellsShow(&yarn, 3, 24, "20 epi", "4"));
}

}  // namespace
