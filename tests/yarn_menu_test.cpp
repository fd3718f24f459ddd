// The Yarn menu and its spacing and width dialog, run through the menu as
// the bar opens it: the texts, the ends per inch, the preview, the bells and
// the bounds of every step, Enter and Esc, and the mouse areas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_records.h"
#include "render/calibration.h"
#include "screen_checks.h"
#include "draft/draft.h"
#include "platform/memory.h"
#include "render/yarn_menu.h"
#include "shell/main_loop.h"
#include "shell/menu_tables.h"
#include "test_support.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen_images.h"

namespace {

constexpr int YARN_ENTRY = 1;
// The dialog's window is rows 3..20, columns 17..40; its window row r,
// column c is screen row r + 2, column c + 16. The ends per inch stand at
// window row 1, column 8.
constexpr int EPI_ROW = 3;
constexpr int EPI_COLUMN = 24;
// The preview box's top-left pixel.
constexpr int BOX_X = 160;
constexpr int BOX_Y = 176;

// The first yarn of a preview and the gap after it, read across box row 10
// (warp) or down box column 10 (weft): the run of its colour, then the run
// of the ground. The colour sequences below make neighbours differ, so a yarn
// with no gap still ends where the next begins.
struct Seen {
    int width = 0;
    int gap = 0;
};

Seen firstYarn(const PaletteImage& image, bool warp) {
    auto at = [&](int k) { return warp ? image.at(BOX_X + k, BOX_Y + 10) : image.at(BOX_X + 10, BOX_Y + k); };
    Seen seen;
    const int colour = at(0);
    int k = 0;
    while (k <= 128 && at(k) == colour) ++k, ++seen.width;
    while (k <= 128 && at(k) == 2) ++k, ++seen.gap;
    return seen;
}

void useColourSequences() {
    draftState.draft.multiColors = 1;
    draftState.draft.warpColors[0] = 2;
    draftState.draft.warpColors[1] = 9;
    draftState.draft.warpColors[2] = 12;
    draftState.draft.weftColors[0] = 2;
    draftState.draft.weftColors[1] = 10;
    draftState.draft.weftColors[2] = 13;
}

bool refuseEverything(std::size_t) { return false; }

class YarnMenuTest : public HeadlessTest {
protected:
    void TearDown() override {
        platform::setAllocationHook(nullptr);
        HeadlessTest::TearDown();
    }

    // Opens the Yarn menu from the bar with `script` as the input, as the
    // main loop would; the script must close the menu.
    void runYarnMenu(const std::string& script) {
        feed(script);
        EXPECT_EQ(MainBar[YARN_ENTRY].action(YARN_ENTRY, 1, 1, 1, 80), 1);
    }
};

struct Step {
    const char* key;   // as the script names it
    int gap, width;    // after the step
    const char* epi;   // the figure then shown, padded to the field
};

struct DialogCase {
    const char* name;
    bool warp;
    int gap, width;           // before the dialog
    int pixelsPerInch;
    const char* startEpi;
    std::vector<Step> steps;
    const char* endKey;       // Enter or Esc
    int finalGap, finalWidth;
    int bells;
};

TEST_F(YarnMenuTest, EveryStepChangesGapAndWidthWithinTheirBoundsAndShowsTheSett) {
    const DialogCase cases[] = {
        {"warp: wider keeps the pitch, then takes no more gap",
         true, 1, 3, 70, "18 epi ",
         {{"'w'", 0, 4, "18 epi "}, {"'w'", 0, 5, "14 epi "}, {"'n'", 1, 4, "14 epi "}},
         "Enter", 1, 4, 1},
        {"weft: two more spacing steps",
         false, 2, 5, 70, "10 epi ",
         {{"'i'", 3, 5, " 9 epi "}, {"'i'", 4, 5, " 8 epi "}},
         "Enter", 4, 5, 0},
        {"gap 0 and width 1 are the floors",
         true, 0, 1, 70, "70 epi ",
         {{"'d'", 0, 1, "70 epi "}, {"'n'", 0, 1, "70 epi "}, {"'i'", 1, 1, "35 epi "}, {"'n'", 1, 1, "35 epi "}},
         "Enter", 1, 1, 3},
        {"Esc puts both values back",
         false, 2, 5, 70, "10 epi ",
         {{"'w'", 1, 6, "10 epi "}, {"'i'", 2, 6, " 9 epi "}, {"'n'", 3, 5, " 9 epi "}, {"'d'", 2, 5, "10 epi "},
          {"'d'", 1, 5, "12 epi "}},
         "Esc", 2, 5, 0},
        {"capital letters act as small ones",
         true, 1, 3, 70, "18 epi ",
         {{"'I'", 2, 3, "14 epi "}, {"'W'", 1, 4, "14 epi "}, {"'N'", 2, 3, "14 epi "}, {"'D'", 1, 3, "18 epi "}},
         "Enter", 1, 3, 0},
        {"127 is the ceiling of the gap",
         true, 126, 1, 70, " 1 epi ",
         {{"'i'", 127, 1, " 1 epi "}, {"'i'", 127, 1, " 1 epi "}},
         "Enter", 127, 1, 1},
        {"127 is the ceiling of the width",
         false, 1, 126, 70, " 1 epi ",
         {{"'w'", 0, 127, " 1 epi "}, {"'w'", 0, 127, " 1 epi "}},
         "Enter", 0, 127, 1},
        {"a narrower yarn leaves a gap at the ceiling there",
         true, 127, 5, 70, " 1 epi ",
         {{"'n'", 127, 4, " 1 epi "}},
         "Enter", 127, 4, 1},
        {"other keys ring and change nothing",
         false, 2, 5, 70, "10 epi ",
         {{"'x'", 2, 5, "10 epi "}, {"Up", 2, 5, "10 epi "}, {"'+'", 2, 5, "10 epi "}},
         "Enter", 2, 5, 3},
        {"a shorter figure leaves nothing of a longer one",
         true, 0, 1, 119, "119 epi",
         {{"'i'", 1, 1, "60 epi "}},
         "Enter", 1, 1, 0},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramRecords();
        useColourSequences();
        screenCalibration.pixelsPerInch = static_cast<uint8_t>(c.pixelsPerInch);
        YarnGeometry& yarn = draftState.draft.yarn;
        (c.warp ? yarn.warpGap : yarn.weftGap) = static_cast<int16_t>(c.gap);
        (c.warp ? yarn.warpWidth : yarn.weftWidth) = static_cast<int16_t>(c.width);
        const YarnGeometry before = yarn;

        std::string script = std::string("key ") + (c.warp ? "'a'" : "'e'") + "\n" + snapLine("start");
        for (size_t i = 0; i < c.steps.size(); ++i)
            script += "key " + std::string(c.steps[i].key) + "\n" + snapLine("step" + std::to_string(i));
        script += "key " + std::string(c.endKey) + "\nkey Esc\n";
        const int bells = backend().bellCount();
        runYarnMenu(script);

        PaletteImage start = snapshot("start");
        EXPECT_TRUE(cellsShow(&start, EPI_ROW, EPI_COLUMN, c.startEpi, "4")) << c.startEpi;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE(i);
            PaletteImage shown = snapshot("step" + std::to_string(i));
            EXPECT_TRUE(cellsShow(&shown, EPI_ROW, EPI_COLUMN, step.epi, "4")) << step.epi;
            // The preview follows every step, as far as its box shows a whole
            // yarn and gap.
            if (step.gap + step.width < 128) {
                const Seen seen = firstYarn(shown, c.warp);
                EXPECT_EQ(seen.width, step.width);
                EXPECT_EQ(seen.gap, step.gap);
            }
        }
        EXPECT_EQ(c.warp ? yarn.warpGap : yarn.weftGap, c.finalGap);
        EXPECT_EQ(c.warp ? yarn.warpWidth : yarn.weftWidth, c.finalWidth);
        // The other yarn is never touched.
        EXPECT_EQ(c.warp ? yarn.weftGap : yarn.warpGap, c.warp ? before.weftGap : before.warpGap);
        EXPECT_EQ(c.warp ? yarn.weftWidth : yarn.warpWidth, c.warp ? before.weftWidth : before.warpWidth);
        EXPECT_EQ(backend().bellCount(), bells + c.bells);
    }
}

TEST_F(YarnMenuTest, TheDialogShowsItsTextsBelowTheMarkedItemAndLeavesTheScreenAsItWas) {
    paintPattern();
    runYarnMenu("key 'e'\n" + snapLine("dialog") + "key Enter\n" + snapLine("menu") + "key Esc\n");
    PaletteImage dialog = snapshot("dialog");
    // The Yarn menu stays behind the dialog with "wEft" marked; the dialog's
    // top border crosses the labels at pixel row 28.
    EXPECT_TRUE(cellsShow(&dialog, 2, 19, "wArp", "1", 12));
    EXPECT_TRUE(cellsShow(&dialog, 2, 27, "wEft", "4", 12));
    EXPECT_TRUE(cellsShow(&dialog, 2, 35, "oK", "1", 12));
    const struct {
        int row, column;
        const char* text;
    } lines[] = {
        {4, 18, "I: increase spacing"}, {5, 18, "D: decrease spacing"}, {7, 18, "W: wider yarn"},
        {8, 18, "N: narrower yarn"},    {10, 20, " <enter> when done "}, {11, 20, " <esc>  to cancel"},
    };
    for (const auto& line : lines) EXPECT_TRUE(cellsShow(&dialog, line.row, line.column, line.text, "4")) << line.text;
    // The box's border: rows 3..20, columns 17..40.
    EXPECT_EQ(dialog.at(8 * 17 - 9, 200), 3);
    EXPECT_EQ(dialog.at(8 * 40, 200), 3);
    EXPECT_EQ(dialog.at(200, 16 * 20), 3);
    EXPECT_EQ(dialog.at(200, 16 * 20 + 1), patternAt(200, 16 * 20 + 1));

    // After Enter the menu is drawn afresh over the screen it saved, and
    // after Esc that screen is back.
    PaletteImage menu = snapshot("menu");
    EXPECT_TRUE(cellsShow(&menu, 2, 27, "wEft", "4"));
    EXPECT_TRUE(cellsShow(&menu, 2, 19, "wArp", normalLook("wArp")));
    for (int y = 16 * 3 + 1; y <= 16 * 21; ++y)
        for (int x = 8 * 17 - 9; x <= 8 * 40; ++x)
            ASSERT_EQ(menu.at(x, y), patternAt(x, y)) << x << ", " << y;
    EXPECT_TRUE(patternIn(8 * 17 - 9, 32, 8 * 40, 16 * 21));
}

TEST_F(YarnMenuTest, TheMouseStepsAndEndsTheDialogThroughItsAreas) {
    startMouse();
    // The areas, relative to the window at row 3, column 17: "I:" on row 2
    // and Esc on row 9, from column 2. Screen pixel row 16 * (row + 1) + 8,
    // column 8 * (column + 15) + 4. The dialog reads the mouse as a button
    // held on an area, so the press comes at one wait and the release in the
    // repeat delay that follows it.
    auto cell = [](int row, int column) {
        return std::to_string(8 * (column + 15) + 4) + " " + std::to_string(16 * (row + 1) + 8);
    };
    auto click = [&](int row, int column) {
        return "press " + cell(row, column) + "\nrelease " + cell(row, column) + "\n";
    };
    const int bells = backend().bellCount();
    runYarnMenu("key 'a'\n" + click(2, 3) + click(5, 3) + click(6, 19) + click(8, 4) + "key Esc\n");
    // "I", "W" and "N" (on its last cell): gap 2 width 3, gap 1 width 4,
    // gap 2 width 3; then the Enter area keeps them.
    EXPECT_EQ(draftState.draft.yarn.warpGap, 2);
    EXPECT_EQ(draftState.draft.yarn.warpWidth, 3);
    EXPECT_EQ(backend().bellCount(), bells);

    // A click on the first cell of an area (its column) is no click on it.
    runYarnMenu("key 'a'\n" + click(2, 1) + "key Enter\nkey Esc\n");
    EXPECT_EQ(draftState.draft.yarn.warpGap, 2);
    EXPECT_EQ(backend().bellCount(), bells);

    // A click on the Esc area puts back what a step changed.
    runYarnMenu("key 'a'\n" + click(2, 2) + snapLine("stepped") + click(9, 3) + "key Esc\n");
    PaletteImage stepped = snapshot("stepped");
    EXPECT_TRUE(cellsShow(&stepped, EPI_ROW, EPI_COLUMN, "12 epi", "4")) << "gap 3, width 3";
    EXPECT_EQ(draftState.draft.yarn.warpGap, 2);
    EXPECT_EQ(draftState.draft.yarn.warpWidth, 3);

    // A button held still on "I:" steps once per repeat: the press, and each
    // of the two idle waits before the release.
    runYarnMenu("key 'a'\npress " + cell(2, 5) + "\nidle 2\nrelease " + cell(2, 5) + "\nkey Enter\nkey Esc\n");
    EXPECT_EQ(draftState.draft.yarn.warpGap, 5);
    EXPECT_EQ(backend().bellCount(), bells);
}

TEST_F(YarnMenuTest, TheBarsHotKeyOpensTheMenuAndItsItemsTheDialogs) {
    // "y" on the bar, "a" for the warp: a wider yarn. "e" for the weft: one
    // more step of spacing. "k" closes the menu.
    feed("key 'y'\nkey 'a'\nkey 'w'\nkey Enter\nkey 'e'\nkey 'i'\nkey Enter\nkey 'k'\n");
    EXPECT_EQ(mainLoopPass(), 1);
    EXPECT_EQ(currentMenu, &YarnMenu);
    EXPECT_EQ(draftState.draft.yarn, (YarnGeometry{0, 4, 3, 5}));
    EXPECT_EQ(longImage.image.data(), nullptr) << "the loop releases what the menu saved";
}

TEST_F(YarnMenuTest, WithoutMemoryForTheScreenTheMenuAndItsDialogStillWork) {
    platform::setAllocationHook(refuseEverything);
    runYarnMenu("key 'a'\nkey 'i'\n" + snapLine("dialog") + "key Enter\nkey Esc\n");
    platform::setAllocationHook(nullptr);
    EXPECT_EQ(draftState.draft.yarn.warpGap, 2);
    PaletteImage dialog = snapshot("dialog");
    // The message stands where the text window was, here the whole screen;
    // the menu's top border crosses its row at pixel row 12.
    EXPECT_TRUE(cellsShow(&dialog, 1, 1, "NOT ENOUGH MEMORY TO SAVE SCREEN IMAGE", "5", 12));
    EXPECT_TRUE(cellsShow(&dialog, EPI_ROW, EPI_COLUMN, "14 epi", "4"));
    EXPECT_TRUE(cellsShow(&dialog, 4, 18, "I: increase spacing", "4"));
}

TEST(FormatEndsPerInch, GivesPixelsPerInchOverThePitchRoundedHalfUp) {
    const struct {
        int pixelsPerInch, pitch;
        const char* text;
    } cases[] = {
        {70, 4, "18 epi"},  {70, 5, "14 epi"},   {70, 7, "10 epi"},  {70, 9, " 8 epi"},  {80, 4, "20 epi"},
        {70, 20, " 4 epi"}, {70, 21, " 3 epi"},  {119, 1, "119 epi"}, {24, 254, " 0 epi"}, {70, 140, " 1 epi"},
        {70, 0, "70 epi"},
    };
    for (const auto& c : cases) {
        char text[ENDS_PER_INCH_TEXT_SIZE];
        formatEndsPerInch(text, c.pixelsPerInch, c.pitch);
        EXPECT_STREQ(text, c.text) << c.pixelsPerInch << " / " << c.pitch;
    }
}

}  // namespace
