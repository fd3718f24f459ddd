// The real program, headless: a calibration stored with Enter is kept in the
// settings file and gives the yarn dialogs their ends per inch in the next
// run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../screen_checks.h"
#include "../test_support.h"
#include "program_copy.h"

namespace {

TEST(CalibrationEndToEnd, AStoredCalibrationOutlivesTheRunAndSetsTheEndsPerInch) {
    const ProgramCopy copy;

    // Settings, Calibrate, ten steps longer, Enter; the menu closed, then the
    // exit question answered.
    std::string calibrate = "key 's'\nkey 'c'\n";
    for (int i = 0; i < 10; ++i) calibrate += "key '+'\n";
    ASSERT_EQ(copy.runScript(calibrate + "key Enter\nkey Esc\nkey Esc\nkey 'y'\n").status, 0);
    const std::vector<uint8_t> settings = readFileBytes(copy.path("bin/tavelin.ini"));
    ASSERT_EQ(settings.size(), 20u);
    EXPECT_EQ(settings[16], 80) << "pixels per inch";

    // The next run's warp dialog: the start-up pitch of 4 gives 20 epi.
    const std::string snap = copy.work("yarn.png");
    ASSERT_EQ(copy.runScript("key 'y'\nkey 'a'\nsnap " + snap + "\nkey Esc\nkey Esc\nkey Esc\nkey 'y'\n").status, 0);
    PaletteImage yarn;
    ASSERT_TRUE(readPaletteImage(snap, yarn));
    EXPECT_TRUE(cellsShow(&yarn, 3, 24, "20 epi", "4"));
}

}  // namespace
