// Keyboard and mouse input as key codes: the three readers, key areas, the
// press latch, held-button repeat, double clicks and life without a mouse.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screen_checks.h"
#include "test_support.h"
#include "ui/input.h"
#include "ui/menu.h"

namespace {

// A dialog window whose top-left cell is row 2, column 67. A release at pixel
// (555, 96) lies on its row 6, column 4.
constexpr int WINDOW_TOP = 2;
constexpr int WINDOW_LEFT = 67;
const KeyArea AREA_OVER_COLUMN_4 = {'q', 2, 6, 3};   // covers columns 3 and 4
const KeyArea AREA_FROM_COLUMN_5 = {'w', 4, 6, 3};   // covers columns 5 and 6
char labelOverColumn4[] = "xQr";                      // drawn from column 3
MenuItem menuOverColumn4[] = {{labelOverColumn4, 2, 6, 3, nullptr}, {nullptr, 0, 0, 0, nullptr}};

struct Reader {
    const char* name;
    std::function<int()> read;
    int shiftA;  // what Shift+A gives
};

std::vector<Reader> readers() {
    return {
        {"getMenuKey", [] { return getMenuKey(WINDOW_TOP, WINDOW_LEFT, 1, menuOverColumn4); }, 'a'},
        {"getKey", [] { return getKey(WINDOW_TOP, WINDOW_LEFT, 1, &AREA_OVER_COLUMN_4); }, 'A'},
        {"getRepeatKey", [] { return getRepeatKey(WINDOW_TOP, WINDOW_LEFT, 1, &AREA_OVER_COLUMN_4); }, 'A'},
    };
}

class InputTest : public HeadlessTest {};

TEST_F(InputTest, SetUpFindsTheDriverAndItsPointer) {
    input.mousePresent = resetMouse();
    ASSERT_NE(input.mousePresent, 0);
    EXPECT_EQ(setupMouse(), 2);
    EXPECT_TRUE(backend().pointerVisible());
    EXPECT_EQ(input.lastMouse.x, 320) << "the driver's first position";
    EXPECT_EQ(input.lastMouse.y, 240);
}

TEST_F(InputTest, KeysGiveTheSameCodesFromEveryReaderExceptForCase) {
    startMouse();
    for (const Reader& reader : readers()) {
        feed("key Left\nkey 'A'\nkey Home\nkey Del\nkey Esc\n");
        EXPECT_EQ(reader.read(), KEY_LEFT) << reader.name;
        EXPECT_EQ(reader.read(), reader.shiftA) << reader.name;
        EXPECT_EQ(reader.read(), KEY_HOME) << reader.name;
        EXPECT_EQ(reader.read(), KEY_DEL) << reader.name;
        EXPECT_EQ(reader.read(), KEY_ESC) << reader.name;
        EXPECT_FALSE(backend().pointerVisible()) << reader.name << ": the pointer shows only while waiting";
    }
    EXPECT_EQ(KEY_LEFT, 197);
}

TEST_F(InputTest, AReleaseIsTestedInCellsOfTheWindow) {
    startMouse();
    // Row 6, column 4 of the window: the area over columns 3..4 and the label
    // drawn there are hit, the area from column 5 on is not.
    feed("click 555 96\n");
    EXPECT_EQ(getKey(WINDOW_TOP, WINDOW_LEFT, 1, &AREA_OVER_COLUMN_4), 'q');
    feed("click 555 96\n");
    EXPECT_EQ(getMenuKey(WINDOW_TOP, WINDOW_LEFT, 1, menuOverColumn4), 'q') << "the label's hot key, lower-cased";
    feed("click 555 96\nkey 'z'\n");
    EXPECT_EQ(getKey(WINDOW_TOP, WINDOW_LEFT, 1, &AREA_FROM_COLUMN_5), 'z') << "a click outside every area is used up";
    // One pixel left is column 3, still in the first area; one cell further
    // right is column 5.
    feed("click 544 96\nclick 563 96\n");
    const KeyArea both[] = {AREA_OVER_COLUMN_4, AREA_FROM_COLUMN_5};
    EXPECT_EQ(getKey(WINDOW_TOP, WINDOW_LEFT, 2, both), 'q');
    EXPECT_EQ(getKey(WINDOW_TOP, WINDOW_LEFT, 2, both), 'w');
    // A negative code is handed over as it is.
    const KeyArea negative = {-17, 2, 6, 3};
    feed("click 555 96\n");
    EXPECT_EQ(getKey(WINDOW_TOP, WINDOW_LEFT, 1, &negative), -17);
}

TEST_F(InputTest, OnlyAPressAndItsReleaseInsideMakeAClick) {
    startMouse();
    // Pressed inside, released outside: nothing. A release inside without a
    // new press: nothing either.
    feed("press 555 96\nrelease 300 300\nmove 555 96\nrelease 555 96\nkey 'z'\n");
    EXPECT_EQ(getKey(WINDOW_TOP, WINDOW_LEFT, 1, &AREA_OVER_COLUMN_4), 'z');
    // The latch is shared: a press seen by one reader and the release seen by
    // the next still make a click.
    feed("press 555 96\nkey 'z'\nrelease 555 96\n");
    EXPECT_EQ(getMenuKey(WINDOW_TOP, WINDOW_LEFT, 1, menuOverColumn4), 'z');
    EXPECT_EQ(input.pressLatch, 1);
    EXPECT_EQ(getKey(WINDOW_TOP, WINDOW_LEFT, 1, &AREA_OVER_COLUMN_4), 'q');
    EXPECT_EQ(input.pressLatch, 0);
    // clearPressLatch forgets a press still held from a dialog.
    feed("press 555 96\nkey 'z'\nrelease 555 96\nkey 'y'\n");
    EXPECT_EQ(getKey(WINDOW_TOP, WINDOW_LEFT, 1, &AREA_OVER_COLUMN_4), 'z');
    clearPressLatch();
    EXPECT_EQ(getKey(WINDOW_TOP, WINDOW_LEFT, 1, &AREA_OVER_COLUMN_4), 'y');
}

TEST_F(InputTest, AButtonHeldStillOnAnAreaRepeatsItsKey) {
    startMouse();
    auto read = [] { return getRepeatKey(WINDOW_TOP, WINDOW_LEFT, 1, &AREA_OVER_COLUMN_4); };
    // Every repeat waits one repeat delay, where the script's next event
    // arrives; the key of the delay's repeat is still given.
    feed("press 555 96\nidle 2\nmove 300 300\nkey 'z'\n");
    EXPECT_EQ(read(), 'q');
    EXPECT_EQ(read(), 'q');
    EXPECT_EQ(read(), 'q') << "the move arrives in this repeat's delay";
    EXPECT_EQ(read(), 'z') << "held off every area: nothing until a key";
    // Moved back while still held, it repeats again once it rests; the
    // release stops it.
    feed("move 555 96\nidle 1\nrelease 555 96\nkey 'y'\n");
    EXPECT_EQ(read(), 'q');
    EXPECT_EQ(read(), 'q') << "the release arrives in this repeat's delay";
    EXPECT_EQ(read(), 'y');
    EXPECT_EQ(input.pressLatch, 0);
}

TEST_F(InputTest, TwoClicksCloseTogetherInOneSecondAreADoubleClick) {
    startMouse();
    const KeyArea area = {'q', 12, 7, 4};  // pixels x 96..119, y 96..111 of the whole screen
    struct Case {
        const char* script;
        int expected;
    } cases[] = {
        {"click 100 100\n", 0},         // the first click of the run
        {"click 102 100\n", 1},         // 2 pixels away, same second
        {"tick\nclick 100 100\n", 0},   // across a tick of the clock
        {"click 101 101\n", 1},         // 2 pixels away again
        {"click 104 100\n", 0},         // 4 pixels away is too far
        {"click 104 100\n", 1},
    };
    for (const Case& c : cases) {
        feed(c.script);
        ASSERT_EQ(getKey(1, 1, 1, &area), 'q') << c.script;
        EXPECT_EQ(isDoubleClick(), c.expected) << c.script;
    }
}

TEST_F(InputTest, ParkPointerBringsThePointerToARowOfCells) {
    startMouse();
    feed("move 100 300\nkey 'z'\n");
    ASSERT_EQ(getKey(1, 1, 1, &AREA_OVER_COLUMN_4), 'z');
    parkPointer(3);
    MouseState now{};
    ASSERT_EQ(pollMouse(&now), 1);
    EXPECT_EQ(now.x, 100);
    EXPECT_EQ(now.y, 48);
    EXPECT_EQ(pollMouse(&now), 0) << "nothing changed since";
}

TEST_F(InputTest, WithoutAMouseNoDriverCallFollowsTheFirstReset) {
    useNoMouse();
    input.mousePresent = resetMouse();
    ASSERT_EQ(input.mousePresent, 0);
    const int calls = backend().mouseCalls();
    EXPECT_EQ(setupMouse(), 0);
    showPointer();
    hidePointer();
    setPointerPosition(10, 10);
    parkPointer(1);
    MouseState s{};
    EXPECT_EQ(pollMouse(&s), 0);
    // Clicks have nowhere to go; keys are read as usual.
    feed("click 555 96\nkey 'z'\nkey Right\nkey 'B'\n");
    EXPECT_EQ(getKey(WINDOW_TOP, WINDOW_LEFT, 1, &AREA_OVER_COLUMN_4), 'z');
    EXPECT_EQ(getRepeatKey(WINDOW_TOP, WINDOW_LEFT, 1, &AREA_OVER_COLUMN_4), KEY_RIGHT);
    EXPECT_EQ(getMenuKey(WINDOW_TOP, WINDOW_LEFT, 1, menuOverColumn4), 'b');
    EXPECT_EQ(backend().mouseCalls(), calls);
}

}  // namespace
