// The text-cell toolkit and the console, checked pixel by pixel on the
// headless screen: box borders, clearing, messages and their pause, key
// flushing, and the teletype output.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "screen_checks.h"
#include "test_support.h"
#include "ui/console.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

class TextCellsTest : public HeadlessTest {};

constexpr int UNTOUCHED = 9;  // paint before each case, never used by the toolkit

void paintScreen(int colour) { std::memset(surface.screen.pixels, colour, sizeof surface.screen.pixels); }

// Describes where the outline from (x1, y1) to (x2, y2) in `colour` is not
// exactly there; empty when every pixel of it is.
std::string outlineFaults(int x1, int y1, int x2, int y2, int colour) {
    std::string faults;
    auto check = [&](int x, int y) {
        if (pixelAt(x, y) != colour) faults += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    };
    for (int x = x1; x <= x2; ++x) {
        check(x, y1);
        check(x, y2);
    }
    for (int y = y1; y <= y2; ++y) {
        check(x1, y);
        check(x2, y);
    }
    return faults;
}

// Counts the pixels of the rectangle (inclusive) that have `colour`.
int countInRectangle(int x1, int y1, int x2, int y2, int colour) {
    int count = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) count += pixelAt(x, y) == colour;
    }
    return count;
}

int countOnScreen(int colour) { return countInRectangle(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, colour); }

int perimeter(int x1, int y1, int x2, int y2) { return 2 * (x2 - x1 + 1) + 2 * (y2 - y1 + 1) - 4; }

// --- boxes -------------------------------------------------------------------

struct BoxCase {
    int top, left, bottom, right;
    int x1, y1, x2, y2;  // the expected border
};

TEST_F(TextCellsTest, OpenBoxClearsItsCellsAndBordersThemInColourThree) {
    const BoxCase cases[] = {
        {2, 1, 12, 20, 0, 12, 160, 192},   // column 1: the left border moves onto the screen edge
        {2, 10, 12, 20, 71, 12, 160, 192},
        {5, 30, 9, 50, 231, 60, 400, 144},
    };
    for (const BoxCase& box : cases) {
        SCOPED_TRACE("openBox(" + std::to_string(box.top) + ", " + std::to_string(box.left) + ", " +
                     std::to_string(box.bottom) + ", " + std::to_string(box.right) + ")");
        paintScreen(UNTOUCHED);
        openBox(box.top, box.left, box.bottom, box.right);

        EXPECT_EQ(outlineFaults(box.x1, box.y1, box.x2, box.y2, COLOUR_BORDER), "");
        EXPECT_EQ(countOnScreen(COLOUR_BORDER), perimeter(box.x1, box.y1, box.x2, box.y2));
        // The window's cells are cleared, up to the border drawn over them.
        int cellsX1 = 8 * (box.left - 1), cellsY1 = 16 * (box.top - 1);
        int cellsX2 = 8 * box.right - 1, cellsY2 = 16 * box.bottom - 1;
        int cellPixels = (cellsX2 - cellsX1 + 1) * (cellsY2 - cellsY1 + 1);
        int borderInside = box.x1 == cellsX1 ? cellsY2 - cellsY1 + 1 : 0;
        EXPECT_EQ(countInRectangle(cellsX1, cellsY1, cellsX2, cellsY2, COLOUR_BACKGROUND),
                  cellPixels - borderInside);
        // Nothing outside the cells and the border changes.
        EXPECT_EQ(countOnScreen(COLOUR_BACKGROUND), cellPixels - borderInside);
        EXPECT_EQ(countOnScreen(UNTOUCHED), SCREEN_WIDTH * SCREEN_HEIGHT - (cellPixels - borderInside) -
                                                perimeter(box.x1, box.y1, box.x2, box.y2));
        EXPECT_EQ(surface.windowTop, box.top);
        EXPECT_EQ(surface.windowLeft, box.left);
        EXPECT_EQ(surface.windowBottom, box.bottom);
        EXPECT_EQ(surface.windowRight, box.right);
    }
}

TEST_F(TextCellsTest, FrameBoxDrawsAWiderBorderInColourFourAndLeavesTheWindow) {
    openBox(4, 20, 10, 40);
    paintScreen(UNTOUCHED);
    frameBox(3, 4, 3, 12);
    EXPECT_EQ(outlineFaults(23, 26, 96, 52, COLOUR_TEXT), "");
    EXPECT_EQ(countOnScreen(COLOUR_TEXT), perimeter(23, 26, 96, 52));
    EXPECT_EQ(countOnScreen(UNTOUCHED), SCREEN_WIDTH * SCREEN_HEIGHT - perimeter(23, 26, 96, 52));
    EXPECT_EQ(surface.windowTop, 4);
    EXPECT_EQ(surface.windowLeft, 20);
    EXPECT_EQ(surface.windowBottom, 10);
    EXPECT_EQ(surface.windowRight, 40);
}

TEST_F(TextCellsTest, ClearBoxClearsWithoutABorderAndPrintAtIsRelativeToIt) {
    paintScreen(UNTOUCHED);
    clearBox(6, 11, 8, 30);
    EXPECT_EQ(countOnScreen(COLOUR_BACKGROUND), 20 * 8 * 3 * 16);
    EXPECT_EQ(countInRectangle(80, 80, 239, 127, COLOUR_BACKGROUND), 20 * 8 * 3 * 16);
    setTextColour(COLOUR_TEXT);
    printAt("OK", 2, 3);
    EXPECT_TRUE(cellsShow(7, 13, "OK", "4"));
}

TEST_F(TextCellsTest, ClearTitleBarSetsTheBackgroundGreyAndClearsRowsOneAndTwo) {
    paintScreen(UNTOUCHED);
    clearTitleBar();
    EXPECT_EQ(countInRectangle(0, 0, 639, 31, COLOUR_BACKGROUND), 640 * 32);
    EXPECT_EQ(countInRectangle(0, 32, 639, 479, UNTOUCHED), 640 * 448);
    EXPECT_EQ(surface.screen.palette[0][0], 18);
    EXPECT_EQ(surface.screen.palette[0][1], 18);
    EXPECT_EQ(surface.screen.palette[0][2], 18);
    EXPECT_EQ(surface.windowTop, 1);
    EXPECT_EQ(surface.windowBottom, 2);
    EXPECT_EQ(surface.windowLeft, 1);
    EXPECT_EQ(surface.windowRight, 80);
}

// --- messages and pauses -------------------------------------------------------

// The pixels of window row 1 of a box at screen rows 5-7, columns 11-70.
std::vector<uint8_t> messageRow() {
    std::vector<uint8_t> row;
    for (int y = 64; y < 80; ++y) row.insert(row.end(), surface.screen.pixels[y] + 80, surface.screen.pixels[y] + 560);
    return row;
}

TEST_F(TextCellsTest, AShorterMessageWipesALongerOneUpToEightCharactersMore) {
    struct Case {
        const char* earlier;
        const char* later;
        bool wiped;
    };
    const Case cases[] = {
        {"UNABLE TO", "SAVED", true},              // four more
        {"ABCDEFGHIJKLM", "ABCDE", true},          // eight more: the last one the spaces cover
        {"ABCDEFGHIJKLMN", "ABCDE", false},        // nine more: its last letter stays
    };
    for (const Case& message : cases) {
        SCOPED_TRACE(std::string(message.earlier) + " then " + message.later);
        openBox(5, 11, 7, 70);
        showMessage(message.later);
        std::vector<uint8_t> alone = messageRow();

        openBox(5, 11, 7, 70);
        showMessage(message.earlier);
        showMessage(message.later);
        EXPECT_EQ(messageRow() == alone, message.wiped);
        EXPECT_TRUE(cellsShow(5, 11, message.later, "5"));
    }
}

TEST_F(TextCellsTest, MessageWritesInColourFiveAtTheWindowsFirstCellAndKeepsTheColour) {
    openBox(10, 21, 12, 60);
    setTextColour(COLOUR_TEXT);
    showMessage("NOT FOUND");
    EXPECT_TRUE(cellsShow(10, 21, "NOT FOUND        ", "5"));
    EXPECT_EQ(getTextColour(), COLOUR_MESSAGE);
}

TEST_F(TextCellsTest, AMessageWaitsThreePausesOfTheSecondsClock) {
    long before = backend().clockSeconds();
    showMessage("WAIT");
    long elapsed = backend().clockSeconds() - before;
    EXPECT_GT(elapsed, 2);
    EXPECT_LE(elapsed, 3);
}

TEST_F(TextCellsTest, APauseEndsAtTheNextTickAndLeavesKeysAndScriptAlone) {
    feed("key 'a' 'b'\nkey Esc\n");
    backend().waitForInput();  // 'a' and 'b' are typed
    long before = backend().clockSeconds();
    pauseTick();
    EXPECT_EQ(backend().clockSeconds(), before + 1);
    ASSERT_TRUE(backend().keyWaiting());
    EXPECT_EQ(backend().readKeyByte(), 'a');
    EXPECT_EQ(backend().readKeyByte(), 'b');
    // The pause took no input of its own: Esc is still to come.
    EXPECT_FALSE(backend().keyWaiting());
    EXPECT_FALSE(backend().scriptFinished());
}

TEST_F(TextCellsTest, FlushKeysDropsWaitingKeysButNotTheMouse) {
    feed("press 100 200\nkey 'x' Enter Left\n");
    backend().waitForInput();
    backend().waitForInput();
    ASSERT_TRUE(backend().keyWaiting());
    flushKeys();
    EXPECT_FALSE(backend().keyWaiting());
    platform::MouseReading mouse = backend().readMouse();
    EXPECT_EQ(mouse.buttons & 1, 1);
    EXPECT_EQ(mouse.x, 100);
    EXPECT_EQ(mouse.y, 200);
}

// --- console -----------------------------------------------------------------

TEST_F(TextCellsTest, ConsoleWritesAsATeletypeAndCopiesToStandardError) {
    openBox(3, 5, 6, 30);
    setTextColour(COLOUR_TEXT);
    testing::internal::CaptureStderr();
    consolePrint("\nABC\rX");
    consolePrintf("%s %d", "\n", 42);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nABC\rX\n 42");
    // '\n' goes to the next line, '\r' back to its start: X over A.
    EXPECT_TRUE(cellsShow(4, 5, "XBC", "4"));
    EXPECT_TRUE(cellsShow(5, 5, " 42", "4"));
    EXPECT_TRUE(cellsShow(3, 5, "      ", "4"));
}

TEST_F(TextCellsTest, ConsoleWithoutTheGraphicsModeOnlyWritesToStandardError) {
    restoreDisplayMode();
    paintScreen(UNTOUCHED);
    testing::internal::CaptureStderr();
    consolePrint("NO SCREEN\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "NO SCREEN\n");
    EXPECT_EQ(countOnScreen(UNTOUCHED), SCREEN_WIDTH * SCREEN_HEIGHT);
}

}  // namespace
