// The menu engine and the pull-down menus of the bar: boxes, saved areas,
// highlight, hot keys, clicks on labels and the unavailable Display item.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "render/view_state.h"
#include "screen_checks.h"
#include "colour/colors_menu.h"
#include "draft/draft.h"
#include "files/file_commands.h"
#include "platform/memory.h"
#include "print/settings_menu.h"
#include "render/display_menu.h"
#include "render/zoom.h"
#include "shell/menu_tables.h"
#include "shell/program_reset.h"
#include "test_support.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen_images.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

void makeDraftComplete() {
    draftState.draft.threading[0] = 1;
    draftState.draft.threading[1] = 1;
    draftState.draft.tieUp[0][0] = 1;
    draftState.draft.tieUp[1][1] = 1;
    draftState.draft.treadling[0][0] = 1;
    draftState.draft.treadling[1][1] = 1;
}

std::vector<std::size_t> allocations;
bool recordAllocation(std::size_t size) {
    allocations.push_back(size);
    return true;
}
bool refuseEverything(std::size_t) { return false; }

// The column where a label's first character stands: one right of the item's
// column unless the label begins with a space.
int labelColumn(int boxLeft, const MenuItem& item) {
    return boxLeft + item.column - 1 + (item.label[0] == ' ' ? 0 : 1);
}

class MenuTest : public HeadlessTest {
protected:
    void TearDown() override {
        platform::setAllocationHook(nullptr);
        HeadlessTest::TearDown();
    }
};

TEST_F(MenuTest, EveryBarEntryOpensItsMenuOverASavedAreaAndPutsItBack) {
    struct Case {
        const char* name;
        int entry;                           // the bar entry that opens the menu
        const Menu* menu;
        int left, right, boxBottom;          // the box, in cells, from row 2
        std::vector<int> savedBottoms;       // rows 2..n (long image), then 10..n (short image)
        bool multiColors;
    } cases[] = {
        {"yarn", 1, &YarnMenu, 17, 40, 3, {21}, false},
        {"colors", 2, &ColorsMenu, 28, 51, 4, {29}, false},
        {"colors with hue", 2, &ColorsMenuHue, 28, 51, 4, {29}, true},
        {"display", 3, &DisplayMenu, 41, 56, 10, {10}, false},
        {"settings", 4, &SettingsMenu, 55, 74, 6, {9}, false},
        {"files", 5, &FilesMenuShort, 64, 79, 10, {12, 27}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgram();
        ASSERT_TRUE(setGraphicsMode());
        draftState.draft.multiColors = c.multiColors ? 1 : 0;
        paintPattern();
        allocations.clear();
        platform::setAllocationHook(recordAllocation);
        feed(snapLine("open") + "key Esc\n");
        EXPECT_EQ(MainBar[c.entry].action(c.entry, 1, 1, 1, 80), 1);
        platform::setAllocationHook(nullptr);
        EXPECT_EQ(currentMenu, c.menu);
        EXPECT_EQ(menuItem, 0);

        // The saved areas, by the size of their images: from one pixel left of
        // the box's first column to its last, from pixel row 32 down.
        const int width = 8 * c.right - (8 * c.left - 9) + 1;
        ASSERT_EQ(allocations.size(), c.savedBottoms.size());
        EXPECT_EQ(allocations[0], 4u + static_cast<std::size_t>(width) * (16 * c.savedBottoms[0] - 32 + 1));
        if (c.savedBottoms.size() > 1) {
            EXPECT_EQ(allocations[1], 4u + static_cast<std::size_t>(width) * (16 * c.savedBottoms[1] - 160 + 1));
            EXPECT_EQ(shortImage.image.data(), nullptr) << "the Files menu gives the short image back";
        }

        PaletteImage open = snapshot("open");
        // The box border: one pixel left of the box and right of it, one pixel
        // below its last row.
        const int x1 = 8 * c.left - 9, x2 = 8 * c.right, y2 = 16 * c.boxBottom;
        EXPECT_EQ(open.at(x1, 30), 3);
        EXPECT_EQ(open.at(x2, 30), 3);
        EXPECT_EQ(open.at(x1 + 4, y2), 3);
        EXPECT_EQ(open.at(x1 + 4, y2 + 1), patternAt(x1 + 4, y2 + 1)) << "nothing drawn below the box";
        // The first item highlighted, the others in their normal look, as far
        // as the box reaches.
        for (int i = 0; c.menu->items[i].label != nullptr; ++i) {
            const MenuItem& item = c.menu->items[i];
            const int column = labelColumn(c.left, item);
            const std::string shown = std::string(item.label).substr(0, c.right - column + 1);
            EXPECT_TRUE(cellsShow(&open, 1 + item.row, column, shown.c_str(),
                                  i == 0 ? std::string("4") : normalLook(item.label)))
                << item.label;
        }
        // The bar dimmed but for the chosen entry; the box's top border
        // crosses the labels at pixel row 12.
        for (int i = 0; i < MAIN_BAR_ENTRIES; ++i) {
            const MenuItem& entry = MainBar[i];
            EXPECT_TRUE(cellsShow(&open, 1, entry.column, entry.label, i == c.entry ? "4" : "1", 12)) << entry.label;
        }
        // Esc closes the menu and the screen below row 1 is as it was.
        EXPECT_TRUE(patternIn(x1, 32, x2, 16 * c.savedBottoms[0]));
    }
}

TEST_F(MenuTest, TheShortFilesMenuShowsSaveAndPrintDimmedAndTheFullOneOffersThem) {
    feed(snapLine("short") + "key Esc\n");
    openFilesMenu(5, FilesMenu, FilesMenuShort);
    PaletteImage shortMenu = snapshot("short");
    EXPECT_TRUE(cellsShow(&shortMenu, 5, 64, " Save ", "1"));
    EXPECT_TRUE(cellsShow(&shortMenu, 6, 64, " Print", "1"));

    makeDraftComplete();
    feed(snapLine("full") + "key Esc\n");
    openFilesMenu(5, FilesMenu, FilesMenuShort);
    EXPECT_EQ(currentMenu, &FilesMenu);
    PaletteImage fullMenu = snapshot("full");
    EXPECT_TRUE(cellsShow(&fullMenu, 5, 64, " Save ", normalLook(" Save ")));
    EXPECT_TRUE(cellsShow(&fullMenu, 6, 64, " Print", normalLook(" Print")));
}

TEST_F(MenuTest, XInTheFilesMenuAsksTheExitQuestionAtOnce) {
    makeDraftComplete();
    paintPattern();
    feed("key 'x'\n" + snapLine("question") + "key 'n'\n");
    EXPECT_EQ(openFilesMenu(5, FilesMenu, FilesMenuShort), 1);
    PaletteImage question = snapshot("question");
    // The question fills the Files menu's box (rows 2.., columns 64..79).
    EXPECT_TRUE(cellsShow(&question, 3, 65, " ARE YOU SURE  ", "5"));
    EXPECT_TRUE(cellsShow(&question, 7, 65, "    Y/(N)      ", "5"));
    // No answers the question and closes the whole menu.
    EXPECT_EQ(menuItem, 0);
    EXPECT_TRUE(patternIn(503, 32, 632, 192));
}

TEST_F(MenuTest, TheExitItemEndsTheProgramOnYes) {
    EXPECT_EXIT(
        {
            feed("key 'x'\nkey 'y'\n");
            openFilesMenu(5, FilesMenu, FilesMenuShort);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(MenuTest, TheHighlightWrapsAndAKeyThatIsNoHotKeyBeeps) {
    makeDraftComplete();
    feed("key Up\n" + snapLine("exit") + "key Down\n" + snapLine("new") + "key 'q'\n" + snapLine("after") +
         "key Esc\n");
    const int bells = backend().bellCount();
    openFilesMenu(5, FilesMenu, FilesMenuShort);
    PaletteImage exit = snapshot("exit");
    EXPECT_TRUE(cellsShow(&exit, 8, 65, "eXit Tavelin", "4"));
    EXPECT_TRUE(cellsShow(&exit, 3, 64, " New ", normalLook(" New ")));
    PaletteImage next = snapshot("new");
    EXPECT_TRUE(cellsShow(&next, 8, 65, "eXit Tavelin", normalLook("eXit Tavelin")));
    EXPECT_TRUE(cellsShow(&next, 3, 64, " New ", "4"));
    // The stray key rings the bell once and leaves the screen as it was.
    EXPECT_EQ(backend().bellCount(), bells + 1);
    PaletteImage after = snapshot("after");
    EXPECT_EQ(after.pixels, next.pixels);
}

// A small menu of counting actions, for what the engine does with them.
int actionRuns[3];
int countRun(int item, int, int, int, int) {
    ++actionRuns[item];
    return 1;
}
int closeRun(int item, int, int, int, int) {
    ++actionRuns[item];
    return 0;
}
char firstLabel[] = " First";
char secondLabel[] = "sEcond";
char lastLabel[] = "oK";
MenuItem CountingItems[] = {
    {firstLabel, 1, 1, 7, countRun},
    {secondLabel, 1, 2, 7, countRun},
    {lastLabel, 1, 3, 3, closeRun},
    {nullptr, 0, 0, 0, nullptr},
};
Menu CountingMenu = {.items = CountingItems};

TEST_F(MenuTest, AClickOnALabelsFirstCellDoesNothingAndOnTheNextRunsIt) {
    startMouse();
    for (int& runs : actionRuns) runs = 0;
    // The box at (5, 11): item rows 1..3 are screen rows 5..7 (y 64..111),
    // column 1 is screen column 11 (x 80..87).
    currentMenu = &CountingMenu;
    feed("click 84 90\n" + snapLine("first-cell") + "click 92 90\nclick 92 100\nkey Down\nkey Enter\n");
    EXPECT_EQ(runMenu(5, 11, 20, 30, CountingMenu), 0);
    EXPECT_EQ(actionRuns[1], 1) << "the click on the label's column did nothing, the next one ran it";
    EXPECT_EQ(actionRuns[0], 0);
    EXPECT_EQ(actionRuns[2], 1) << "Down from the clicked item and Enter";
    EXPECT_EQ(menuItem, 0);
    PaletteImage firstCell = snapshot("first-cell");
    EXPECT_TRUE(cellsShow(&firstCell, 5, 11, " First", "4")) << "the highlight did not move either";
}

// A menu of the test's own, with a hook in every place the engine offers
// one. The engine knows nothing of it, so whatever it draws, skips or
// restores beyond the labels must come from the record.
int drawOnceCalls;
int eachPassCalls;
int eachPassTop, eachPassLeft;
void drawProbePanel() {
    ++drawOnceCalls;
    setTextColour(COLOUR_MESSAGE);
    printAt("PANEL", 6, 2);
}
void countProbePass(int top, int left) {
    ++eachPassCalls;
    eachPassTop = top;
    eachPassLeft = left;
}
int probeUnavailable() { return 1; }
char alphaLabel[] = " Alpha";
char betaLabel[] = " Beta ";
char gammaLabel[] = " Gamma";
char okLabel[] = "oK";
char deltaLabel[] = " Delta";
MenuItem ProbeItems[] = {
    {alphaLabel, 1, 1, 7, countRun},
    {betaLabel, 1, 2, 7, countRun},
    {gammaLabel, 1, 3, 7, countRun},
    {okLabel, 1, 4, 3, closeMenu},
    {nullptr, 0, 0, 0, nullptr},
};
const MenuItem ProbeDimmed[] = {
    {deltaLabel, 1, 5, 7, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};

TEST_F(MenuTest, TheEngineDrawsSkipsAndRestoresWhatAMenusOwnRecordSays) {
    for (const bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "restored on close" : "left on close");
        resetProgram();
        ASSERT_TRUE(setGraphicsMode());
        Menu probe = {
            .items = ProbeItems,
            .dimmedItems = ProbeDimmed,
            .drawOnce = drawProbePanel,
            .drawEachPass = countProbePass,
            .unavailableItem = probeUnavailable,
            .restoreOnClose = restore,
        };
        drawOnceCalls = eachPassCalls = 0;
        for (int& runs : actionRuns) runs = 0;
        paintPattern();
        // The box at rows 5..12, columns 11..30: item row r is screen row
        // 4 + r, the label column 1 is screen column 11.
        ASSERT_EQ(saveLongImage(5, 11, 12, 30), 1);
        currentMenu = &probe;
        feed(snapLine("probe-open") + "key Down\n" + snapLine("probe-skip") + "key 'b'\n" + snapLine("probe-ran") +
             "key Esc\n");
        EXPECT_EQ(runMenu(5, 11, 12, 30, probe), 0);

        PaletteImage open = snapshot("probe-open");
        EXPECT_TRUE(cellsShow(&open, 5, 11, " Alpha", "4"));
        EXPECT_TRUE(cellsShow(&open, 6, 11, " Beta ", "1")) << "the unavailable item is dimmed";
        EXPECT_TRUE(cellsShow(&open, 7, 11, " Gamma", normalLook(" Gamma")));
        EXPECT_TRUE(cellsShow(&open, 9, 11, " Delta", "1")) << "the dimmed item of the record";
        EXPECT_TRUE(cellsShow(&open, 10, 12, "PANEL", "5")) << "drawOnce draws inside the box";
        // Down from Alpha steps over Beta.
        PaletteImage skip = snapshot("probe-skip");
        EXPECT_TRUE(cellsShow(&skip, 7, 11, " Gamma", "4"));
        EXPECT_TRUE(cellsShow(&skip, 6, 11, " Beta ", "1"));
        // Its hot key runs Beta all the same; the redrawn box moves the
        // highlight off it again, one item up.
        EXPECT_EQ(actionRuns[1], 1);
        EXPECT_EQ(actionRuns[0] + actionRuns[2], 0);
        PaletteImage ran = snapshot("probe-ran");
        EXPECT_TRUE(cellsShow(&ran, 5, 11, " Alpha", "4"));
        EXPECT_TRUE(cellsShow(&ran, 10, 12, "PANEL", "5"));

        EXPECT_EQ(drawOnceCalls, 2) << "once when the box opened, once after the action redrew it";
        EXPECT_EQ(eachPassCalls, 3) << "one call for every key read";
        EXPECT_EQ(eachPassTop, 5);
        EXPECT_EQ(eachPassLeft, 11);
        EXPECT_EQ(menuItem, 0);
        // Esc closes the menu: the screen under the box comes back only when
        // the record asks for it.
        const int x1 = pixelLeftOfColumn(11), x2 = 8 * 30;
        EXPECT_EQ(patternIn(x1, 80, x2, 192), restore);
        EXPECT_EQ(cellsShow(10, 12, "PANEL", "5"), !restore);
    }
}

TEST_F(MenuTest, TheUnavailableDisplayItemIsDimAndSkippedButItsHotKeyRuns) {
    viewState.zoom = MAX_ZOOM;
    feed(snapLine("opened") + "key Down\nkey Down\n" + snapLine("skipped") + "key 'i'\n" + snapLine("ran") +
         "key 'o'\n" + snapLine("available") + "key Esc\n");
    openDisplayMenu(3, DisplayMenu);
    // The box is at rows 2.., columns 41..; items at column 2 from screen
    // column 42.
    PaletteImage opened = snapshot("opened");
    EXPECT_TRUE(cellsShow(&opened, 7, 42, " In ", "1"));
    EXPECT_TRUE(cellsShow(&opened, 3, 42, " Front ", "4"));
    EXPECT_TRUE(cellsShow(&opened, 2, 42, "DISPLAY WEAVE", "4"));
    EXPECT_TRUE(cellsShow(&opened, 6, 42, "ZOOM 3100%", "4"));
    PaletteImage skipped = snapshot("skipped");
    EXPECT_TRUE(cellsShow(&skipped, 8, 42, " Out   ", "4")) << "Down from Back steps over In";
    EXPECT_TRUE(cellsShow(&skipped, 7, 42, " In ", "1"));
    // i runs In, which cannot zoom further; the highlight it got moves back
    // up to Back.
    PaletteImage ran = snapshot("ran");
    EXPECT_TRUE(cellsShow(&ran, 4, 42, " Back ", "4"));
    EXPECT_TRUE(cellsShow(&ran, 7, 42, " In ", "1"));
    // o zooms out; In is available again and the panel shows the new level.
    PaletteImage available = snapshot("available");
    EXPECT_TRUE(cellsShow(&available, 7, 42, " In ", normalLook(" In ")));
    EXPECT_TRUE(cellsShow(&available, 8, 42, " Out   ", "4"));
    EXPECT_TRUE(cellsShow(&available, 6, 42, "ZOOM 3000%", "4"));
    EXPECT_EQ(viewState.zoom, MAX_ZOOM - 1);
}

TEST_F(MenuTest, AMenuWhoseScreenCouldNotBeSavedStillWorks) {
    paintPattern();
    platform::setAllocationHook(refuseEverything);
    feed("key 'i'\nkey 'k'\n");
    EXPECT_EQ(openDisplayMenu(3, DisplayMenu), 1);
    platform::setAllocationHook(nullptr);
    EXPECT_EQ(viewState.zoom, 1) << "the menu ran";
    EXPECT_EQ(longImage.image.data(), nullptr);
    // The message's start, left of the bar labels that followed it.
    EXPECT_TRUE(cellsShow(1, 1, "NOT", "5"));
    // Nothing was put back: the menu's traces stay until the next drawing.
    EXPECT_TRUE(cellsShow(2, 42, "DISPLAY WEAVE", "4"));
}

TEST_F(MenuTest, DimMenuMarksTheChosenItemOfTheCurrentMenu) {
    currentMenu = &SettingsMenu;
    updateSettingsLabels(SettingsMenu);
    setTextWindow(2, 55, 6, 74);
    dimMenu(3);
    for (int i = 0; SettingsMenu.items[i].label != nullptr; ++i) {
        const MenuItem& item = SettingsMenu.items[i];
        EXPECT_TRUE(cellsShow(1 + item.row, labelColumn(55, item), item.label, i == 3 ? "4" : "1")) << item.label;
    }
    EXPECT_EQ(getTextColour(), 4);
}

TEST_F(MenuTest, TheSettingsLabelsShowTheirSettings) {
    struct Case {
        int multiColors, drawFromRight;
        const char* multiLabel;
        const char* drawLabel;
    } cases[] = {
        {0, 0, " Multi colors    OFF ", " Draw from      Left"},
        {1, 255, " Multi colors    ON  ", " Draw from     Right"},
    };
    for (const Case& c : cases) {
        draftState.draft.multiColors = static_cast<uint8_t>(c.multiColors);
        viewState.drawFromRight = static_cast<uint8_t>(c.drawFromRight);
        updateSettingsLabels(SettingsMenu);
        EXPECT_STREQ(SettingsMenu.items[1].label, c.multiLabel);
        EXPECT_STREQ(SettingsMenu.items[2].label, c.drawLabel);
    }
}

TEST_F(MenuTest, DrawMenuItemMarksHotKeyAndSettingMark) {
    setTextWindow(1, 1, TEXT_ROWS, TEXT_COLUMNS);
    drawMenuItem(PrinterMenuFull.items[1].label, 5, 1, 3);
    std::string colours = normalLook(PrinterMenuFull.items[1].label);
    colours[17] = '4';
    EXPECT_TRUE(cellsShow(5, 1, " Weave sample    x   ", colours));
    drawMenuItem("oK", 6, 1, 3);
    EXPECT_TRUE(cellsShow(6, 1, " ", "0")) << "a label without a leading space starts one column further right";
    EXPECT_TRUE(cellsShow(6, 2, "oK", "34"));
    drawMenuItem("eXit Tavelin", 7, 1, 1);
    EXPECT_TRUE(cellsShow(7, 2, "eXit Tavelin", "1"));
}

}  // namespace
