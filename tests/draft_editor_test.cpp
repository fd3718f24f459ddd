// The draft editor as the bar opens it: what it loads and shows, cancel and
// "OK" with the counts they leave, the focus and key table, clicks on cells,
// strips and buttons, the key reader, and openings that find no memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "colour/palette.h"
#include "draft/draft.h"
#include "editor/draft_editor.h"
#include "editor/editor_input.h"
#include "editor/editor_state.h"
#include "editor_fixture.h"
#include "platform/memory.h"
#include "platform/platform.h"
#include "render/zoom.h"
#include "screen_checks.h"
#include "shell/menu_tables.h"
#include "test_support.h"
#include "ui/input.h"
#include "ui/key_codes.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

constexpr int TIE_UP_ENTRY = 0;
// The 8 x 8 editor: cells of 13 pixels, the tie-up's lower-left corner at
// (528, 112), the threading's right edge at 515, the treadling's top at 125.
constexpr int CELL = 13, OX = 528, OY = 112, T_RIGHT = 515, P_TOP = 125;

std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
std::string click(int x, int y) { return "click " + at(x, y) + "\n"; }
std::string tieUpCell(int pedal, int harness) { return at(OX + (pedal - 1) * CELL + 6, OY - harness * CELL + 6); }
std::string threadingCell(int column, int harness) { return at(T_RIGHT - column * CELL + 6, OY - harness * CELL + 6); }
std::string treadlingCell(int pedal, int row) { return at(OX + (pedal - 1) * CELL + 6, P_TOP + (row - 1) * CELL + 6); }
// Inside panel button n's rectangle, relative to the origin.
std::string button(int dx, int dy) { return click(OX + dx, OY + dy); }
const std::string OK_BUTTON = button(-60, 40);
const std::string CANCEL_BUTTON = button(-60, 70);

// A draft that opens with 8 harnesses and 8 pedals: ends 1..10 on harnesses
// 1..8, 1, 2, picks 1..6 on pedals 1..5 and 8, a tie-up up to harness 4, and
// trailing empty ends and picks in its counts.
Draft sampleDraft() {
    Draft d = draftState.draft;
    clearDraft(d);
    d.threading[0] = 12;
    for (int e = 1; e <= 10; ++e) d.threading[e] = static_cast<uint8_t>(1 + (e - 1) % 8);
    d.treadling[0][0] = 8;
    for (int p = 1; p <= 6; ++p) d.treadling[p][p == 6 ? 8 : p] = 1;
    for (int h = 1; h <= 4; ++h) d.tieUp[h][h] = 1;
    d.tieUp[0][0] = 0;
    return d;
}

bool screenLevels(int index, int red, int green, int blue) {
    const uint8_t* levels = surface.screen.palette[index];
    return levels[0] == red && levels[1] == green && levels[2] == blue;
}

bool snapLevels(const PaletteImage& image, int index, int red, int green, int blue) {
    const uint8_t* shown = &image.palette[static_cast<size_t>(index) * 3];
    return shown[0] == platform::displayLevel8(red) && shown[1] == platform::displayLevel8(green) &&
           shown[2] == platform::displayLevel8(blue);
}

void expectScreenColours() {
    EXPECT_TRUE(screenLevels(0, 18, 18, 18));
    EXPECT_TRUE(screenLevels(3, 10, 40, 53));
    EXPECT_TRUE(screenLevels(4, 63, 63, 63));
    EXPECT_TRUE(screenLevels(1, 0, 0, 50));
}

class DraftEditorTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        setStartupPalette();
        clearTitleBar();
    }
    void TearDown() override {
        platform::setAllocationHook(nullptr);
        HeadlessTest::TearDown();
    }
    void runEditor(const std::string& script) {
        feed(script);
        EXPECT_EQ(MainBar[TIE_UP_ENTRY].action(TIE_UP_ENTRY, 1, 1, 1, 80), 1);
        EXPECT_TRUE(backend().scriptFinished());
    }
};

TEST_F(DraftEditorTest, AnEmptyDraftOpensWithEightHarnessesAndPedalsAndTheCursorOnTheFirstTie) {
    startMouse();
    runEditor(snapLine("open") + "key Esc\nkey Esc\n");
    const PaletteImage image = snapshot("open");
    // The pointer was put on the tie-up's lower-left corner.
    EXPECT_EQ(platform::current().readMouse().x, OX);
    EXPECT_EQ(platform::current().readMouse().y, OY);
    EXPECT_EQ(editor.shedCount, 8);
    EXPECT_EQ(editor.pedalCount, 8);
    // The cursor frame inside harness 1, pedal 1 in the focus colour.
    EXPECT_EQ(image.at(OX + 1, OY - 1), 1);
    EXPECT_EQ(image.at(OX + 12, OY - 12), 1);
    EXPECT_EQ(image.at(OX + 6, OY - 6), 0);
    // The editor's colours while it is open, the program's afterwards.
    EXPECT_TRUE(snapLevels(image, 0, 50, 50, 50));
    EXPECT_TRUE(snapLevels(image, 3, 40, 35, 20));
    EXPECT_TRUE(snapLevels(image, 4, 0, 0, 0));
    EXPECT_TRUE(snapLevels(image, 1, 20, 20, 63));
    expectScreenColours();
}

TEST_F(DraftEditorTest, TheCountsOnShowFollowTheThreadingAndTheTreadling) {
    const struct {
        const char* name;
        std::vector<int> harnesses;  // of ends 1..n
        std::vector<int> pedals;     // one pedal per pick
        int tiedHarness;
        int sheds, pedalsShown;
    } cases[] = {
        {"harnesses 1 to 4, pedals 1 to 6", {1, 2, 3, 4, 3}, {1, 6, 2, 5}, 0, 4, 6},
        {"every end on harness 1", {1, 1, 1}, {3}, 0, 2, 3},
        {"a tie on harness 12 only", {2, 5}, {}, 12, 5, 8},
        {"harness 16 and pedal 16", {16}, {16, 1}, 0, 16, 16},
        {"an empty draft", {}, {}, 0, 8, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearDraft(draftState.draft);
        draftState.draft.threading[0] = static_cast<uint8_t>(c.harnesses.size());
        for (size_t e = 0; e < c.harnesses.size(); ++e)
            draftState.draft.threading[e + 1] = static_cast<uint8_t>(c.harnesses[e]);
        draftState.draft.treadling[0][0] = static_cast<uint8_t>(c.pedals.size());
        for (size_t p = 0; p < c.pedals.size(); ++p) draftState.draft.treadling[p + 1][c.pedals[p]] = 1;
        if (c.tiedHarness != 0) draftState.draft.tieUp[c.tiedHarness][1] = 1;
        runEditor("key Esc\nkey Esc\n");
        EXPECT_EQ(editor.shedCount, c.sheds);
        EXPECT_EQ(editor.pedalCount, c.pedalsShown);
    }
}

TEST_F(DraftEditorTest, CancelLeavesTheDraftAndPutsTheSavedScreenBack) {
    const char* cancels[] = {
        "key Esc\nkey Esc\n",
        "key Tab\nkey Tab\nkey Right\nkey Enter\n",
        "key Tab\nkey Tab\nkey Down\nkey Enter\n",
    };
    for (const char* cancel : cancels) {
        SCOPED_TRACE(cancel);
        draftState.draft = sampleDraft();
        const Draft before = draftState.draft;
        paintPattern();
        startMouse();
        // Edits in all three grids and a change of both counts: one harness
        // more moves the origin to (528, 128), where one pedal more is
        // clicked.
        runEditor("key Space\nkey Right\nkey Space\nkey Down\nkey Space\nkey End\nkey Del\nkey Ins\n"
                  "key Home\nkey Left\nkey Left\nkey Up\nkey Space\nkey End\nkey Ins\n" +
                  button(-225, 40) + click(528 - 40, 128 + 100) + std::string(cancel));
        EXPECT_EQ(editor.shedCount, 9);
        EXPECT_EQ(editor.pedalCount, 9);
        EXPECT_TRUE(draftState.draft == before);
        EXPECT_TRUE(patternIn(0, 32, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1));
        expectScreenColours();
        EXPECT_EQ(editor.threadingWork.data(), nullptr);
    }
}

TEST_F(DraftEditorTest, OkWithoutAChangeDropsTrailingEmptyLinesSetsTheTieUpCountAndRedraws) {
    draftState.draft = sampleDraft();
    Draft expected = draftState.draft;
    expected.threading[0] = 10;
    expected.treadling[0][0] = 6;
    expected.tieUp[0][0] = 4;
    paintPattern();
    runEditor("key Tab\nkey Enter\n");
    EXPECT_TRUE(draftState.draft == expected);
    // The cloth drawn again at the current zoom covers the whole view.
    std::vector<uint8_t> shown(&surface.screen.pixels[32][0], &surface.screen.pixels[32][0] + 448 * SCREEN_WIDTH);
    redrawZoomed();
    std::vector<uint8_t> redrawn(&surface.screen.pixels[32][0], &surface.screen.pixels[32][0] + 448 * SCREEN_WIDTH);
    EXPECT_TRUE(shown == redrawn);
    EXPECT_FALSE(patternIn(0, 300, 40, 340));
    expectScreenColours();
}

TEST_F(DraftEditorTest, TheFocusKeysCloseOnlyOnASecondKeyAndButtonsActAtOnce) {
    const struct {
        const char* name;
        std::string script;
        bool committed;
        int tieUp11;  // cell [1][1] of the tie-up afterwards
        int ends;     // threading count afterwards
        int sheds;    // harnesses on show at the end
    } cases[] = {
        {"Esc twice", "key Space\nkey Esc\nkey Esc\n", false, 1, 12, 8},
        {"Esc, Tab: back on the grids", "key Esc\nkey Tab\nkey Space\nkey Tab\nkey Enter\n", true, 0, 10, 8},
        {"Tab, Enter", "key Tab\nkey Enter\n", true, 1, 10, 8},
        {"Enter on the grids toggles", "key Enter\nkey Tab\nkey Enter\n", true, 0, 10, 8},
        {"clear under SHEDS, then Right to OK", "key Tab\nkey Left\nkey Enter\nkey Enter\nkey Right\nkey Enter\n",
         true, 1, 0, 8},
        {"Up, Left from OK reach one harness fewer",
         "key Tab\nkey Up\nkey Left\nkey Enter\nkey Esc\nkey Esc\n", false, 1, 12, 7},
        {"keys the grids ignore on a button", "key Tab\nkey Space\nkey Home\nkey Del\nkey 'x'\nkey Enter\n", true, 1,
         10, 8},
        {"OK clicked moves the focus only", OK_BUTTON + "key Esc\nkey Esc\n", false, 1, 12, 8},
        {"OK clicked twice", OK_BUTTON + OK_BUTTON, true, 1, 10, 8},
        {"cancel clicked twice", "key Space\n" + CANCEL_BUTTON + CANCEL_BUTTON, false, 1, 12, 8},
        {"a cell click on a button's focus toggles", "key Tab\n" + click(OX + 6, OY - 7) + "key Tab\nkey Enter\n",
         true, 0, 10, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        draftState.draft = sampleDraft();
        startMouse();
        runEditor(c.script);
        EXPECT_EQ(draftState.draft.tieUp[1][1], c.tieUp11);
        EXPECT_EQ(draftState.draft.threading[0], c.ends);
        EXPECT_EQ(draftState.draft.tieUp[0][0], c.committed ? 4 : 0);
        EXPECT_EQ(editor.shedCount, c.sheds);
    }
}

TEST(EditorKeys, EachKeyIsANamedKeyListedOnceWithWhatItDoes) {
    std::vector<int> seen;
    for (const EditorKey& key : EditorKeys) {
        EXPECT_NE(keyCodeName(key.key), "") << key.key;
        EXPECT_GT(std::string(key.does).size(), 5u) << key.key;
        EXPECT_NE(key.act, nullptr) << key.key;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), key.key), 0) << key.key;
        seen.push_back(key.key);
    }
}

TEST_F(DraftEditorTest, ClicksToggleCellsScrollAtTheStripsAndIgnoreTheRest) {
    clearDraft(draftState.draft);
    startMouse();
    runEditor("click " + tieUpCell(3, 2) + "\n" +          // tie-up pedal 3, harness 2
              "click " + threadingCell(2, 4) + "\n" +       // threading end 2, harness 4
              "click " + treadlingCell(5, 3) + "\n" +       // treadling pick 3, pedal 5
              click(15, 50) +                               // strip left of the threading: end 2 in column 1
              "click " + threadingCell(1, 1) + "\n" +       // end 2 moves to harness 1
              click(560, 470) + click(560, 470) +           // strip below the treadling, twice
              click(560, OY) +                              // the tie-up's bottom line: one pick back
              "click " + treadlingCell(2, 1) + "\n" +       // pick 2, pedal 2
              click(520, 50) + click(520, 50) +             // strip before the tie-up: end 1 in column 1
              "click " + threadingCell(1, 2) + "\n" +       // end 1 on harness 2
              click(636, 50) + click(10, 470) + click(OX - 5, OY + 10) +  // nothing there
              "press " + treadlingCell(8, 20) + "\nmove " + treadlingCell(7, 21) + "\nidle 2\nrelease " +
              treadlingCell(7, 21) + "\n" +                 // pick 22, pedal 7: the release counts
              "move " + treadlingCell(8, 22) + "\n" +       // a move alone is no click
              OK_BUTTON + OK_BUTTON);
    const Draft& d = draftState.draft;
    EXPECT_EQ(d.tieUp[2][3], 1);
    EXPECT_EQ(d.tieUp[0][0], 2);
    EXPECT_EQ(d.threading[0], 2);
    EXPECT_EQ(d.threading[1], 2);
    EXPECT_EQ(d.threading[2], 1);
    EXPECT_EQ(d.treadling[0][0], 22);
    EXPECT_EQ(d.treadling[2][2], 1);
    EXPECT_EQ(d.treadling[3][5], 1);
    EXPECT_EQ(d.treadling[22][7], 1);
    EXPECT_EQ(d.treadling[21][8], 0);
    EXPECT_EQ(d.treadling[23][8], 0);
    int pressed = 0;
    for (int p = 1; p <= MAX_PICKS; ++p)
        for (int q = 1; q <= PEDALS; ++q) pressed += d.treadling[p][q];
    EXPECT_EQ(pressed, 3);
}

TEST_F(DraftEditorTest, TheKeyReaderGivesExtendedCodesAndLowerCaseLetters) {
    feed("key Home\nkey Del\nkey 'A'\nkey 'z'\nkey Enter\n");
    for (int expected : {193, 205, 97, 122, 13}) EXPECT_EQ(readEditorKey(), expected);
}

TEST_F(DraftEditorTest, WithoutAMouseDriverNoMouseFunctionIsCalled) {
    useNoMouse();
    input.mousePresent = 0;
    const int calls = backend().mouseCalls();
    runEditor("key Space\nkey Tab\nkey Left\nkey Left\nkey Enter\nkey Tab\nkey Tab\nkey Enter\n");
    EXPECT_EQ(backend().mouseCalls(), calls);
    EXPECT_FALSE(backend().pointerVisible());
    EXPECT_EQ(draftState.draft.tieUp[1][1], 1);
    EXPECT_EQ(editor.shedCount, 7);
}

// Makes allocations of one size fail, the others succeed.
size_t failingSize = 0;
bool failSize(size_t size) { return size != failingSize; }

TEST_F(DraftEditorTest, AnOpeningWithoutMemoryForTheWorkingCopiesSaysSoAndLeavesEverything) {
    const struct {
        size_t size;
        const char* message;
    } cases[] = {
        {17, "NOT ENOUGH MEMORY TO DO TIE UP - pedals"},
        {257, "NOT ENOUGH MEMORY TO DO TIE UP - threading"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        draftState.draft = sampleDraft();
        const Draft before = draftState.draft;
        paintPattern();
        failingSize = c.size;
        platform::setAllocationHook(failSize);
        runEditor("");
        platform::setAllocationHook(nullptr);
        EXPECT_TRUE(cellsShow(1, 1, c.message, "5"));
        EXPECT_TRUE(draftState.draft == before);
        EXPECT_TRUE(patternIn(0, 32, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1));
        expectScreenColours();
        EXPECT_EQ(editor.threadingWork.data(), nullptr);
        for (const platform::Block& row : editor.treadlingWork) EXPECT_EQ(row.data(), nullptr);
    }
}

bool refuseScreenImages(size_t size) { return size < 1000; }

TEST_F(DraftEditorTest, WithoutMemoryForTheScreenACancelRedrawsTheCloth) {
    draftState.draft = sampleDraft();
    paintPattern();
    platform::setAllocationHook(refuseScreenImages);
    runEditor("key Esc\nkey Esc\n");
    platform::setAllocationHook(nullptr);
    EXPECT_TRUE(draftState.draft == sampleDraft());
    EXPECT_FALSE(patternIn(0, 300, 40, 340));
    // The saves that fail say nothing.
    int messagePixels = 0;
    for (int y = 0; y < CELL_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) messagePixels += pixelAt(x, y) == COLOUR_MESSAGE;
    EXPECT_EQ(messagePixels, 0);
}

using EditorClickTest = OpenEditorTest;

TEST_F(EditorClickTest, AClickOnTheThreadingsLeftEdgeLineTakesItsLastVisibleEnd) {
    // 8 x 8: the threading runs from x 21 to 515 with 38 ends.
    const struct {
        int x;
        int column;
    } cases[] = {{21, 38}, {22, 38}, {34, 38}, {35, 37}, {514, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        int key = 0;
        EXPECT_EQ(classifyClick(c.x, 50, &key), 1);
        EXPECT_EQ(key, CELL_CLICKED);
        EXPECT_EQ(editor.cursor, (EditorCursor{GRID_THREADING, static_cast<int16_t>(c.column), 5}));
    }
    // Left of it is the strip, which scrolls.
    int key = 0;
    EXPECT_EQ(classifyClick(20, 50, &key), 0);
    EXPECT_EQ(editor.threadingScroll, 1);
}

}  // namespace
