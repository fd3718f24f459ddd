// The editing operations on the working copies: cursor moves across the
// three grids and their scrolling, toggles, Home and End, Insert and Delete,
// and the panel's count and clear buttons.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "draft/draft.h"
#include "editor/editor_operations.h"
#include "editor_fixture.h"
#include "platform/platform.h"
#include "ui/input.h"
#include "ui/key_codes.h"

namespace {

// The tests set the cursor, scroll offsets and working copies in the shared `editor` state, call
// one operation, and read back that state and single pixels of the drawn screen. The fixture opens
// the editor before each test, and tests that run a table of cases through an operation mostly
// call open() again, so that a case doesn't inherit the previous one's cells and counts. Cells are
// numbered from 1. A cursor holds a grid, a column and a row counted on the visible part, so the
// pick or end under it is that number plus the grid's scroll offset.
constexpr int16_t TU = GRID_TIEUP, TR = GRID_TREADLING, TH = GRID_THREADING;

using EditorOperationsTest = OpenEditorTest;

TEST_F(EditorOperationsTest, CursorMovesWrapAndPassBetweenTheGrids) {
    // 8 harnesses, 8 pedals: 38 visible ends, 26 visible picks.
    const struct {
        const char* name;
        // In the tie-up a cursor reads pedal, then harness. In the treadling it reads pedal, then
        // visible row, and in the threading visible column, then harness.
        EditorCursor from;
        // An offset is the number of ends or picks scrolled out of view. It stops where the last
        // visible cell is number 255: 217 + 38 for the threading and 229 + 26 for the treadling.
        int threadingScroll, treadlingScroll;
        int key;
        EditorCursor to;
        int threadingScrollAfter, treadlingScrollAfter;
    } cases[] = {
        {"tie-up Right on the last pedal of harness 3", {TU, 8, 3}, 0, 0, KEY_RIGHT, {TU, 1, 4}, 0, 0},
        {"tie-up Right on the last pedal of the top harness", {TU, 8, 8}, 0, 0, KEY_RIGHT, {TU, 1, 8}, 0, 0},
        {"tie-up Up on the top harness of the last pedal", {TU, 8, 8}, 0, 0, KEY_UP, {TU, 8, 1}, 0, 0},
        {"tie-up Up on the top harness of pedal 3", {TU, 3, 8}, 0, 0, KEY_UP, {TU, 4, 1}, 0, 0},
        {"tie-up Left from pedal 1", {TU, 1, 5}, 0, 0, KEY_LEFT, {TH, 1, 5}, 0, 0},
        {"tie-up Left into a scrolled threading", {TU, 1, 5}, 7, 0, KEY_LEFT, {TH, 1, 5}, 7, 0},
        {"threading Right back into the tie-up", {TH, 1, 5}, 0, 0, KEY_RIGHT, {TU, 1, 5}, 0, 0},
        {"threading Right while scrolled", {TH, 1, 5}, 4, 0, KEY_RIGHT, {TH, 1, 5}, 3, 0},
        {"tie-up Down from harness 1", {TU, 3, 1}, 0, 0, KEY_DOWN, {TR, 3, 1}, 0, 0},
        {"treadling Up back into the tie-up", {TR, 3, 1}, 0, 0, KEY_UP, {TU, 3, 1}, 0, 0},
        {"treadling Up while scrolled", {TR, 3, 1}, 0, 2, KEY_UP, {TR, 3, 1}, 0, 1},
        {"treadling Down on the last row scrolls", {TR, 2, 26}, 0, 0, KEY_DOWN, {TR, 2, 26}, 0, 1},
        {"treadling Down at pick 255", {TR, 2, 26}, 0, 229, KEY_DOWN, {TR, 2, 26}, 0, 229},
        {"treadling Left from pedal 1", {TR, 1, 4}, 0, 0, KEY_LEFT, {TR, 8, 5}, 0, 0},
        {"treadling Right from the last pedal", {TR, 8, 4}, 0, 0, KEY_RIGHT, {TR, 1, 5}, 0, 0},
        {"treadling Right on the last row", {TR, 8, 26}, 0, 0, KEY_RIGHT, {TR, 1, 26}, 0, 1},
        {"threading Up past the top harness", {TH, 5, 8}, 0, 0, KEY_UP, {TH, 6, 1}, 0, 0},
        {"threading Down past harness 1", {TH, 5, 1}, 0, 0, KEY_DOWN, {TH, 6, 8}, 0, 0},
        {"threading Left on the last column scrolls", {TH, 38, 2}, 0, 0, KEY_LEFT, {TH, 38, 2}, 1, 0},
        {"threading Left at end 255", {TH, 38, 2}, 217, 0, KEY_LEFT, {TH, 38, 2}, 217, 0},
    };
    // The editor isn't opened again between these cases, so each move starts with the frame still
    // drawn where the previous case left it. The checks on shownCursor and on the pixel therefore
    // also cover a frame that has to jump from an unrelated cell.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor.cursor = c.from;
        editor.threadingScroll = static_cast<int16_t>(c.threadingScroll);
        editor.treadlingScroll = static_cast<int16_t>(c.treadlingScroll);
        moveCursor(c.key);
        EXPECT_EQ(editor.cursor, c.to);
        EXPECT_EQ(editor.threadingScroll, c.threadingScrollAfter);
        EXPECT_EQ(editor.treadlingScroll, c.treadlingScrollAfter);
        // The frame follows in the focus colour.
        EXPECT_EQ(editor.shownCursor, c.to);
        // The corner is the cell's top left pixel on the screen, and one pixel in from it both
        // ways lies on the focus frame.
        const CellCorner corner = cellCorner(c.to);
        EXPECT_EQ(pixelAt(corner.left + 1, corner.top + 1), EDITOR_FOCUS);
    }
}

// An end holds a single harness number, with 0 for none, so toggling its own harness clears it and
// toggling another replaces it. Tie-up and treadling cells are separate 0 or 1 flags.
TEST_F(EditorOperationsTest, ToggleSetsAndClearsTheCellUnderTheCursor) {
    editor.threadingWork[4] = 3;
    editor.cursor = {TH, 4, 3};
    toggleCell();
    EXPECT_EQ(editor.threadingWork[4], 0);
    editor.cursor = {TH, 4, 5};
    toggleCell();
    EXPECT_EQ(editor.threadingWork[4], 5);
    editor.cursor = {TH, 4, 2};
    toggleCell();
    EXPECT_EQ(editor.threadingWork[4], 2);
    const CellCorner mark = cellCorner({TH, 4, 2});
    EXPECT_EQ(pixelAt(mark.left + 5, mark.top + 6), EDITOR_INK);
    // Going from harness 5 to 2 must also wipe the mark at 5, since the end now has its thread on
    // 2 alone. The sampled pixel lies inside the mark, clear of the frame.
    EXPECT_EQ(pixelAt(cellCorner({TH, 4, 5}).left + 5, cellCorner({TH, 4, 5}).top + 6), 0);

    // With ten ends scrolled away, visible column 1 is end 10 + 1 = 11.
    editor.threadingScroll = 10;
    editor.cursor = {TH, 1, 7};
    toggleCell();
    EXPECT_EQ(editor.threadingWork[11], 7);

    editor.cursor = {TU, 6, 2};
    toggleCell();
    // The tie-up is indexed by harness first and pedal second, the reverse of the cursor's column
    // and row order.
    EXPECT_EQ(editor.tieUpWork[2][6], 1);
    EXPECT_EQ(pixelAt(cellCorner(editor.cursor).left + 6, cellCorner(editor.cursor).top + 6), EDITOR_INK);
    toggleCell();
    EXPECT_EQ(editor.tieUpWork[2][6], 0);
    EXPECT_EQ(pixelAt(cellCorner(editor.cursor).left + 6, cellCorner(editor.cursor).top + 6), 0);

    editor.treadlingScroll = 5;
    editor.cursor = {TR, 7, 3};
    toggleCell();
    // Row 3 with an offset of 5 is pick 8. The treadling is indexed by pick first, then pedal.
    EXPECT_EQ(editor.treadlingWork[8][7], 1);
    EXPECT_EQ(pixelAt(cellCorner(editor.cursor).left + 7, cellCorner(editor.cursor).top + 6), EDITOR_INK);
}

// Gives each pick from 1 to lastPick one pedal, going round the eight: pick 1 gets pedal 2, pick 7
// pedal 8, pick 8 pedal 1. It adds to what is there and clears nothing, and 0 leaves the treadling
// alone.
void pressPedals(int lastPick) {
    for (int pick = 1; pick <= lastPick; ++pick) editor.treadlingWork[pick][1 + pick % 8] = 1;
}
// The harness is 1 to 8 and never 0, so each end up to lastEnd counts as used.
void threadEnds(int lastEnd) {
    for (int end = 1; end <= lastEnd; ++end) editor.threadingWork[end] = static_cast<uint8_t>(1 + end % 8);
}

TEST_F(EditorOperationsTest, EndShowsTheLastUsedPickOrEndWithTheFirstFreeOneBesideIt) {
    const struct {
        const char* name;
        int16_t grid;
        // The last pick or end filled before End is pressed. With 40 used and 26 rows, pick 41 has
        // to show on row 26, so the offset becomes 15 and the cursor stands on row 40 - 15 = 25.
        // With 10 used, pick 11 is in view already and nothing scrolls.
        int used;
        EditorCursor to;
        int scroll;
    } cases[] = {
        {"treadling, last pick 10", TR, 10, {TR, 1, 10}, 0},
        {"treadling, last pick 40", TR, 40, {TR, 1, 25}, 15},
        {"treadling, last pick 26", TR, 26, {TR, 1, 25}, 1},
        {"empty treadling", TR, 0, {TR, 1, 1}, 0},
        {"treadling, last pick 254", TR, 254, {TR, 1, 25}, 229},
        {"threading, last end 30", TH, 30, {TH, 30, 1}, 0},
        {"threading, last end 100", TH, 100, {TH, 37, 1}, 63},
        {"empty threading", TH, 0, {TH, 1, 1}, 0},
        {"tie-up", TU, 0, {TU, 8, 8}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilling from the draft removes the lines the previous case added, which would
        // otherwise still count as used in a case with fewer.
        open();
        if (c.grid == TR) pressPedals(c.used);
        if (c.grid == TH) threadEnds(c.used);
        editor.cursor = {c.grid, 3, 2};
        cursorEnd();
        EXPECT_EQ(editor.cursor, c.to);
        EXPECT_EQ(c.grid == TH ? editor.threadingScroll : editor.treadlingScroll, c.scroll);
        // The grid not under test stays empty, so its last used line must come out as 0.
        EXPECT_EQ(lastUsedPick(), c.grid == TR ? c.used : 0);
        EXPECT_EQ(lastUsedEnd(), c.grid == TH ? c.used : 0);
    }
}

TEST_F(EditorOperationsTest, HomeGoesToTheFirstCellAndScrollsBack) {
    editor.threadingScroll = 20;
    editor.treadlingScroll = 9;
    editor.cursor = {TR, 5, 12};
    cursorHome();
    EXPECT_EQ(editor.cursor, (EditorCursor{TR, 1, 1}));
    EXPECT_EQ(editor.treadlingScroll, 0);
    // Home in the treadling leaves the threading's offset as it was, because it scrolls back just
    // the grid the cursor is in.
    EXPECT_EQ(editor.threadingScroll, 20);
    editor.cursor = {TH, 5, 4};
    cursorHome();
    EXPECT_EQ(editor.cursor, (EditorCursor{TH, 1, 1}));
    EXPECT_EQ(editor.threadingScroll, 0);
    editor.cursor = {TU, 5, 4};
    cursorHome();
    EXPECT_EQ(editor.cursor, (EditorCursor{TU, 1, 1}));
}

TEST_F(EditorOperationsTest, InsertAndDeleteMoveTheEndsUpToTheLastUsedOne) {
    std::vector<int> ten(256, 0);
    for (int e = 1; e <= 10; ++e) ten[e] = e % 8 + 1;
    // Builds the expected ends after an insertion: those from `at` on move up by one, and what
    // passes index 255 is cut off.
    auto with = [&](std::vector<int> ends, int at, int value) {
        ends.insert(ends.begin() + at, value);
        ends.resize(256);
        return ends;
    };
    // Builds the expected ends after a deletion: later ones move down by one and the resize adds
    // an empty end at the top.
    auto without = [&](std::vector<int> ends, int at) {
        ends.erase(ends.begin() + at);
        ends.resize(256);
        return ends;
    };
    const struct {
        const char* name;
        void (*operation)();
        // The real end number, not the visible column. Ends 1 to 10 are used, so at end 12 both
        // operations must leave the threading unchanged.
        int end;
        std::vector<int> after;
    } cases[] = {
        {"Insert at end 5", insertLine, 5, with(ten, 5, 0)},
        {"Delete at end 5", deleteLine, 5, without(ten, 5)},
        {"Insert at end 12", insertLine, 12, ten},
        {"Delete at end 12", deleteLine, 12, ten},
        {"Insert at end 3", insertLine, 3, with(ten, 3, 0)},
        {"Delete at end 10", deleteLine, 10, without(ten, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        for (int e = 0; e < 256; ++e) editor.threadingWork[e] = static_cast<uint8_t>(ten[e]);
        editor.threadingScroll = 2;
        // The offset is 2, so end 5 is visible column 3. Neither operation may move the cursor or
        // the offset.
        editor.cursor = {TH, static_cast<int16_t>(c.end - 2), 4};
        c.operation();
        for (int e = 1; e < 256; ++e) EXPECT_EQ(editor.threadingWork[e], c.after[e]) << e;
        EXPECT_EQ(editor.cursor, (EditorCursor{TH, static_cast<int16_t>(c.end - 2), 4}));
        EXPECT_EQ(editor.threadingScroll, 2);
    }
}

TEST_F(EditorOperationsTest, InsertAndDeleteMovePicksAndPick254GoesTo255) {
    pressPedals(6);
    editor.cursor = {TR, 4, 3};
    insertLine();
    for (int p = 1; p <= 7; ++p) {
        for (int q = 1; q <= 16; ++q) {
            // After inserting at pick 3, picks 1 and 2 keep their place and picks 4 to 7 hold the
            // former 3 to 6. All sixteen pedals are compared, because a pick moves as a whole row.
            const int source = p < 3 ? p : p - 1;
            EXPECT_EQ(editor.treadlingWork[p][q], p == 3 ? 0 : (q == 1 + source % 8)) << p << " " << q;
        }
    }
    // The first deletion takes out the empty pick just inserted, the second the former pick 3. The
    // former pick 4 with pedal 5 is then pick 3, and five picks remain.
    deleteLine();
    deleteLine();
    EXPECT_EQ(lastUsedPick(), 5);
    EXPECT_EQ(editor.treadlingWork[3][1 + 4 % 8], 1);
    EXPECT_EQ(editor.treadlingWork[6][1 + 6 % 8], 0);

    // Inserting with pick 254 in use pushes it to 255, where OK drops it.
    open();
    editor.treadlingWork[254][2] = 1;
    editor.treadlingWork[100][5] = 1;
    editor.cursor = {TR, 1, 3};
    // Row 3 with an offset of 97 is pick 100, the one that moves to 101.
    editor.treadlingScroll = 97;
    insertLine();
    EXPECT_EQ(editor.treadlingWork[101][5], 1);
    EXPECT_EQ(editor.treadlingWork[255][2], 1);
    // Pick 255 is filled here and still doesn't count as the last used one, so the draft's own
    // pick count in treadling[0][0] becomes 101 too.
    EXPECT_EQ(lastUsedPick(), 101);
    commitWorkingCopies();
    EXPECT_EQ(draftState.draft.treadling[0][0], 101);
    EXPECT_EQ(draftState.draft.treadling[254][2], 0);
}

TEST_F(EditorOperationsTest, CountButtonsMoveTheCursorOnlyWhereItWouldLeaveItsGrid) {
    const struct {
        const char* name;
        int (*action)();
        EditorCursor from;
        // Fewer pedals limit the column in the tie-up and treadling, and fewer harnesses the row
        // in the tie-up and threading. More pedals or harnesses take visible space instead: a
        // ninth pedal leaves 37 ends, so column 38 becomes 37.
        EditorCursor to;
        int sheds, pedals;
    } cases[] = {
        {"pedal fewer, cursor on the last pedal in the treadling", removePedal, {TR, 8, 4}, {TR, 7, 4}, 8, 7},
        {"pedal fewer, cursor in the tie-up on pedal 8", removePedal, {TU, 8, 4}, {TU, 7, 4}, 8, 7},
        {"pedal fewer, cursor in the threading", removePedal, {TH, 8, 4}, {TH, 8, 4}, 8, 7},
        {"harness fewer, cursor in the treadling", removeShed, {TR, 8, 8}, {TR, 8, 8}, 7, 8},
        {"harness fewer, cursor on the top harness", removeShed, {TU, 3, 8}, {TU, 3, 7}, 7, 8},
        {"harness fewer, threading's top harness", removeShed, {TH, 3, 8}, {TH, 3, 7}, 7, 8},
        {"pedal more, the threading loses a column", addPedal, {TH, 38, 2}, {TH, 37, 2}, 8, 9},
        {"harness more, the treadling loses a row", addShed, {TR, 2, 26}, {TR, 2, 25}, 9, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        editor.cursor = c.from;
        EXPECT_EQ(c.action(), 1);
        EXPECT_EQ(editor.cursor, c.to);
        EXPECT_EQ(editor.shedCount, c.sheds);
        EXPECT_EQ(editor.pedalCount, c.pedals);
        EXPECT_EQ(editor.layout, layoutFor(c.sheds, c.pedals));
    }
}

TEST_F(EditorOperationsTest, ACountChangeBringsTheScrollOffsetsBackInRange) {
    // 9 pedals show 37 ends, 8 show 38; 9 harnesses show 25 picks, 8 show 26.
    editor.pedalCount = 9;
    // The counts are written without the buttons, so the screen is drawn for nine by nine before
    // the buttons act on it.
    editor.shedCount = 9;
    drawEditorScreen();
    editor.threadingScroll = 255 - 37;
    editor.treadlingScroll = 255 - 25;
    removePedal();
    // The largest offset is 255 less the visible ends. One more visible end lowers it from 218 to
    // 217, and an offset left at 218 would show an end 256.
    EXPECT_EQ(editor.threadingScroll, 255 - 38);
    removeShed();
    EXPECT_EQ(editor.treadlingScroll, 255 - 26);
}

// Both counts run from 2 to 16. The action still returns 1 at a limit, so its result doesn't tell
// whether a count changed.
TEST_F(EditorOperationsTest, CountButtonsAtTheirLimitsChangeAndRedrawNothing) {
    const struct {
        int sheds, pedals;
        int (*action)();
    } cases[] = {{16, 8, addShed}, {2, 8, removeShed}, {8, 16, addPedal}, {8, 2, removePedal}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sheds) + " x " + std::to_string(c.pedals));
        editor.shedCount = static_cast<int16_t>(c.sheds);
        editor.pedalCount = static_cast<int16_t>(c.pedals);
        drawEditorScreen();
        // A mark on the screen that a redraw would wipe.
        setColour(5);
        fillRectangle(0, 0, 3, 3);
        const int16_t shedsBefore = editor.shedCount;
        const int16_t pedalsBefore = editor.pedalCount;
        EXPECT_EQ(c.action(), 1);
        EXPECT_EQ(editor.shedCount, shedsBefore);
        EXPECT_EQ(editor.pedalCount, pedalsBefore);
        EXPECT_EQ(pixelAt(1, 1), 5);
    }
}

TEST_F(EditorOperationsTest, CountButtonsKeepThePointerOnTheButtonThatMoved) {
    input.mousePresent = 1;
    addPedal();
    // 9 pedals: origin (512, 112); button 2 at (-52, 94).
    EXPECT_EQ(platform::current().readMouse().x, 512 - 52 + 10);
    EXPECT_EQ(platform::current().readMouse().y, 112 + 94 + 10);
    addShed();
    // The ninth harness lowers the origin from y 112 to 128 and leaves x at 512. The pointer lands
    // ten pixels inside the harness button at (-240, 30), which is (282, 168) on the screen.
    EXPECT_EQ(platform::current().readMouse().x, 512 - 240 + 10);
    EXPECT_EQ(platform::current().readMouse().y, 128 + 30 + 10);
}

// The cursor goes to the first cell of the grid it is in, not of the grid being cleared: clearing
// the threading from the tie-up ends at tie-up 1, 1. The other grid's lines and offset stay.
TEST_F(EditorOperationsTest, ClearEmptiesOneGridAndPutsTheCursorOnItsFirstCell) {
    threadEnds(50);
    pressPedals(50);
    editor.tieUpWork[2][2] = 1;
    editor.threadingScroll = 12;
    editor.treadlingScroll = 7;
    editor.cursor = {TU, 4, 3};
    EXPECT_EQ(clearThreading(), 1);
    EXPECT_EQ(editor.cursor, (EditorCursor{TU, 1, 1}));
    EXPECT_EQ(editor.threadingScroll, 0);
    EXPECT_EQ(editor.treadlingScroll, 7);
    EXPECT_EQ(lastUsedEnd(), 0);
    EXPECT_EQ(lastUsedPick(), 50);
    EXPECT_EQ(editor.tieUpWork[2][2], 1);

    editor.treadlingWork[255][4] = 1;
    editor.cursor = {TH, 6, 5};
    EXPECT_EQ(clearTreadling(), 1);
    EXPECT_EQ(editor.cursor, (EditorCursor{TH, 1, 1}));
    EXPECT_EQ(editor.treadlingScroll, 0);
    EXPECT_EQ(lastUsedPick(), 0);
    EXPECT_EQ(editor.tieUpWork[2][2], 1);
}

}  // namespace
