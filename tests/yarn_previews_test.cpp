// The preview boxes of the yarn dialogs and the hue editors: warp ends or
// picks at the draft's geometry and colours in a 128 x 128 box, compared
// pixel by pixel with a model of the ends and picks.
#include <gtest/gtest.h>

#include <set>

#include "program_records.h"
#include "render/view_state.h"
#include "screen_checks.h"
#include "draft/draft.h"
#include "render/sample_buffer.h"
#include "render/yarn_previews.h"
#include "test_support.h"
#include "ui/surface.h"

namespace {

// The box of a dialog at column 17 whose last row is 20, as the Yarn menu
// opens it: pixels 160..288 across and 176..304 down.
constexpr int LEFT = 17;
constexpr int BOTTOM = 20;
constexpr int BOX_X = 160;
constexpr int BOX_Y = 176;
constexpr int BOX_SIZE = 129;  // both corners included

// Colour sequences of three entries, so that neighbours differ and the order
// of positions shows.
void useColourSequences() {
    draftState.draft.multiColors = 1;
    draftState.draft.warpColors[0] = 3;
    draftState.draft.warpColors[1] = 9;
    draftState.draft.warpColors[2] = 12;
    draftState.draft.warpColors[3] = 14;
    draftState.draft.weftColors[0] = 3;
    draftState.draft.weftColors[1] = 10;
    draftState.draft.weftColors[2] = 13;
    draftState.draft.weftColors[3] = 15;
}

// What the warp preview shows at box pixel (x, y): the ground, or the end
// of warp position 2 + x / pitch in its colour.
int warpModel(int x, int y, const YarnGeometry& g) {
    const int pitch = g.warpGap + g.warpWidth;
    if (y < 2 || y > 126 || x % pitch >= g.warpWidth) return 2;
    return warpColorOf(draftState.draft, 2 + x / pitch);
}

int weftModel(int x, int y, const YarnGeometry& g) {
    (void)x;
    const int pitch = g.weftGap + g.weftWidth;
    if (y % pitch >= g.weftWidth) return 2;
    return weftColorOf(draftState.draft, y / pitch);
}

// Every box pixel as the model says, and the pattern all around the box.
void expectBox(int (*model)(int, int, const YarnGeometry&)) {
    int wrong = 0;
    for (int y = 0; y < BOX_SIZE; ++y)
        for (int x = 0; x < BOX_SIZE; ++x)
            if (pixelAt(BOX_X + x, BOX_Y + y) != model(x, y, draftState.draft.yarn) && ++wrong <= 5)
                ADD_FAILURE() << "box pixel " << x << ", " << y << " is " << pixelAt(BOX_X + x, BOX_Y + y);
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(patternIn(BOX_X - 1, BOX_Y - 1, BOX_X + BOX_SIZE, BOX_Y - 1));
    EXPECT_TRUE(patternIn(BOX_X - 1, BOX_Y + BOX_SIZE, BOX_X + BOX_SIZE, BOX_Y + BOX_SIZE));
    EXPECT_TRUE(patternIn(BOX_X - 1, BOX_Y, BOX_X - 1, BOX_Y + BOX_SIZE - 1));
    EXPECT_TRUE(patternIn(BOX_X + BOX_SIZE, BOX_Y, BOX_X + BOX_SIZE, BOX_Y + BOX_SIZE - 1));
}

class YarnPreviewTest : public HeadlessTest {};

TEST_F(YarnPreviewTest, ThePreviewsShowTheEndsAndPicksOfTheGeometryInTheirColours) {
    struct Case {
        const char* name;
        YarnGeometry yarn;
        bool sequences;
    } cases[] = {
        {"start-up geometry, single colours", {1, 3, 2, 5}, false},
        {"start-up geometry, sequences", {1, 3, 2, 5}, true},
        {"no gaps", {0, 2, 0, 3}, true},
        {"one-pixel yarns far apart", {40, 1, 50, 1}, true},
        {"yarns wider than the box", {0, 127, 3, 127}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramRecords();
        if (c.sequences) useColourSequences();
        draftState.draft.yarn = c.yarn;
        paintPattern();
        drawWarpPreview(draftState.draft, LEFT, BOTTOM);
        expectBox(warpModel);
        paintPattern();
        drawWeftPreview(draftState.draft, LEFT, BOTTOM);
        expectBox(weftModel);
    }
}

TEST_F(YarnPreviewTest, TheStartUpWarpShowsThirtyThreeEndsAndTheWeftItsPicksClipped) {
    useColourSequences();
    drawWarpPreview(draftState.draft, LEFT, BOTTOM);
    // Ends start every 4 pixels on row 10 of the box: the first at x 0 in the
    // colour of warp position 2, the last at x 128 in that of position 34.
    int ends = 0;
    for (int x = 0; x < BOX_SIZE; ++x)
        if (pixelAt(BOX_X + x, BOX_Y + 10) != 2 && (x == 0 || pixelAt(BOX_X + x - 1, BOX_Y + 10) == 2)) ++ends;
    EXPECT_EQ(ends, 33);
    EXPECT_EQ(pixelAt(BOX_X, BOX_Y + 10), warpColorOf(draftState.draft, 2));
    EXPECT_EQ(pixelAt(BOX_X + 128, BOX_Y + 10), warpColorOf(draftState.draft, 34));

    // Picks every 7 pixels: 19 of them begin inside the box (y 0 .. 126),
    // the last one cut after three of its five rows.
    drawWeftPreview(draftState.draft, LEFT, BOTTOM);
    std::set<int> starts;
    for (int y = 0; y < BOX_SIZE; ++y)
        if (pixelAt(BOX_X + 5, BOX_Y + y) != 2 && (y == 0 || pixelAt(BOX_X + 5, BOX_Y + y - 1) == 2))
            starts.insert(y);
    EXPECT_EQ(starts.size(), 19u);
    EXPECT_EQ(*starts.rbegin(), 126);
    EXPECT_EQ(pixelAt(BOX_X + 5, BOX_Y + 128), weftColorOf(draftState.draft, 18));
}

TEST_F(YarnPreviewTest, ThePreviewsAreNeverMirroredAndRecordNothing) {
    viewState.drawFromRight = 1;
    ASSERT_EQ(viewState.drawingWeave, 0);
    ASSERT_TRUE(allocateSampleBuffer());
    paintPattern();
    drawWarpPreview(draftState.draft, LEFT, BOTTOM);
    expectBox(warpModel);
    paintPattern();
    drawWeftPreview(draftState.draft, LEFT, BOTTOM);
    expectBox(weftModel);
    int recorded = 0;
    for (int i = 0; i < SAMPLE_BYTES; ++i) recorded += SampleBuffer[i] != 0;
    EXPECT_EQ(recorded, 0);
    releaseSampleBuffer();
}

TEST_F(YarnPreviewTest, TheBoxIsLeftAsTheViewport) {
    drawPreviewBox(LEFT, BOTTOM);
    for (int x = 0; x < BOX_SIZE; ++x)
        for (int y : {0, 64, 128}) ASSERT_EQ(pixelAt(BOX_X + x, BOX_Y + y), 2);
    // Drawing at the viewport's origin lands on the box's top-left pixel,
    // and nothing reaches past its edges.
    setColour(6);
    fillRectangle(-10, -10, 200, 0);
    EXPECT_EQ(pixelAt(BOX_X, BOX_Y), 6);
    EXPECT_EQ(pixelAt(BOX_X + 128, BOX_Y), 6);
    EXPECT_NE(pixelAt(BOX_X + 129, BOX_Y), 6);
    EXPECT_NE(pixelAt(BOX_X, BOX_Y - 1), 6);
}

}  // namespace
