// The two screen image slots: the cell-to-pixel rule with its clamps, saving
// and restoring, and the messages when memory runs short.
#include <gtest/gtest.h>

#include <cstddef>

#include "screen_checks.h"
#include "platform/memory.h"
#include "test_support.h"
#include "ui/screen_images.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

void blankScreen() {
    for (auto& row : surface.screen.pixels)
        for (auto& pixel : row) pixel = 0;
}

// True when the pixel rectangle holds the pattern and the pixels just around
// it (where they are on the screen) are blank.
::testing::AssertionResult patternExactlyIn(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (pixelAt(x, y) != patternAt(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") not restored";
    for (int y = y1 - 1; y <= y2 + 1; ++y) {
        for (int x : {x1 - 1, x2 + 1})
            if (x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT && pixelAt(x, y) != 0)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") outside was written";
    }
    for (int x = x1; x <= x2; ++x) {
        for (int y : {y1 - 1, y2 + 1})
            if (y >= 0 && y < SCREEN_HEIGHT && pixelAt(x, y) != 0)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") outside was written";
    }
    return ::testing::AssertionSuccess();
}

struct Slot {
    const char* name;
    ImageSlot& slot;
    int (*save)(int, int, int, int);
    bool (*saveQuietly)(int, int, int, int);
    void (*restore)(int, int);
    void (*release)();
    const char* message;
};

Slot slots[] = {
    {"long", longImage, saveLongImage, saveLongImageQuietly, restoreLongImage, releaseLongImage,
     "NOT ENOUGH MEMORY TO SAVE SCREEN IMAGE"},
    {"short", shortImage, saveShortImage, saveShortImageQuietly, restoreShortImage, releaseShortImage,
     "NOT ENOUGH MEMORY TO SAVE SHORT SCREEN IMAGE"},
};

bool refuseEverything(std::size_t) { return false; }

class ScreenImagesTest : public HeadlessTest {
protected:
    void TearDown() override {
        platform::setAllocationHook(nullptr);
        HeadlessTest::TearDown();
    }
};

TEST_F(ScreenImagesTest, CellsBecomePixelsWithTheirClampsAndComeBackThere) {
    struct Case {
        int top, left, bottom, right;
        int x1, y1, x2, y2;
    } cases[] = {
        {2, 64, 12, 79, 503, 32, 632, 192},   // a menu at the right edge
        {2, 1, 10, 80, 0, 32, 639, 160},      // left clamped to 0, right to 639
        {10, 64, 27, 79, 503, 160, 632, 432},  // the file dialogs' part below the menu
        {20, 10, 30, 20, 71, 320, 160, 479},  // bottom clamped to 479
    };
    for (const Slot& slot : slots) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << slot.name << " (" << c.top << ", " << c.left << ", " << c.bottom
                                              << ", " << c.right << ")");
            paintPattern();
            ASSERT_EQ(slot.save(c.top, c.left, c.bottom, c.right), 1);
            const uint8_t* image = slot.slot.image.data();
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image[0] | image[1] << 8, c.x2 - c.x1 + 1);
            EXPECT_EQ(image[2] | image[3] << 8, c.y2 - c.y1 + 1);
            blankScreen();
            slot.restore(c.top, c.left);
            EXPECT_TRUE(patternExactlyIn(c.x1, c.y1, c.x2, c.y2));
            // The slot keeps its image: it can be restored again.
            blankScreen();
            slot.restore(c.top, c.left);
            EXPECT_TRUE(patternExactlyIn(c.x1, c.y1, c.x2, c.y2));
            slot.release();
            EXPECT_EQ(slot.slot.image.data(), nullptr);
            blankScreen();
            slot.restore(c.top, c.left);
            EXPECT_EQ(pixelAt(c.x1, c.y1), 0) << "an empty slot restores nothing";
        }
    }
}

TEST_F(ScreenImagesTest, SlotsNameScreenPixelsWhateverTheViewport) {
    paintPattern();
    // The woven view's viewport moves the origin to row 32; the slots still
    // save and restore the screen rectangle their cells name.
    setViewport(0, 32, 679, 480);
    ASSERT_EQ(saveLongImage(2, 64, 12, 79), 1);
    blankScreen();
    setViewport(100, 100, 300, 300);
    restoreLongImage(2, 64);
    EXPECT_TRUE(patternExactlyIn(503, 32, 632, 192));
    EXPECT_EQ(surface.originX, 0);
    EXPECT_EQ(surface.originY, 0);
    EXPECT_EQ(surface.clipRight, SCREEN_WIDTH - 1) << "the restore leaves the whole screen as the viewport";
    EXPECT_EQ(surface.clipBottom, SCREEN_HEIGHT - 1);
}

TEST_F(ScreenImagesTest, ANewSaveReplacesWhatTheSlotHeld) {
    paintPattern();
    ASSERT_EQ(saveShortImage(2, 1, 4, 10), 1);
    ASSERT_EQ(saveShortImage(10, 64, 27, 79), 1);
    blankScreen();
    restoreShortImage(10, 64);
    EXPECT_TRUE(patternExactlyIn(503, 160, 632, 432));
}

TEST_F(ScreenImagesTest, WithoutMemoryASaveSaysSoAndLeavesTheSlotEmpty) {
    for (const Slot& slot : slots) {
        SCOPED_TRACE(slot.name);
        blankScreen();
        setTextWindow(1, 1, TEXT_ROWS, TEXT_COLUMNS);
        platform::setAllocationHook(refuseEverything);
        const long before = backend().clockSeconds();
        EXPECT_EQ(slot.save(2, 64, 12, 79), 0);
        EXPECT_EQ(slot.slot.image.data(), nullptr);
        EXPECT_TRUE(cellsShow(1, 1, slot.message, "5"));
        EXPECT_EQ(backend().clockSeconds() - before, 3) << "three pauses follow the message";
        // The quiet save fails the same way and shows nothing.
        blankScreen();
        EXPECT_EQ(slot.saveQuietly(2, 64, 12, 79), 0);
        EXPECT_EQ(slot.slot.image.data(), nullptr);
        EXPECT_TRUE(cellsShow(1, 1, "   ", "0"));
        EXPECT_EQ(backend().clockSeconds() - before, 3);
        platform::setAllocationHook(nullptr);
        // The restore of the failed save puts nothing back.
        paintPattern();
        slot.restore(2, 64);
        EXPECT_EQ(pixelAt(503, 32), patternAt(503, 32));
    }
}

}  // namespace
