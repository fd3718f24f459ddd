// Zoom levels, the zoomed yarn geometry, the Display menu's actions and the
// zoomed redraw of the front and the back of the cloth.
#include <gtest/gtest.h>

#include <vector>

#include "screen_checks.h"
#include "draft/draft.h"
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
    Draft& draft = state.draft;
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
        state.zoom = static_cast<int8_t>(c.zoom);
        EXPECT_EQ(zoomScale(100), c.percent) << c.zoom;
    }
    state.zoom = -1;
    EXPECT_EQ(zoomScale(-3), -1) << "the quotient is truncated toward zero";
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
        state.draft.yarn = {1, 3, 2, 5};
        state.zoom = static_cast<int8_t>(c.zoom);
        applyZoomToGeometry();
        EXPECT_EQ(state.draft.yarn, c.zoomed) << c.zoom;
    }
}

TEST_F(ZoomTest, ZoomingOutAnEmptyWeftDividesByNothing) {
    // Only a damaged draft file can carry a weft without pitch; its zoomed
    // form keeps one pixel and there is no proportion to keep.
    state.draft.yarn = {1, 3, 0, 0};
    state.zoom = -1;
    applyZoomToGeometry();
    EXPECT_EQ(state.draft.yarn, (YarnGeometry{1, 2, 0, 1}));
}

TEST_F(ZoomTest, OutStopsWhereAYarnWouldVanishAndInAtThirty) {
    // Start-up geometry: Out is accepted at 0, -1 and -2 and refused at -3.
    std::vector<int> levels;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(zoomOut(), 1);
        levels.push_back(state.zoom);
    }
    EXPECT_EQ(levels, (std::vector<int>{-1, -2, -3, -3, -3}));
    EXPECT_EQ(canZoomOut(), 0);
    EXPECT_EQ(unavailableDisplayItem(), DISPLAY_OUT);
    EXPECT_EQ(zoomReset(), 1);
    EXPECT_EQ(state.zoom, 0);
    EXPECT_EQ(unavailableDisplayItem(), -1);

    state.zoom = 29;
    EXPECT_EQ(zoomIn(), 1);
    EXPECT_EQ(state.zoom, MAX_ZOOM);
    EXPECT_EQ(zoomIn(), 1);
    EXPECT_EQ(state.zoom, MAX_ZOOM);
    EXPECT_EQ(unavailableDisplayItem(), DISPLAY_IN);
    zoomReset();
    EXPECT_EQ(state.zoom, 0);

    // Thick yarns go down to the lowest level.
    state.draft.yarn = {100, 100, 100, 100};
    state.zoom = -30;
    EXPECT_EQ(canZoomOut(), 1);
    zoomOut();
    EXPECT_EQ(state.zoom, -31);
    EXPECT_EQ(canZoomOut(), 0);
    EXPECT_EQ(state.draft.yarn, (YarnGeometry{100, 100, 100, 100})) << "levels never touch the stored sizes";
}

TEST_F(ZoomTest, ThePanelShowsThePercentage) {
    struct Case {
        int zoom;
        const char* text;
    } cases[] = {{30, "ZOOM 3100%"}, {0, "ZOOM 100%"}, {-1, "ZOOM 50%"}, {-10, "ZOOM 9%"}};
    for (const Case& c : cases) {
        state.zoom = static_cast<int8_t>(c.zoom);
        openBox(2, 41, 10, 56);
        showZoomPanel();
        EXPECT_TRUE(cellsShow(2, 42, "DISPLAY WEAVE", "4"));
        EXPECT_TRUE(cellsShow(6, 42, c.text, "4")) << c.text;
    }
}

TEST_F(ZoomTest, TheZoomedRedrawDrawsWithZoomedYarnsAndKeepsTheStoredOnes) {
    weaveTwill();
    drawWovenView();
    const std::vector<uint8_t> unzoomed = screenPixels();
    // The expected picture: the view drawn with the zoomed sizes in place.
    state.draft.yarn = {2, 6, 4, 10};
    state.zoom = 1;
    drawWovenView();
    const std::vector<uint8_t> expected = screenPixels();
    ASSERT_NE(expected, unzoomed);

    resetSurface();
    setGraphicsMode();
    state.draft.yarn = {1, 3, 2, 5};
    state.shownZoom = 0;
    EXPECT_EQ(redrawZoomed(), 0);
    EXPECT_EQ(screenPixels(), expected);
    EXPECT_EQ(state.draft.yarn, (YarnGeometry{1, 3, 2, 5}));
    EXPECT_EQ(state.shownZoom, 1);
}

TEST_F(ZoomTest, TheBackIsDrawnInvertedAndMirroredAndLeavesTheFlagsAlone) {
    weaveTwill();
    for (int fromRight : {0, 1}) {
        SCOPED_TRACE(fromRight);
        // The back is the draft drawn with every decision inverted, from the
        // other side.
        state.backView = 1;
        state.drawFromRight = static_cast<uint8_t>(!fromRight);
        drawWovenView();
        const std::vector<uint8_t> expected = screenPixels();
        state.backView = 0;
        state.drawFromRight = static_cast<uint8_t>(fromRight);
        drawWovenView();
        ASSERT_NE(screenPixels(), expected);

        EXPECT_EQ(showBackSide(), 0);
        EXPECT_EQ(screenPixels(), expected);
        EXPECT_EQ(state.drawFromRight, fromRight);
        EXPECT_EQ(state.backView, 0);
        EXPECT_EQ(state.shownBack, 1);
        // Front draws the front again.
        redrawZoomed();
        EXPECT_EQ(state.shownBack, 0);
    }
}

}  // namespace
