// The real program, headless: a draft edited in the draft editor, written
// back with "OK" and saved through the Files menu holds the edits.
#include <gtest/gtest.h>

#include <string>

#include "../draft_samples.h"
#include "../test_support.h"
#include "draft/draft.h"
#include "draft/draft_file.h"
#include "program_copy.h"

namespace {

// Four ends on harnesses 1, 2, 1, 2; harness h tied to pedal h; picks on
// pedals 1, 2. The editor opens it with 2 harnesses and 2 pedals.
Draft plainWeave() {
    Draft d{};
    d.palette = STARTUP_PALETTE;
    d.yarn = {1, 3, 2, 5};
    d.threading[0] = 4;
    for (int e = 1; e <= 4; ++e) d.threading[e] = static_cast<uint8_t>(2 - e % 2);
    d.tieUp[1][1] = 1;
    d.tieUp[2][2] = 1;
    d.tieUp[0][0] = 2;
    d.treadling[0][0] = 2;
    d.treadling[1][1] = 1;
    d.treadling[2][2] = 1;
    return d;
}

TEST(EditorEndToEnd, EditsWrittenBackWithOkAreWhatSaveStores) {
    // The program keeps its settings file beside itself: a copy of its own
    // keeps the build tree's out of the test.
    const ProgramCopy copy;
    const std::string work = copy.work() + "/";
    writeFileBytes(work + "plain.tvd", encoded(plainWeave()));
    // In the tie-up: untie harness 1 from pedal 1, tie it to pedal 2. Into
    // the threading: end 1 onto harness 2. Back through the tie-up into the
    // treadling: End reaches pick 2, Down pick 3, which gets pedal 1. Then
    // Tab, Enter: OK.
    const ProgramRun run = copy.runScript("key 't'\n"
                                          "key Space\nkey Right\nkey Space\n"
                                          "key Left\nkey Left\nkey Up\nkey Space\n"
                                          "key Right\nkey Down\nkey Down\nkey End\nkey Down\nkey Space\n"
                                          "key Tab\nkey Enter\n"
                                          "key 'f'\nkey 's'\ntype woven\nkey Enter\n",
                                          "plain.tvd");
    ASSERT_NE(run.status, -1);
    EXPECT_EQ(run.status, 3);

    Draft expected = plainWeave();
    expected.tieUp[1][1] = 0;
    expected.tieUp[1][2] = 1;
    expected.threading[1] = 2;
    expected.treadling[0][0] = 3;
    expected.treadling[3][1] = 1;
    EXPECT_EQ(readFileBytes(work + "WOVEN.tvd"), encoded(expected));
}

}  // namespace
