// Zoom levels, the zoomed yarn geometry, the Display menu's actions and the
// zoomed redraw of the front and the back of the cloth.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program_records.h"
#include "render/view_state.h"
#include "screen_checks.h"
#include "draft/draft.h"
#include "own_picture.h"
#include "render/sample_buffer.h"
#include "render/view_area.h"
#include "render/woven_view.h"
#include "render/zoom.h"
#include "test_support.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

class ZoomTest : public HeadlessTest {};

// A 2/1 twill on three harnesses: its back is a 1/2 twill running the other
// way, so front, back and mirror images all differ.
void weaveTwill() {
    Draft& draft = draftState.draft;
    draft.threading[0] = 30;
    for (int end = 1; end <= 30; ++end) draft.threading[end] = static_cast<uint8_t>((end - 1) % 3 + 1);
    for (int pedal = 1; pedal <= 3; ++pedal) {
        draft.tieUp[pedal][pedal] = 1;
        draft.tieUp[pedal % 3 + 1][pedal] = 1;
    }
    draft.tieUp[0][0] = 3;
    draft.treadling[0][0] = 30;
    for (int pick = 1; pick <= 30; ++pick) draft.treadling[pick][(pick - 1) % 3 + 1] = 1;
}

std::vector<uint8_t> screenPixels() {
    const uint8_t* first = &surface.screen.pixels[0][0];
    return std::vector<uint8_t>(first, first + SCREEN_WIDTH * SCREEN_HEIGHT);
}

TEST_F(ZoomTest, TheScaleOfALevel) {
    struct Case {
        int zoom, percent;
    } cases[] = {
        {0, 100},   {1, 200},  {2, 300},  {30, 3100}, {-1, 50},  {-2, 33},  {-3, 25},  {-4, 20},
        {-5, 16},   {-6, 14},  {-7, 12},  {-8, 11},   {-9, 10},  {-10, 9},  {-25, 3},  {-31, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zoomScale(100, c.zoom), c.percent) << c.zoom;
        EXPECT_EQ(zoomPercentText(c.zoom).text, std::to_string(c.percent) + "%") << c.zoom;
        // The program-wide forms read the program-wide level.
        viewState.zoom = static_cast<int8_t>(c.zoom);
        EXPECT_EQ(zoomScale(100, viewState.zoom), c.percent) << c.zoom;
    }
    viewState.zoom = -1;
    EXPECT_EQ(zoomScale(-3, viewState.zoom), -1) << "the quotient is truncated toward zero";
    EXPECT_EQ(zoomScale(-3, -1), -1) << "the quotient is truncated toward zero";
}

TEST_F(ZoomTest, TheZoomedGeometryOfTheStartUpYarns) {
    struct Case {
        int zoom;
        YarnGeometry zoomed;
    } cases[] = {
        {0, {1, 3, 2, 5}},
        {1, {2, 6, 4, 10}},
        {3, {4, 12, 8, 20}},
        // Rounded up to warp 1, 2 and weft 1, 3: proportion 7 tenths against
        // the unzoomed 5, so the warp gap goes.
        {-1, {0, 2, 1, 3}},
        {-2, {0, 1, 0, 2}},
        // The warp vanishes at this level and keeps one pixel of width.
        {-3, {0, 1, 0, 2}},
    };
    for (const Case& c : cases) {
        const YarnGeometry stored = {1, 3, 2, 5};
        EXPECT_EQ(zoomedGeometry(stored, c.zoom), c.zoomed) << c.zoom;
    }
}

TEST_F(ZoomTest, ZoomingOutAnEmptyWeftDividesByNothing) {
    // Only a damaged draft file can carry a weft without pitch; its zoomed
    // form keeps one pixel and there is no proportion to keep.
    EXPECT_EQ(zoomedGeometry({1, 3, 0, 0}, -1), (YarnGeometry{1, 2, 0, 1}));
}

TEST_F(ZoomTest, OutIsAllowedWhileBothYarnsKeepSomethingAtTheLevel) {
    struct Case {
        YarnGeometry yarn;
        int zoom, allowed;
    } cases[] = {
        {{1, 3, 2, 5}, 0, 1},
        {{1, 3, 2, 5}, -2, 1},
        {{1, 3, 2, 5}, -3, 0},           // warp gap 1 and width 3 both scale to 0
        {{1, 3, 0, 1}, -1, 0},           // the weft vanishes first
        {{100, 100, 100, 100}, -30, 1},
        {{100, 100, 100, 100}, -31, 0},  // below the lowest level Out starts from
        {{0, 40, 0, 2}, 5, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(canZoomOut(c.yarn, c.zoom), c.allowed) << c.zoom;
    }
}

TEST_F(ZoomTest, OutStopsWhereAYarnWouldVanishAndInAtThirty) {
    // Start-up geometry: Out is accepted at 0, -1 and -2 and refused at -3.
    std::vector<int> levels;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(zoomOut(), 1);
        levels.push_back(viewState.zoom);
    }
    EXPECT_EQ(levels, (std::vector<int>{-1, -2, -3, -3, -3}));
    EXPECT_EQ(canZoomOut(draftState.draft.yarn, viewState.zoom), 0);
    EXPECT_EQ(unavailableDisplayItem(), DISPLAY_OUT);
    EXPECT_EQ(zoomReset(), 1);
    EXPECT_EQ(viewState.zoom, 0);
    EXPECT_EQ(unavailableDisplayItem(), -1);

    viewState.zoom = 29;
    EXPECT_EQ(zoomIn(), 1);
    EXPECT_EQ(viewState.zoom, MAX_ZOOM);
    EXPECT_EQ(zoomIn(), 1);
    EXPECT_EQ(viewState.zoom, MAX_ZOOM);
    EXPECT_EQ(unavailableDisplayItem(), DISPLAY_IN);
    zoomReset();
    EXPECT_EQ(viewState.zoom, 0);

    // Thick yarns go down to the lowest level.
    draftState.draft.yarn = {100, 100, 100, 100};
    viewState.zoom = -30;
    EXPECT_EQ(canZoomOut(draftState.draft.yarn, viewState.zoom), 1);
    zoomOut();
    EXPECT_EQ(viewState.zoom, -31);
    EXPECT_EQ(canZoomOut(draftState.draft.yarn, viewState.zoom), 0);
    EXPECT_EQ(draftState.draft.yarn, (YarnGeometry{100, 100, 100, 100})) << "levels never touch the stored sizes";
}

TEST_F(ZoomTest, TheLowestLevelIsWhereOutStops) {
    struct Case {
        YarnGeometry yarn;
        int lowest;
    } cases[] = {
        {{1, 3, 2, 5}, -3},
        {{0, 1, 0, 1}, -1},  // at -1 both widths scale to 0
        {{1, 3, 0, 1}, -1},  // the weft goes first
        {{100, 100, 100, 100}, -31},
        {{0, 7, 0, 20}, -7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lowestZoom(c.yarn), c.lowest) << c.yarn.warpWidth << "," << c.yarn.weftWidth;
        // As the Display menu steps: Out from 0 while it is offered.
        draftState.draft.yarn = c.yarn;
        zoomReset();
        for (int step = 0; step < 40; ++step) zoomOut();
        EXPECT_EQ(viewState.zoom, c.lowest);
    }
}

TEST_F(ZoomTest, ThePanelShowsThePercentage) {
    struct Case {
        int zoom;
        const char* text;
    } cases[] = {{30, "ZOOM 3100%"}, {0, "ZOOM 100%"}, {-1, "ZOOM 50%"}, {-10, "ZOOM 9%"}};
    for (const Case& c : cases) {
        viewState.zoom = static_cast<int8_t>(c.zoom);
        openBox(2, 41, 10, 56);
        showZoomPanel();
        EXPECT_TRUE(cellsShow(2, 42, "DISPLAY WEAVE", "4"));
        EXPECT_TRUE(cellsShow(6, 42, c.text, "4")) << c.text;
    }
}

TEST_F(ZoomTest, TheZoomedRedrawDrawsWithZoomedYarnsAndKeepsTheStoredOnes) {
    weaveTwill();
    showWovenCloth(draftState.draft.yarn, {viewState.backView != 0, viewState.drawFromRight != 0});
    const std::vector<uint8_t> unzoomed = screenPixels();
    // The expected picture: the view drawn with the zoomed sizes in place.
    draftState.draft.yarn = {2, 6, 4, 10};
    viewState.zoom = 1;
    showWovenCloth(draftState.draft.yarn, {viewState.backView != 0, viewState.drawFromRight != 0});
    const std::vector<uint8_t> expected = screenPixels();
    ASSERT_NE(expected, unzoomed);

    resetSurface();
    ASSERT_TRUE(setGraphicsMode());
    draftState.draft.yarn = {1, 3, 2, 5};
    viewState.shownZoom = 0;
    EXPECT_EQ(redrawZoomed(), 0);
    EXPECT_EQ(screenPixels(), expected);
    EXPECT_EQ(draftState.draft.yarn, (YarnGeometry{1, 3, 2, 5}));
    EXPECT_EQ(viewState.shownZoom, 1);
}

TEST_F(ZoomTest, TheBackIsDrawnInvertedAndMirroredAndLeavesTheFlagsAlone) {
    weaveTwill();
    for (int fromRight : {0, 1}) {
        SCOPED_TRACE(fromRight);
        // The back is the draft drawn with every decision inverted, from the
        // other side.
        viewState.backView = 1;
        viewState.drawFromRight = static_cast<uint8_t>(!fromRight);
        showWovenCloth(draftState.draft.yarn, {viewState.backView != 0, viewState.drawFromRight != 0});
        const std::vector<uint8_t> expected = screenPixels();
        viewState.backView = 0;
        viewState.drawFromRight = static_cast<uint8_t>(fromRight);
        showWovenCloth(draftState.draft.yarn, {viewState.backView != 0, viewState.drawFromRight != 0});
        ASSERT_NE(screenPixels(), expected);

        EXPECT_EQ(showBackSide(), 0);
        EXPECT_EQ(screenPixels(), expected);
        EXPECT_EQ(viewState.drawFromRight, fromRight);
        EXPECT_EQ(viewState.backView, 0);
        EXPECT_EQ(viewState.shownBack, 1);
        // Front draws the front again.
        redrawZoomed();
        EXPECT_EQ(viewState.shownBack, 0);
    }
}

TEST_F(ZoomTest, ADraftOfItsOwnDrawsAsTheScreensZoomedFrontAndBack) {
    // The draft drawn is not the program-wide one: a point twill in colours
    // with a geometry of its own.
    Draft own = {};
    own.multiColors = 1;
    own.threading[0] = 8;
    const int harnesses[] = {1, 2, 3, 4, 4, 3, 2, 1};
    for (int end = 1; end <= 8; ++end) own.threading[end] = static_cast<uint8_t>(harnesses[end - 1]);
    for (int pedal = 1; pedal <= 4; ++pedal) {
        own.tieUp[pedal][pedal] = 1;
        own.tieUp[pedal % 4 + 1][pedal] = 1;
    }
    own.treadling[0][0] = 6;
    for (int pick = 1; pick <= 6; ++pick) own.treadling[pick][(pick - 1) % 4 + 1] = 1;
    own.warpColors[0] = 3;
    own.warpColors[1] = 9;
    own.warpColors[2] = 10;
    own.warpColors[3] = 14;
    own.weftColors[0] = 2;
    own.weftColors[1] = 12;
    own.weftColors[2] = 15;
    own.yarn = {1, 4, 2, 3};

    struct Case {
        int zoom;
        bool back;
        int fromRight;
    } cases[] = {
        {2, false, 0}, {2, true, 0}, {2, false, 1}, {2, true, 1},
        {-1, false, 0}, {-1, true, 0}, {-1, false, 1}, {-1, true, 1},
        {0, true, 1}, {5, false, 1},
    };
    ASSERT_TRUE(allocateSampleBuffer());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << (c.back ? " back" : " front") << " from right "
                                        << c.fromRight);
        // The program-wide record holds something else altogether, so a
        // drawing that read it would show it.
        resetProgramRecords();
        weaveTwill();
        viewState.zoom = 3;
        viewState.drawFromRight = static_cast<uint8_t>(!c.fromRight);
        viewState.backView = static_cast<uint8_t>(!c.back);
        const DraftState unrelated = draftState;
        const ViewState unrelatedView = viewState;
        OwnPicture picture(VIEW_WIDTH, VIEW_HEIGHT, VIEW_WIDTH, 0xEE);
        const WeaveFlags flags{c.back, c.back ? c.fromRight == 0 : c.fromRight != 0};
        drawWovenCloth(own, zoomedGeometry(own.yarn, c.zoom), flags, picture.canvas, picture.sample.data());
        EXPECT_EQ(draftState.draft, unrelated.draft);
        EXPECT_EQ(viewState.zoom, unrelatedView.zoom);

        // The same draft on the screen through the Display menu's redraws.
        draftState.draft = own;
        viewState.zoom = static_cast<int8_t>(c.zoom);
        viewState.drawFromRight = static_cast<uint8_t>(c.fromRight);
        viewState.backView = 0;
        const Draft stored = draftState.draft;
        if (c.back) showBackSide();
        else redrawZoomed();
        EXPECT_EQ(draftState.draft, stored) << "the stored draft, its yarn included, is never written";
        EXPECT_EQ(viewState.shownZoom, c.zoom);
        EXPECT_EQ(viewState.shownBack, c.back ? 1 : 0);
        const std::vector<uint8_t> screen = screenPixels();
        const std::vector<uint8_t> view(screen.begin() + VIEW_TOP * SCREEN_WIDTH, screen.end());
        EXPECT_TRUE(view == picture.pixels);
        EXPECT_TRUE(std::equal(picture.sample.begin(), picture.sample.end(), SampleBuffer));
    }
}

TEST_F(ZoomTest, BackLeavesTheFlagsAsTogglesStoreThem) {
    weaveTwill();
    // A settings file may hold any value other than 0 for "from the right";
    // Back inverts the flag twice and so stores it as 1.
    viewState.drawFromRight = 5;
    showBackSide();
    EXPECT_EQ(viewState.drawFromRight, 1);
    EXPECT_EQ(viewState.backView, 0);
    const std::vector<uint8_t> fromFive = screenPixels();
    viewState.drawFromRight = 1;
    showBackSide();
    EXPECT_EQ(screenPixels(), fromFive);
}

}  // namespace
