// The platform interface itself: which backend answers when none is installed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/null_backend.h"
#include "platform/platform.h"
#include "shell/program_reset.h"
#include "ui/surface.h"

namespace {

class NoBackendInstalled : public ::testing::Test {
protected:
    void SetUp() override {
        platform::install(nullptr);
        resetProgram();
    }
    void TearDown() override { platform::install(nullptr); }
};

TEST_F(NoBackendInstalled, DrawingCodeRunsOnTheNoOpBackend) {
    ASSERT_TRUE(setGraphicsMode());
    setColour(9);
    fillRectangle(10, 20, 30, 40);
    EXPECT_EQ(getPixel(10, 20), 9);
    EXPECT_EQ(getPixel(31, 40), 0);
    restoreDisplayMode();
}

TEST_F(NoBackendInstalled, TheNoOpBackendHasNoInputAndNeverWaits) {
    platform::Backend& machine = platform::current();
    machine.waitForInput();
    machine.repeatDelay();
    EXPECT_FALSE(machine.keyWaiting());
    EXPECT_EQ(machine.readKeyByte(), 0) << "a read that would wait returns at once";
    EXPECT_EQ(machine.mouseReset(), 0) << "no mouse driver";
    EXPECT_EQ(machine.mouseButtonCount(), 0);
    machine.sleepUntilNextSecond();
    EXPECT_EQ(machine.clockSeconds(), 0);
}

TEST_F(NoBackendInstalled, TheBellIsSilentAndConsoleTextGoesToStandardError) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    platform::current().bell();
    platform::current().consoleText("UNABLE TO OPEN x\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "UNABLE TO OPEN x\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(NoBackendInstalled, InstallingNothingGoesBackToTheNoOpBackend) {
    platform::Backend& fallback = platform::current();
    HeadlessBackend scripted({}, true);
    platform::install(&scripted);
    EXPECT_EQ(&platform::current(), &scripted);
    platform::install(nullptr);
    EXPECT_EQ(&platform::current(), &fallback);
    EXPECT_NE(dynamic_cast<platform::NullBackend*>(&platform::current()), nullptr);
}

TEST(NullBackend, WithoutADisplayTheGraphicsModeIsRefused) {
    platform::NullBackend noDisplay(false);
    platform::install(&noDisplay);
    resetProgram();
    EXPECT_FALSE(setGraphicsMode());
    platform::install(nullptr);
}

}  // namespace
