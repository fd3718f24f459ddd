// The platform interface itself: which backend answers when none is
// installed, and the list through which the program's records are reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/null_backend.h"
#include "platform/platform.h"
#include "platform/record_resets.h"
#include "shell/program_reset.h"
#include "ui/surface.h"

namespace {

// Runs drawing, input and console calls with no backend installed, then checks the reset list by
// itself. The installed backend is process-wide state that outlives a test, so the fixture clears
// it both before and after the test body. The reset test instead builds local lists, whose
// callbacks append to one shared vector that is compared with the expected order.
class NoBackendInstalled : public ::testing::Test {
protected:
    void SetUp() override {
        platform::install(nullptr);
        // Runs after the install, so anything a reset asks of the platform goes to the no-op
        // backend.
        resetProgram();
    }
    void TearDown() override { platform::install(nullptr); }
};

TEST_F(NoBackendInstalled, DrawingCodeRunsOnTheNoOpBackend) {
    ASSERT_TRUE(setGraphicsMode());
    setColour(9);
    fillRectangle(10, 20, 30, 40);
    EXPECT_EQ(getPixel(10, 20), 9);
    // The last two arguments are a corner, not a size: a fill 30 wide and 40 high from (10, 20)
    // would cover (31, 40).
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
    // Taken before the install, so the later address comparison proves that the same object
    // answers again.
    platform::Backend& fallback = platform::current();
    HeadlessBackend scripted({}, true);
    platform::install(&scripted);
    EXPECT_EQ(&platform::current(), &scripted);
    // The scripted backend is local to this body and is destroyed before TearDown runs, so it has
    // to be uninstalled here.
    platform::install(nullptr);
    EXPECT_EQ(&platform::current(), &fallback);
    EXPECT_NE(dynamic_cast<platform::NullBackend*>(&platform::current()), nullptr);
}

TEST(NullBackend, WithoutADisplayTheGraphicsModeIsRefused) {
    platform::NullBackend noDisplay(false);
    platform::install(&noDisplay);
    resetProgram();
    EXPECT_FALSE(setGraphicsMode());
    // No fixture cleans up here, and noDisplay is about to go out of scope. The check above is an
    // EXPECT, so a failure still reaches this line.
    platform::install(nullptr);
}

// Each reset notes its name when it runs.
std::vector<std::string> resetsRun;
// The callback takes no arguments, so the name is a template parameter and each letter gives a
// separate function.
template <char Name>
void noteReset() {
    resetsRun.push_back(std::string(1, Name));
}

TEST(RecordResets, RunLayerByLayerFromTheBottomAndByNameWithinALayerWhateverTheOrderOfRegistration) {
    using platform::RecordLayer;
    // Registration follows the order in which the linker makes the static
    // objects; whichever order it is, the list runs in the same one.
    const std::vector<std::vector<int>> registrationOrders = {{0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0}, {3, 0, 5, 1, 4, 2}};
    struct Entry {
        RecordLayer layer;
        const char* name;
        platform::RecordReset reset;
    };
    const Entry entries[] = {
        {RecordLayer::SHELL, "s", noteReset<'s'>},   {RecordLayer::DRAFT, "d", noteReset<'d'>},
        {RecordLayer::UI, "u", noteReset<'u'>},      {RecordLayer::FEATURE, "f", noteReset<'f'>},
        {RecordLayer::UI, "b", noteReset<'b'>},      {RecordLayer::PLATFORM, "p", noteReset<'p'>},
    };
    // The two UI entries come out as b, u although the table has u first.
    const std::vector<std::string> expected = {"p", "b", "u", "d", "f", "s"};
    for (const std::vector<int>& order : registrationOrders) {
        platform::RecordResets list;
        for (int i : order) EXPECT_TRUE(list.add(entries[i].layer, entries[i].name, entries[i].reset));
        EXPECT_EQ(list.names(), expected);
        // The vector is shared by the passes; uncleared, the second would compare twelve names
        // with six.
        resetsRun.clear();
        list.runAll();
        EXPECT_EQ(resetsRun, expected);
    }
}

}  // namespace
