// The main menu bar loop: the title bar, the bar keys, and the exit
// confirmation from the bar.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "render/view_state.h"
#include "screen_checks.h"
#include "draft/draft.h"
#include "shell/main_loop.h"
#include "shell/menu_tables.h"
#include "shell/window_title.h"
#include "test_support.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen_images.h"
#include "ui/surface.h"

namespace {

class MainLoopTest : public HeadlessTest {};

// The bar as drawn with entry `highlighted` current.
::testing::AssertionResult barShows(const PaletteImage* image, int highlighted) {
    for (int i = 0; i < MAIN_BAR_ENTRIES; ++i) {
        const MenuItem& entry = MainBar[i];
        if (!cellsShow(image, 1, entry.column, entry.label, i == highlighted ? "4" : normalLook(entry.label)))
            return ::testing::AssertionFailure() << "bar label \"" << entry.label << "\"";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(MainLoopTest, TheTitleLineShowsNameZoomAndSide) {
    struct Case {
        const char* fileName;
        int zoom, shownZoom, shownBack;
        const char* name;     // from column 37
        const char* percent;  // from column 72, or nothing
    } cases[] = {
        {"", 0, 0, 0, "[untitled]", nullptr},
        {"TWILL", 0, 0, 1, "[TWILL]", nullptr},
        {"", 2, 2, 0, "[untitled]", "300%"},
        {"", -1, -1, 1, "[untitled]", "50%"},
        // The percentage is that of the current level, once the picture on
        // screen is zoomed at all.
        {"A", 30, 1, 0, "[A]", "3100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::strcpy(draftState.fileName, c.fileName);
        viewState.zoom = static_cast<int8_t>(c.zoom);
        viewState.shownZoom = static_cast<int8_t>(c.shownZoom);
        viewState.shownBack = static_cast<uint8_t>(c.shownBack);
        paintPattern();
        drawTitleBar();
        EXPECT_TRUE(cellsShow(2, 37, c.name, "3"));
        EXPECT_TRUE(cellsShow(2, 37 + static_cast<int>(std::strlen(c.name)), "        ", "0"));
        if (c.percent != nullptr) {
            EXPECT_TRUE(cellsShow(2, 72, c.percent, "3"));
        } else {
            EXPECT_TRUE(cellsShow(2, 72, "        ", "0"));
        }
        EXPECT_TRUE(cellsShow(2, 55, c.shownBack ? "back of weaving" : "               ", "3"));
        EXPECT_TRUE(barShows(nullptr, 0));
        EXPECT_TRUE(patternIn(0, 32, 639, 479)) << "the title bar is all that is drawn";
        EXPECT_EQ(pixelAt(0, 0), 0);
    }
}

TEST_F(MainLoopTest, MovementKeysWalkTheBarBothWays) {
    struct Case {
        const char* key;
        int from, to;
    } cases[] = {
        {"Right", 0, 1}, {"Down", 4, 5}, {"Space", 5, 0},    {"Left", 0, 5},
        {"Up", 3, 2},    {"Backspace", 1, 0},
    };
    for (const Case& c : cases) {
        barItem = c.from;
        feed(std::string("key ") + c.key + "\n");
        EXPECT_EQ(mainLoopPass(), 1) << c.key;
        EXPECT_EQ(barItem, c.to) << c.key;
    }
}

TEST_F(MainLoopTest, AKeyThatIsNeitherHotKeyNorMovementBeeps) {
    barItem = 2;
    feed("key 'q'\n");
    const int bells = backend().bellCount();
    EXPECT_EQ(mainLoopPass(), 1);
    EXPECT_EQ(backend().bellCount(), bells + 1);
    EXPECT_EQ(barItem, 2);
}

TEST_F(MainLoopTest, RepeatedEnterWalksTheSixEntriesInTurn) {
    struct Step {
        const char* keys;           // Enter, and what closes the entry's menu
        const Menu* opened;         // the menu the entry ran, or null
    } steps[] = {
        {"key Enter\nkey Esc\nkey Esc\n", nullptr},  // the draft editor, cancelled
        {"key Enter\nkey Esc\n", &YarnMenu},
        {"key Enter\nkey Esc\n", &ColorsMenu},
        {"key Enter\nkey Esc\n", &DisplayMenu},
        {"key Enter\nkey Esc\n", &SettingsMenu},
        {"key Enter\nkey Esc\n", &FilesMenuShort},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        currentMenu = nullptr;
        const std::string name = "walk" + std::to_string(i);
        feed(snapLine(name) + steps[i].keys);
        EXPECT_EQ(mainLoopPass(), 1);
        EXPECT_EQ(currentMenu, steps[i].opened);
        EXPECT_EQ(barItem, (i + 1) % MAIN_BAR_ENTRIES);
        EXPECT_EQ(longImage.image.data(), nullptr) << "the loop releases what the entry saved";
        PaletteImage bar = snapshot(name);
        EXPECT_TRUE(barShows(&bar, i));
    }
}

TEST_F(MainLoopTest, AHotKeyOrAClickRunsItsEntry) {
    feed("key 'd'\nkey Esc\n");
    EXPECT_EQ(mainLoopPass(), 1);
    EXPECT_EQ(currentMenu, &DisplayMenu);
    EXPECT_EQ(barItem, 4) << "the entry after Display";
    // A click on " Files   " (columns 71..75 of row 1) with the mouse.
    startMouse();
    feed("click 566 8\nkey Esc\n");
    EXPECT_EQ(mainLoopPass(), 1);
    EXPECT_EQ(currentMenu, &FilesMenuShort);
    EXPECT_EQ(barItem, 0);
    // Each pass parks the pointer on the bar row before it reads.
    feed("key Right\n");
    EXPECT_EQ(mainLoopPass(), 1);
    EXPECT_EQ(input.lastMouse.x, 566);
    EXPECT_EQ(input.lastMouse.y, 16);
}

TEST_F(MainLoopTest, EscThenNoKeepsTheProgramRunning) {
    paintPattern();
    feed("key Esc\n" + snapLine("question") + "key 'n'\n" + snapLine("next"));
    EXPECT_EQ(mainLoopPass(), 1);
    PaletteImage question = snapshot("question");
    // Its own box at the right edge: rows 2..10, columns 64..79.
    const char* lines[] = {"               ", " ARE YOU SURE  ", " YOU WANT TO   ", " EXIT?         ",
                           "               ", "    Y/(N)      ", "               "};
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(cellsShow(&question, 2 + i, 65, lines[i], "5")) << lines[i];
    EXPECT_EQ(question.at(503, 100), 3) << "the box border";
    // The box is gone, the next entry is current.
    EXPECT_TRUE(patternIn(503, 32, 632, 160));
    EXPECT_EQ(longImage.image.data(), nullptr);
    EXPECT_EQ(barItem, 1);
    feed("key Esc\nkey 'N'\nkey Esc\nkey Enter\n");
    EXPECT_EQ(mainLoopPass(), 1);
    EXPECT_EQ(mainLoopPass(), 1) << "Enter is no yes";
    PaletteImage next = snapshot("next");
    EXPECT_TRUE(barShows(&next, 1));
}

TEST_F(MainLoopTest, TheExitQuestionTakesAClickOnItsAnswers) {
    startMouse();
    // "(N" on row 6 of the box at column 64: screen row 7, columns 72..73.
    feed("key Esc\nclick 580 100\n");
    EXPECT_EQ(mainLoopPass(), 1);
    EXPECT_EQ(barItem, 1);
}

TEST_F(MainLoopTest, EscThenYesEndsTheProgramWithStatusZero) {
    EXPECT_EXIT(
        {
            feed("key Esc\nkey 'y'\n");
            mainLoop();
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            startMouse();
            // "Y" on row 6 of the box at column 64: screen row 7, column 69.
            feed("key Esc\nclick 548 100\n");
            mainLoop();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(MainLoopTest, TheFilesMenusExitEndsTheProgramWithStatusZero) {
    EXPECT_EXIT(
        {
            feed("key 'f'\nkey 'x'\nkey 'Y'\n");
            mainLoop();
        },
        ::testing::ExitedWithCode(0), "");
}

// Whether the exit question stands in its own box at the right edge.
bool exitQuestionShown(const PaletteImage& image) {
    return cellsShow(&image, 3, 65, " ARE YOU SURE  ", "5") && cellsShow(&image, 7, 65, "    Y/(N)      ", "5");
}

TEST_F(MainLoopTest, ClosingTheWindowAtTheBarAsksTheExitQuestionAsEscDoes) {
    paintPattern();
    feed("close\n" + snapLine("closed") + "key 'n'\n" + snapLine("declined"));
    EXPECT_EQ(mainLoopPass(), 1);
    EXPECT_TRUE(exitQuestionShown(snapshot("closed")));
    EXPECT_EQ(barItem, 1);
    feed("key Right\n");
    EXPECT_EQ(mainLoopPass(), 1);
    EXPECT_TRUE(patternIn(503, 32, 632, 160)) << "the box is gone";
}

TEST_F(MainLoopTest, ACloseInsideAMenuWaitsUntilTheBarThenAsks) {
    // The Display menu stays open over the request; Esc closes it, and the
    // next pass asks at once, without reading a key first.
    feed("key 'd'\nclose\n" + snapLine("menu") + "key Esc\n" + snapLine("asked") + "key 'n'\n");
    EXPECT_EQ(mainLoopPass(), 1);
    EXPECT_EQ(mainLoopPass(), 1);
    EXPECT_FALSE(exitQuestionShown(snapshot("menu")));
    EXPECT_TRUE(exitQuestionShown(snapshot("asked")));
}

TEST_F(MainLoopTest, ASecondCloseWhileTheQuestionIsShownEndsTheProgramWithStatusZero) {
    // From the bar's question and from the Files menu's own.
    for (const char* script : {"close\nclose\n", "key Esc\nclose\n", "key 'f'\nkey 'x'\nclose\n"}) {
        SCOPED_TRACE(script);
        EXPECT_EXIT(
            {
                feed(script);
                mainLoop();
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(MainLoopTest, RequestsMadeBeforeTheQuestionCountAsOne) {
    // Two closes while a menu is open: the question comes once and "n"
    // keeps the program running.
    feed("key 'd'\nclose\nclose\nkey Esc\nkey 'n'\nkey Right\n");
    EXPECT_EQ(mainLoopPass(), 1);
    EXPECT_EQ(mainLoopPass(), 1);
    EXPECT_EQ(mainLoopPass(), 1);
    EXPECT_TRUE(backend().scriptFinished());
}

TEST_F(MainLoopTest, TheWindowTitleNamesTheDraftAtEveryPass) {
    feed("key Right\nkey Right\n");
    mainLoopPass();
    EXPECT_EQ(backend().windowTitle(), "Tavelin");
    std::strcpy(draftState.fileName, "CLOTH.TVD");
    mainLoopPass();
    EXPECT_EQ(backend().windowTitle(), "Tavelin \u2014 CLOTH.TVD");
}

TEST(WindowTitle, NamesOutsidePrintableAsciiShowAsQuestionMarks) {
    EXPECT_EQ(windowTitleFor(""), "Tavelin");
    EXPECT_EQ(windowTitleFor(nullptr), "Tavelin");
    EXPECT_EQ(windowTitleFor("A\x82" "B\tC.TVD"), "Tavelin \u2014 A?B?C.TVD");
}

TEST_F(MainLoopTest, ARunOutScriptIsDetectedWhereTheLoopWaitsAgain) {
    feed("key Right\nkey Esc\nkey 'n'\n");
    EXPECT_TRUE(stopsOnExhaustedScript([] { mainLoop(); }));
    EXPECT_TRUE(backend().scriptFinished());
}

}  // namespace
