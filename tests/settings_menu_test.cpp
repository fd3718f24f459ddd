// The Settings menu and the printer settings, run from the main bar's
// " Settings " entry through the program's own tables: the two printer forms
// and their swap, the toggles and the labels that show them, the dimmed plain
// printer options and the outlines around the marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "draft/draft.h"
#include "print/printer_settings.h"
#include "print/settings_menu.h"
#include "render/view_state.h"
#include "screen_checks.h"
#include "settings/settings_store.h"
#include "shell/menu_tables.h"
#include "test_support.h"
#include "ui/font.h"
#include "ui/menu.h"
#include "ui/screen_images.h"
#include "ui/surface.h"

namespace {

constexpr int SETTINGS_ENTRY = 4;

// The Settings menu's box is (2, 55)-(6, 74); the printer menu's (3, 57)-(7,
// 76), so its item on row i stands on screen row 2 + i from column 57.
constexpr int SETTINGS_LEFT = 55;
constexpr int PRINTER_LEFT = 57;
int printerRow(int itemRow) { return 2 + itemRow; }

// A label's characters 0..14: the part no mark outline crosses.
std::string beforeMark(const char* label) { return std::string(label).substr(0, 15); }

// Whether the cell (row, column) shows `ch` in `colour` in its first `bits`
// pixel columns, apart from the pixel lines `skipped`, which something drawn
// over the text crosses.
bool glyphShows(const PaletteImage& image, int row, int column, char ch, int colour,
                std::initializer_list<int> skipped, int bits = CELL_WIDTH) {
    const uint8_t* glyph = fontGlyphs[static_cast<unsigned char>(ch)];
    for (int line = 0; line < CELL_HEIGHT; ++line) {
        if (std::find(skipped.begin(), skipped.end(), line) != skipped.end()) continue;
        for (int bit = 0; bit < bits; ++bit) {
            const int expected = (glyph[line] & (0x80 >> bit)) ? colour : 0;
            if (image.at((column - 1) * CELL_WIDTH + bit, (row - 1) * CELL_HEIGHT + line) != expected) return false;
        }
    }
    return true;
}

// A mark cell, apart from its pixel lines 3 and 14, which its outline
// crosses.
bool markShows(const PaletteImage& image, int row, int column, char ch, int colour) {
    return glyphShows(image, row, column, ch, colour, {3, 14});
}

// Whether the rectangle (x1, y1)-(x2, y2) is outlined in `colour`, with the
// background just outside each side.
::testing::AssertionResult outlined(const PaletteImage& image, int x1, int y1, int x2, int y2, int colour) {
    for (int x = x1; x <= x2; ++x) {
        if (image.at(x, y1) != colour || image.at(x, y2) != colour)
            return ::testing::AssertionFailure() << "side at x " << x;
    }
    for (int y = y1; y <= y2; ++y) {
        if (image.at(x1, y) != colour || image.at(x2, y) != colour)
            return ::testing::AssertionFailure() << "side at y " << y;
    }
    const int midX = (x1 + x2) / 2, midY = (y1 + y2) / 2;
    if (image.at(x1 - 1, midY) != 0 || image.at(x2 + 1, midY) != 0 || image.at(midX, y1 - 1) != 0 ||
        image.at(midX, y2 + 1) != 0)
        return ::testing::AssertionFailure() << "drawn beyond the outline";
    return ::testing::AssertionSuccess();
}

// The outline of the printer menu's mark on item row i.
::testing::AssertionResult markOutlined(const PaletteImage& image, int itemRow, int colour) {
    const int top = 16 * (printerRow(itemRow) - 1);
    return outlined(image, 581, top + 3, 593, top + 14, colour);
}

// Every pixel of the woven view (from pixel row 32) outside the box
// (x1, y1)-(x2, y2) shows the background pattern.
bool patternOutside(const PaletteImage& image, int x1, int y1, int x2, int y2) {
    for (int y = 32; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
            if (!inside && image.at(x, y) != patternAt(x, y)) return false;
        }
    }
    return true;
}

class SettingsMenuTest : public HeadlessTest {
protected:
    // Runs the main bar's " Settings " entry with `script` as the input.
    void runSettings(const std::string& script) {
        feed(script);
        EXPECT_EQ(MainBar[SETTINGS_ENTRY].action(SETTINGS_ENTRY, 1, 1, 1, 80), 1);
    }
};

TEST_F(SettingsMenuTest, WithHpOffThePrinterMenuIsTheShortFormAndChoosingItSwapsTheForms) {
    printerSettings.hpCompatible = 0;
    // Flags that differ from what a plain printer gets, which the short form
    // shows whatever they hold.
    printerSettings.weaveSampleOn = 1;
    printerSettings.graphicTieUpOn = 0;
    printerSettings.numericTieUpOn = 0;
    paintPattern();
    runSettings("key 'p'\n" + snapLine("short") + "key 'h'\n" + snapLine("full") + "key 'h'\n" +
                snapLine("short-again") + "key Esc\n" + snapLine("settings") + "key Esc\n");

    for (const char* name : {"short", "short-again"}) {
        SCOPED_TRACE(name);
        PaletteImage shown = snapshot(name);
        // The Settings menu behind it, its printer item marked and the others
        // dimmed; the printer menu's border crosses their hot keys' last
        // pixel column.
        EXPECT_TRUE(cellsShow(&shown, 2, SETTINGS_LEFT, " P", "4", 12));
        const char hotKeys[] = {'M', 'D', 'C'};
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(glyphShows(shown, 3 + i, SETTINGS_LEFT + 1, hotKeys[i], 1, {}, CELL_WIDTH - 1)) << hotKeys[i];
        }
        EXPECT_TRUE(cellsShow(&shown, printerRow(1), PRINTER_LEFT, beforeMark(" HP compatable       ").c_str(), "4"));
        EXPECT_TRUE(markShows(shown, printerRow(1), 74, ' ', 4));
        const struct {
            const char* label;
            char mark;
        } plainOptions[] = {
            {" Weave sample    x   ", ' '},
            {" Graphic tie up  x   ", ' '},
            {" Numeric tie up  x   ", 'x'},
        };
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(cellsShow(&shown, printerRow(2 + i), PRINTER_LEFT, beforeMark(plainOptions[i].label).c_str(),
                                  "1"))
                << plainOptions[i].label;
            EXPECT_TRUE(markShows(shown, printerRow(2 + i), 74, plainOptions[i].mark, 1)) << plainOptions[i].label;
        }
        EXPECT_TRUE(cellsShow(&shown, printerRow(5), PRINTER_LEFT + 1, "oK", "34"));
        EXPECT_TRUE(markOutlined(shown, 1, 3));
        for (int row = 2; row <= 4; ++row) EXPECT_TRUE(markOutlined(shown, row, 1)) << row;
    }

    // The full form, its first item current, the options with their own marks.
    PaletteImage full = snapshot("full");
    EXPECT_TRUE(cellsShow(&full, printerRow(1), PRINTER_LEFT, beforeMark(" HP compatible   x   ").c_str(), "4"));
    EXPECT_TRUE(markShows(full, printerRow(1), 74, 'x', 4));
    const struct {
        const char* label;
        char mark;
    } trueOptions[] = {
        {" Weave sample    x   ", 'x'},
        {" Graphic tie up  x   ", ' '},
        {" Numeric tie up  x   ", ' '},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(cellsShow(&full, printerRow(2 + i), PRINTER_LEFT, beforeMark(trueOptions[i].label).c_str(),
                              normalLook(trueOptions[i].label)))
            << trueOptions[i].label;
        EXPECT_TRUE(markShows(full, printerRow(2 + i), 74, trueOptions[i].mark, 4)) << trueOptions[i].label;
    }
    for (int row = 1; row <= 4; ++row) EXPECT_TRUE(markOutlined(full, row, 3)) << row;

    // Back in the Settings menu: what the printer menu covered beside and
    // below it is put back, and the short image is given back.
    PaletteImage settings = snapshot("settings");
    EXPECT_TRUE(cellsShow(&settings, 2, SETTINGS_LEFT, beforeMark(" Printer settings    ").c_str(), "4"));
    EXPECT_TRUE(patternOutside(settings, 8 * SETTINGS_LEFT - 9, 12, 8 * 74, 16 * 6));
    EXPECT_EQ(shortImage.image.data(), nullptr);

    // Toggled twice; the options kept their values throughout.
    EXPECT_EQ(printerSettings.hpCompatible, 0);
    EXPECT_EQ(printerSettings.weaveSampleOn, 1);
    EXPECT_EQ(printerSettings.graphicTieUpOn, 0);
    EXPECT_EQ(printerSettings.numericTieUpOn, 0);
    EXPECT_EQ(currentMenu, &SettingsMenu);
    EXPECT_EQ(menuItem, 0);
    EXPECT_TRUE(patternIn(0, 32, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1));
}

TEST_F(SettingsMenuTest, EachPrinterOptionFlipsToZeroOrOneAndShowsItsMark) {
    struct Case {
        char key;
        uint8_t PrinterSettings::*flag;
        uint8_t before, after;
        int itemRow;
        char mark;
    } cases[] = {
        {'w', &PrinterSettings::weaveSampleOn, 255, 0, 2, ' '},
        {'g', &PrinterSettings::graphicTieUpOn, 0, 1, 3, 'x'},
        {'n', &PrinterSettings::numericTieUpOn, 1, 0, 4, ' '},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        printerSettings.hpCompatible = 255;
        printerSettings.weaveSampleOn = 1;
        printerSettings.graphicTieUpOn = 1;
        printerSettings.numericTieUpOn = 1;
        printerSettings.*c.flag = c.before;
        runSettings("key 'p'\nkey '" + std::string(1, c.key) + "'\n" + snapLine(std::string(1, c.key)) +
                    "key Esc\nkey Esc\n");
        EXPECT_EQ(printerSettings.*c.flag, c.after);
        EXPECT_EQ(printerSettings.hpCompatible, 255) << "only the chosen option changes";

        // The chosen item is current and shows its new mark; the others keep
        // theirs.
        PaletteImage shown = snapshot(std::string(1, c.key));
        const MenuItem& item = PrinterMenuFull.items[c.itemRow - 1];
        EXPECT_EQ(item.label[17], c.mark);
        EXPECT_TRUE(cellsShow(&shown, printerRow(c.itemRow), PRINTER_LEFT, beforeMark(item.label).c_str(), "4"));
        for (int row = 2; row <= 4; ++row) {
            EXPECT_TRUE(markShows(shown, printerRow(row), 74, row == c.itemRow ? c.mark : 'x', 4)) << row;
        }
    }
}

TEST_F(SettingsMenuTest, MultiColorsSetsBothFlagsToTheNegationOfTheDraftsChoice) {
    struct Case {
        const char* what;
        uint8_t multiColors, multiColorsDefault;
        uint8_t after;
        const char* label;
    } cases[] = {
        {"after a draft with colour sequences", 1, 0, 0, " Multi colors    OFF "},
        {"after a draft without them", 0, 1, 1, " Multi colors    ON  "},
        {"both off", 0, 0, 1, " Multi colors    ON  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        draftState.draft.multiColors = c.multiColors;
        settingsState.multiColorsDefault = c.multiColorsDefault;
        runSettings("key 'm'\n" + snapLine("toggled") + "key Esc\n");
        EXPECT_EQ(draftState.draft.multiColors, c.after);
        EXPECT_EQ(settingsState.multiColorsDefault, c.after);
        EXPECT_STREQ(SettingsMenu.items[1].label, c.label);
        // The item stays current in its new label; the box ends at column 74.
        PaletteImage shown = snapshot("toggled");
        EXPECT_TRUE(cellsShow(&shown, 3, SETTINGS_LEFT, std::string(c.label).substr(0, 20).c_str(), "4"));
    }
}

TEST_F(SettingsMenuTest, DrawFromShowsTheSideAndLeavesThePictureAsItIs) {
    struct Case {
        uint8_t before, after;
        const char* label;
    } cases[] = {
        {255, 0, " Draw from      Left"},
        {0, 1, " Draw from     Right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        viewState.drawFromRight = c.before;
        paintPattern();
        runSettings("key 'd'\n" + snapLine("toggled") + "key Esc\n");
        EXPECT_EQ(viewState.drawFromRight, c.after);
        EXPECT_STREQ(SettingsMenu.items[2].label, c.label);
        PaletteImage shown = snapshot("toggled");
        EXPECT_TRUE(cellsShow(&shown, 4, SETTINGS_LEFT, c.label, "4"));
        // Nothing is drawn outside the menu while it is open, and once it
        // closes the cloth is as it was until it is drawn again.
        EXPECT_TRUE(patternOutside(shown, 8 * SETTINGS_LEFT - 9, 12, 8 * 74, 16 * 6));
        EXPECT_TRUE(patternIn(0, 32, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1));
    }
}

TEST_F(SettingsMenuTest, MarkOutlinesSurroundTheMarkCellOfRowsOneToFour) {
    // A box whose first cell is (10, 5): the marks stand in column 22, on
    // screen rows 10 to 13.
    for (uint8_t hp : {1, 0}) {
        SCOPED_TRACE(hp);
        resetSurface();
        ASSERT_TRUE(setGraphicsMode());
        printerSettings.hpCompatible = hp;
        drawMarkBoxes(10, 5);
        const PaletteImage shown = liveScreen();
        int drawn = 0;
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x) drawn += shown.at(x, y) != 0;
        EXPECT_EQ(drawn, 4 * 2 * (13 + 12 - 2));
        for (int row = 1; row <= 4; ++row) {
            const int cellTop = 16 * (10 + row - 2);
            EXPECT_TRUE(outlined(shown, 8 * 21 - 3, cellTop + 3, 8 * 21 + 9, cellTop + 14, row == 1 || hp ? 3 : 1))
                << row;
        }
    }
}

}  // namespace
