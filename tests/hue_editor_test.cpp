// The hue editors, run through the Colors menu as the bar opens it: level
// steps and their bells, Enter and Esc, the eight-colour editor's choice of
// colour, the texts, bars and previews on screen, the screen palette
// following every step, and the mouse areas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colour/hue_editor.h"
#include "colour/palette.h"
#include "draft/draft.h"
#include "platform/platform.h"
#include "screen_checks.h"
#include "shell/menu_tables.h"
#include "test_support.h"
#include "ui/surface.h"

namespace {

constexpr int COLORS_ENTRY = 2;
// The editors' window starts at screen row 3, column 28: window row r,
// column c is screen row r + 2, column c + 27.
constexpr int BAR_X = 288;  // the level bars' box
constexpr int BAR_Y = 80;
constexpr int RED_ROW = BAR_Y + 4;
// The single-colour editors' preview box.
constexpr int PREVIEW_X = 248;
constexpr int PREVIEW_Y = 192;

class HueEditorTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        setStartupPalette();
    }

    // Opens the Colors menu from the bar with `script` as the input; the
    // script must close the menu.
    void runColorsMenu(const std::string& script) {
        feed(script);
        EXPECT_EQ(MainBar[COLORS_ENTRY].action(COLORS_ENTRY, 1, 1, 1, 80), 1);
    }
};

// The length of the red bar as a snapshot shows it.
int redBarLength(const PaletteImage& image) {
    int length = 0;
    while (length < 103 && image.at(BAR_X + length, RED_ROW) == 5) ++length;
    return length;
}

// Whether screen colour `index` in the snapshot shows these 6-bit levels.
bool showsLevels(const PaletteImage& image, int index, const PaletteEntry& levels) {
    const uint8_t* shown = &image.palette[static_cast<size_t>(index) * 3];
    return shown[0] == platform::displayLevel8(levels.red) && shown[1] == platform::displayLevel8(levels.green) &&
           shown[2] == platform::displayLevel8(levels.blue);
}

bool screenShows(int index, const PaletteEntry& levels) {
    const uint8_t* shown = surface.screen.palette[index];
    return shown[0] == levels.red && shown[1] == levels.green && shown[2] == levels.blue;
}

// Pixel centre of window cell (row, column), for the mouse.
std::string cell(int row, int column) {
    return std::to_string(8 * (column + 26) + 4) + " " + std::to_string(16 * (row + 1) + 8);
}

// A click on a key area that the editor reads as a held button: the press
// at one wait, the release in the repeat delay after it.
std::string click(int row, int column) { return "press " + cell(row, column) + "\nrelease " + cell(row, column) + "\n"; }

TEST_F(HueEditorTest, ALevelStepsByOneAndRingsAtEitherEnd) {
    struct Step {
        int level;  // after the key
        int bells;  // rung so far
    };
    const struct {
        const char* name;
        int channel;  // 0 red, 1 green, 2 blue
        int start;
        int key;
        std::vector<Step> steps;
    } cases[] = {
        {"R four times from 61", 0, 61, 'R', {{62, 0}, {63, 0}, {63, 1}, {63, 2}}},
        {"r at 0", 0, 0, 'r', {{0, 1}}},
        {"g down to 0", 1, 2, 'g', {{1, 0}, {0, 0}, {0, 1}}},
        {"G up", 1, 10, 'G', {{11, 0}}},
        {"B to the top", 2, 62, 'B', {{63, 0}, {63, 1}}},
        {"b down", 2, 63, 'b', {{62, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int entry : {0, 3, 7}) {
            SCOPED_TRACE(entry);
            setStartupPalette();
            PaletteEntry& colour = draftState.draft.palette[entry];
            uint8_t* channel[] = {&colour.red, &colour.green, &colour.blue};
            *channel[c.channel] = static_cast<uint8_t>(c.start);
            const PaletteEntry startLevels = colour;
            const int bells = backend().bellCount();
            for (const Step& step : c.steps) {
                EXPECT_EQ(stepLevel(c.key, entry), 1);
                EXPECT_EQ(*channel[c.channel], step.level);
                EXPECT_EQ(backend().bellCount(), bells + step.bells);
            }
            // The other two levels and the other entries stay.
            for (int other = 0; other < 3; ++other) {
                if (other == c.channel) continue;
                EXPECT_EQ(*channel[other], *(&startLevels.red + other));
            }
            for (int e = 0; e < PALETTE_ENTRIES; ++e) {
                if (e != entry) {
                    EXPECT_EQ(draftState.draft.palette[e], STARTUP_PALETTE[e]) << e;
                }
            }
        }
    }
}

TEST_F(HueEditorTest, OtherKeysAndEntriesOutsideThePaletteAreNoLevelSteps) {
    const int bells = backend().bellCount();
    for (int key : {int{'x'}, int{'X'}, int{'+'}, int{'c'}, KEY_ENTER, KEY_UP}) EXPECT_EQ(stepLevel(key, 0), 0) << key;
    for (int entry : {-1, 8, 200}) EXPECT_EQ(stepLevel('R', entry), 0) << entry;
    EXPECT_EQ(draftState.draft.palette, STARTUP_PALETTE);
    EXPECT_EQ(backend().bellCount(), bells);
}

TEST_F(HueEditorTest, TheWarpEditorShowsItsTextsBarsAndPreviewAndKeepsTheLevelsOnEnter) {
    paintPattern();
    draftState.draft.palette[0] = {61, 22, 63};
    const int bells = backend().bellCount();
    runColorsMenu("key 'a'\n" + snapLine("open") + "key 'R'\n" + snapLine("raised") +
                  "key 'R'\nkey 'R'\nkey 'g'\nkey Enter\nkey Esc\n");

    PaletteImage open = snapshot("open");
    // The menu stays behind with "wArp" marked.
    EXPECT_TRUE(cellsShow(&open, 2, 30, "wArp", "4", 12));
    EXPECT_TRUE(cellsShow(&open, 2, 38, "wEft", "1", 12));
    const struct {
        int row, column;
        const char* text;
    } lines[] = {
        {4, 29, "DECREASE - - - INCREASE"}, {6, 28, "  RED: r"}, {6, 51, "R"}, {7, 28, "GREEN: g"}, {7, 51, "G"},
        {8, 28, " BLUE: b"}, {8, 51, "B"}, {10, 31, " <enter> when done "}, {11, 31, " <esc>  to cancel"},
    };
    for (const auto& line : lines) EXPECT_TRUE(cellsShow(&open, line.row, line.column, line.text, "4")) << line.text;
    EXPECT_EQ(redBarLength(open), 61 * 103 / 63 + 1);
    // The warp preview: one colour, ends 3 pixels wide with a gap of 1.
    EXPECT_EQ(open.at(PREVIEW_X, PREVIEW_Y + 10), 8);
    EXPECT_EQ(open.at(PREVIEW_X + 2, PREVIEW_Y + 10), 8);
    EXPECT_EQ(open.at(PREVIEW_X + 3, PREVIEW_Y + 10), 2);
    EXPECT_EQ(open.at(PREVIEW_X + 4, PREVIEW_Y + 10), 8);

    // One step: the bar grows and screen colour 8 shows the new level at
    // once, while every pixel outside the editor keeps its colour index.
    PaletteImage raised = snapshot("raised");
    EXPECT_EQ(redBarLength(raised), 62 * 103 / 63 + 1);
    EXPECT_TRUE(showsLevels(raised, 8, {62, 22, 63}));
    for (int y = 32; y < SCREEN_HEIGHT; y += 7)
        for (int x = 0; x < 8 * 26; x += 5) ASSERT_EQ(raised.at(x, y), patternAt(x, y)) << x << ", " << y;

    EXPECT_EQ(draftState.draft.palette[0], (PaletteEntry{63, 21, 63}));
    EXPECT_TRUE(screenShows(8, {63, 21, 63}));
    EXPECT_EQ(backend().bellCount(), bells + 1);
    for (int e = 1; e < PALETTE_ENTRIES; ++e) EXPECT_EQ(draftState.draft.palette[e], STARTUP_PALETTE[e]) << e;
    // The menu closed over the screen it saved.
    EXPECT_TRUE(patternIn(0, 32, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1));
}

TEST_F(HueEditorTest, EscInTheWeftEditorPutsBackEntrySevenAndScreenColourFifteen) {
    const PaletteEntry found = draftState.draft.palette[7];
    runColorsMenu("key 'e'\n" + snapLine("open") + "key 'R'\nkey 'g'\nkey 'g'\nkey 'B'\nkey 'r'\nkey 'G'\n" +
                  snapLine("changed") + "key Esc\n" + snapLine("menu") + "key Esc\n");
    const PaletteEntry changed = {found.red, static_cast<uint8_t>(found.green - 1), 63};
    PaletteImage shown = snapshot("changed");
    EXPECT_TRUE(showsLevels(shown, 15, changed));
    EXPECT_EQ(redBarLength(shown), found.red * 103 / 63 + 1);
    EXPECT_TRUE(showsLevels(snapshot("menu"), 15, found));
    EXPECT_EQ(draftState.draft.palette[7], found);
    EXPECT_TRUE(screenShows(15, found));
    EXPECT_EQ(draftState.draft.palette[0], STARTUP_PALETTE[0]) << "the warp colour is not touched";

    // The weft preview: picks 5 pixels high with a gap of 2, in colour 15.
    PaletteImage open = snapshot("open");
    EXPECT_TRUE(cellsShow(&open, 2, 38, "wEft", "4", 12));
    for (int y = 0; y < 5; ++y) EXPECT_EQ(open.at(PREVIEW_X + 10, PREVIEW_Y + y), 15) << y;
    EXPECT_EQ(open.at(PREVIEW_X + 10, PREVIEW_Y + 5), 2);
    EXPECT_EQ(open.at(PREVIEW_X + 10, PREVIEW_Y + 7), 15);
}

TEST_F(HueEditorTest, TheSingleEditorRingsForKeysItDoesNotKnow) {
    const int bells = backend().bellCount();
    // Tab, "+" and Up choose colours in the eight-colour editor only, and
    // "x" is no key of either editor.
    runColorsMenu("key 'a'\nkey 'x'\nkey Tab\nkey '+'\nkey Up\nkey Enter\nkey Esc\n");
    EXPECT_EQ(backend().bellCount(), bells + 4);
    EXPECT_EQ(draftState.draft.palette, STARTUP_PALETTE);
}

TEST_F(HueEditorTest, TheEightColourEditorSelectsColoursByKey) {
    const struct {
        const char* keys;  // script key lines before "R"
        int selected;      // colour number that "R" then raises
    } cases[] = {
        {"", 1},
        {"key '-'\n", 8},
        {"key '-'\nkey '+'\n", 1},
        {"key '+'\n", 2},
        {"key '5'\n", 5},
        {"key Tab\n", 2},
        {"key '8'\nkey Tab\n", 1},
        {"key '8'\nkey '+'\n", 1},
        {"key Right\n", 2},
        {"key Down\n", 2},
        {"key Up\n", 8},
        {"key Left\n", 8},
        {"key '3'\nkey '-'\nkey '-'\nkey '-'\n", 8},
        {"key '7'\nkey '2'\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        setStartupPalette();
        draftState.draft.multiColors = 1;
        const int bells = backend().bellCount();
        runColorsMenu(std::string("key 'h'\n") + c.keys + snapLine("selected") + "key 'R'\nkey Enter\nkey Esc\n");
        const int entry = c.selected - 1;
        for (int e = 0; e < PALETTE_ENTRIES; ++e) {
            PaletteEntry expected = STARTUP_PALETTE[e];
            if (e == entry) ++expected.red;
            EXPECT_EQ(draftState.draft.palette[e], expected) << e;
        }
        EXPECT_EQ(backend().bellCount(), bells);

        // The selected line is highlighted and the bars show its levels.
        PaletteImage shown = snapshot("selected");
        for (int k = 1; k <= 8; ++k) {
            const char number[] = {static_cast<char>('0' + k), '\0'};
            const char* colour = k == c.selected ? "4" : "3";
            EXPECT_TRUE(cellsShow(&shown, 12 + 2 * k, 28, " COLOR", colour)) << k;
            EXPECT_TRUE(cellsShow(&shown, 12 + 2 * k, 35, number, colour)) << k;
        }
        EXPECT_EQ(redBarLength(shown), STARTUP_PALETTE[entry].red * 103 / 63 + 1);
    }
}

TEST_F(HueEditorTest, TheEightColourEditorHasNoCancelAndShowsEveryStepAtOnce) {
    draftState.draft.multiColors = 1;
    paintPattern();
    const int bells = backend().bellCount();
    runColorsMenu("key 'h'\n" + snapLine("open") + "key '2'\nkey 'R'\n" + snapLine("raised") +
                  "key 'R'\nkey 'b'\nkey 'x'\nkey '6'\nkey 'G'\nkey Esc\n" + snapLine("menu") + "key Esc\n");
    PaletteEntry second = STARTUP_PALETTE[1];
    second.red = static_cast<uint8_t>(second.red + 2);
    second.blue = static_cast<uint8_t>(second.blue - 1);
    PaletteEntry sixth = STARTUP_PALETTE[5];
    sixth.green = static_cast<uint8_t>(sixth.green + 1);
    EXPECT_EQ(draftState.draft.palette[1], second);
    EXPECT_EQ(draftState.draft.palette[5], sixth);
    EXPECT_TRUE(screenShows(9, second));
    EXPECT_TRUE(screenShows(13, sixth));
    EXPECT_EQ(backend().bellCount(), bells + 1) << "for the 'x'";

    PaletteImage open = snapshot("open");
    EXPECT_TRUE(cellsShow(&open, 2, 28, " Hue", "4", 12));
    const struct {
        int row, column;
        const char* text;
    } lines[] = {
        {4, 29, "DECREASE - - - INCREASE"},    {6, 28, "  RED: r"}, {6, 51, "R"},
        {7, 28, "GREEN: g"},                   {7, 51, "G"},        {8, 28, " BLUE: b"}, {8, 51, "B"},
        {9, 31, " <enter> when done "},        {11, 28, "TAB +/- cursor or number"},
        {12, 33, "to edit new color"},
    };
    for (const auto& line : lines) EXPECT_TRUE(cellsShow(&open, line.row, line.column, line.text, "3")) << line.text;

    // After the first "R" the new level is in screen colour 9 before the
    // next key, and the cloth outside the editor is not redrawn.
    PaletteImage raised = snapshot("raised");
    PaletteEntry once = STARTUP_PALETTE[1];
    ++once.red;
    EXPECT_TRUE(showsLevels(raised, 9, once));
    EXPECT_EQ(redBarLength(raised), once.red * 103 / 63 + 1);
    for (int y = 32; y < SCREEN_HEIGHT; y += 7)
        for (int x = 0; x < 8 * 26; x += 5) ASSERT_EQ(raised.at(x, y), patternAt(x, y)) << x << ", " << y;

    // Esc closes the editor over the screen the menu saved; the menu is
    // drawn again and closes over it in turn.
    PaletteImage menu = snapshot("menu");
    for (int y = 16 * 5; y <= 16 * 29; y += 3)
        for (int x = 8 * 28 - 9; x <= 8 * 51; x += 3) ASSERT_EQ(menu.at(x, y), patternAt(x, y)) << x << ", " << y;
    EXPECT_TRUE(patternIn(0, 32, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1));
}

TEST_F(HueEditorTest, TheMouseWorksTheEditorsThroughTheirAreas) {
    startMouse();
    draftState.draft.multiColors = 1;
    const int bells = backend().bellCount();
    // The "5" line, "R", "-", "R", the "+" of "TAB +", "r", then Enter.
    runColorsMenu("key 'h'\n" + click(20, 5) + click(4, 24) + click(9, 7) + click(4, 23) + click(9, 3) +
                  click(4, 8) + click(7, 6) + "key Esc\n");
    PaletteEntry fourth = STARTUP_PALETTE[3];
    ++fourth.red;
    EXPECT_EQ(draftState.draft.palette[3], fourth);
    EXPECT_EQ(draftState.draft.palette[4], STARTUP_PALETTE[4]);
    EXPECT_EQ(backend().bellCount(), bells);

    // The single editor: "B" and "g", then the Esc area puts them back.
    draftState.draft.multiColors = 0;
    runColorsMenu("key 'e'\n" + click(6, 25) + click(5, 9) + snapLine("changed") + click(9, 6) + "key Esc\n");
    PaletteEntry changed = STARTUP_PALETTE[7];
    changed.blue = 63;
    --changed.green;
    EXPECT_TRUE(showsLevels(snapshot("changed"), 15, changed));
    EXPECT_EQ(draftState.draft.palette[7], STARTUP_PALETTE[7]);
    EXPECT_TRUE(screenShows(15, STARTUP_PALETTE[7]));
    EXPECT_EQ(backend().bellCount(), bells + 1) << "blue was at 63 already";
}

}  // namespace
