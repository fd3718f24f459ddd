// The draft record: clearing it and the colour of each warp end and pick.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "draft/draft.h"
#include "print/printer_settings.h"
#include "render/calibration.h"
#include "shell/program_reset.h"

namespace {

// Checks the draft record through the program-wide draftState: what resetProgram leaves in it,
// what clearDraft wipes and keeps, which colour each warp end and pick gets, and when a draft
// counts as incomplete. SetUp resets the program before each test, so edits made to the shared
// draft by one test don't reach the next. The lists under test hold their length in cell 0 and
// their entries from cell 1 on, and setSequence writes colour lists in that form.
class DraftTest : public ::testing::Test {
protected:
    void SetUp() override { resetProgram(); }
};

// The count must fit the one byte of cell 0, so at most 255 entries can be given. Cells past the
// last entry keep their old values.
void setSequence(uint8_t* sequence, const std::vector<uint8_t>& entries) {
    sequence[0] = static_cast<uint8_t>(entries.size());
    int cell = 1;
    for (uint8_t entry : entries) sequence[cell++] = entry;
}

}  // namespace

TEST_F(DraftTest, ProgramStartsWithAnEmptyDraftAndTheStartupSettings) {
    const Draft& draft = draftState.draft;
    EXPECT_EQ(draft.palette, STARTUP_PALETTE);
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    EXPECT_EQ(draft.yarn, (YarnGeometry{1, 3, 2, 5}));
    EXPECT_EQ(draft.multiColors, 0);
    EXPECT_EQ(draft.reserved, 0);
    EXPECT_EQ(draft.treadling[0][0], 0);
    EXPECT_EQ(draft.threading[0], 0);
    EXPECT_EQ(draft.tieUp[0][0], 0);
    EXPECT_STREQ(draftState.fileName, "");
    EXPECT_EQ(printerStatus.printerOk, 1);
    EXPECT_EQ(printerSettings.weaveSampleOn, 1);
    EXPECT_EQ(printerSettings.graphicTieUpOn, 1);
    EXPECT_EQ(printerSettings.numericTieUpOn, 1);
    EXPECT_EQ(printerSettings.hpCompatible, 0);
    EXPECT_EQ(screenCalibration.pixelsPerInch, 70);
}

TEST_F(DraftTest, ClearDraftEmptiesTheListsAndKeepsEverythingElse) {
    Draft& draft = draftState.draft;
    draft.multiColors = 1;
    draft.reserved = 77;
    draft.palette[3] = {1, 2, 3};
    draft.yarn = {0, 9, 4, 1};
    std::strcpy(draftState.fileName, "SAMPLE");
    draft.tieUp[0][0] = 16;
    // This and the other far cells set below lie at the ends of their arrays. Some are beyond
    // their list's count, as warpColors[255] is with a count of 3, so resetting the counts alone
    // would not pass.
    draft.tieUp[16][16] = -1;
    draft.treadling[0][0] = 254;
    draft.treadling[254][16] = 1;
    draft.threading[0] = 255;
    draft.threading[255] = 16;
    setSequence(draft.warpColors.data(), {8, 9, 10});
    draft.warpColors[255] = 15;
    setSequence(draft.weftColors.data(), {15});
    draft.weftColors[254] = 12;
    Draft before = draft;

    clearDraft(draftState.draft);

    // Starts from an all-zero record and copies back just the four fields that must survive.
    // Comparing whole records then catches both a leftover cell and a kept field that was lost.
    Draft expected{};
    expected.multiColors = before.multiColors;
    expected.reserved = before.reserved;
    expected.palette = before.palette;
    expected.yarn = before.yarn;
    EXPECT_EQ(draft, expected);
    EXPECT_STREQ(draftState.fileName, "SAMPLE");
}

TEST_F(DraftTest, ColourSequencesRepeatOnlyWhenMultiColoursIsOn) {
    Draft& draft = draftState.draft;
    struct Case {
        uint8_t multiColors;
        std::vector<uint8_t> warp, weft;
        int position;
        int warpColour, weftColour;
    } cases[] = {
        // Off: the lists are ignored even when they hold entries.
        {0, {9, 10, 11}, {12, 13}, 0, 8, 15},
        {0, {9, 10, 11}, {12, 13}, 4, 8, 15},
        // On with empty lists: the defaults.
        {1, {}, {}, 0, 8, 15},
        {1, {}, {}, 253, 8, 15},
        // On: position i takes entry (i mod n) + 1.
        {1, {9, 10, 11}, {12, 13}, 0, 9, 12},
        {1, {9, 10, 11}, {12, 13}, 1, 10, 13},
        {1, {9, 10, 11}, {12, 13}, 2, 11, 12},
        {1, {9, 10, 11}, {12, 13}, 3, 9, 13},
        {1, {9, 10, 11}, {12, 13}, 4, 10, 12},
        {1, {14}, {8}, 1000, 14, 8},
        // Any nonzero value of the flag is on.
        {2, {9, 10, 11}, {12, 13}, 5, 11, 13},
    };
    for (const Case& c : cases) {
        // clearDraft keeps multiColors, so each case must set the flag itself after clearing.
        clearDraft(draftState.draft);
        draft.multiColors = c.multiColors;
        setSequence(draft.warpColors.data(), c.warp);
        setSequence(draft.weftColors.data(), c.weft);
        // The flag is a uint8_t, which would print as a character without the int conversion.
        EXPECT_EQ(warpColorOf(draftState.draft, c.position), c.warpColour) << "multiColors " << int(c.multiColors) << ", position "
                                                         << c.position;
        EXPECT_EQ(weftColorOf(draftState.draft, c.position), c.weftColour) << "multiColors " << int(c.multiColors) << ", position "
                                                         << c.position;
    }
}

TEST_F(DraftTest, LongestSequencesReachTheirLastCell) {
    Draft& draft = draftState.draft;
    draft.multiColors = 1;
    draft.warpColors[0] = 255;
    // Neighbouring cells differ, and so do the two ends of the list: cell 255 holds 8 + 7 = 15 and
    // cell 1 holds 9, so a missed wrap shows.
    for (int cell = 1; cell <= 255; ++cell) draft.warpColors[cell] = static_cast<uint8_t>(8 + cell % 8);
    draft.weftColors[0] = 254;
    for (int cell = 1; cell <= 254; ++cell) draft.weftColors[cell] = static_cast<uint8_t>(15 - cell % 8);
    EXPECT_EQ(warpColorOf(draftState.draft, 254), draft.warpColors[255]);
    // Position 255 wraps: 255 mod 255 is 0, which gives cell 1. The weft list is one shorter, so
    // it wraps at position 254.
    EXPECT_EQ(warpColorOf(draftState.draft, 255), draft.warpColors[1]);
    EXPECT_EQ(weftColorOf(draftState.draft, 253), draft.weftColors[254]);
    EXPECT_EQ(weftColorOf(draftState.draft, 254), draft.weftColors[1]);
}

TEST_F(DraftTest, ADraftIsIncompleteWithoutEndsTiesOrPicks) {
    // Only the three counts decide: a draft that has the other two stays
    // incomplete while one is 0, whatever the cells behind it hold.
    struct Case {
        int ends, highestTiedHarness, picks;
        int incomplete;
    } cases[] = {
        {0, 0, 0, 1}, {0, 4, 2, 1}, {3, 0, 2, 1}, {3, 4, 0, 1}, {3, 4, 2, 0}, {255, 16, 254, 0},
    };
    for (const Case& c : cases) {
        Draft draft{};
        // Nonzero cells behind all three counts, so a check that looked at the cells instead of
        // the counts would fail the cases with a 0.
        draft.threading[1] = 1;
        draft.tieUp[1][1] = 1;
        draft.treadling[1][1] = 1;
        draft.threading[0] = static_cast<uint8_t>(c.ends);
        draft.tieUp[0][0] = static_cast<int16_t>(c.highestTiedHarness);
        draft.treadling[0][0] = static_cast<uint8_t>(c.picks);
        EXPECT_EQ(draftIncomplete(draft), c.incomplete)
            << c.ends << " ends, highest tied harness " << c.highestTiedHarness << ", " << c.picks << " picks";
    }
}
