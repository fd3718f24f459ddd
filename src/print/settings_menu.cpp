#include "print/settings_menu.h"

#include <cstdint>
#include <cstring>

#include "draft/draft.h"
#include "print/printer_settings.h"
#include "render/view_state.h"
#include "ui/menu.h"
#include "ui/screen_images.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

// The Settings menu's box and the screen saved under it.
constexpr int MENU_TOP = 2;
constexpr int MENU_BOTTOM = 6;
constexpr int SAVED_BOTTOM = 9;
constexpr int MENU_SPAN = 19;

// The printer settings open two columns right of the Settings menu, one row
// lower, over the Settings menu's own items.
constexpr int PRINTER_SHIFT = 2;
constexpr int PRINTER_TOP = 3;
constexpr int PRINTER_BOTTOM = 7;
constexpr int PRINTER_SAVED_TOP = 1;

constexpr int MULTI_COLORS_ITEM = 1;
constexpr int DRAW_FROM_ITEM = 2;
constexpr int MULTI_COLORS_MARK = 18;  // "N " or "FF" at characters 18 and 19
constexpr int DRAW_FROM_MARK = 15;     // "Right" or " Left" at characters 15..19

// The full printer form's options, items 1 to 3, each with its mark at
// character 17, and the marks a plain printer gets in their place: no weave
// sample, no graphic tie-up, the numeric tie-up.
constexpr int FIRST_OPTION = 1;
constexpr int OPTION_COUNT = 3;
constexpr int OPTION_MARK = 17;
constexpr char PLAIN_PRINTER_MARKS[OPTION_COUNT] = {' ', ' ', 'x'};

// The mark outlines: rows 1 to 4 of the printer menu.
constexpr int MARKED_ROWS = 4;
constexpr int MARK_COLUMN_OFFSET = 17;

uint8_t flipped(uint8_t flag) { return flag == 0 ? 1 : 0; }

// A printer option on or off, its mark in the full menu's label to match;
// the menu stays open.
int flipPrinterOption(uint8_t& flag, Menu& full, Menu& plain) {
    flag = flipped(flag);
    updatePrinterMenu(full, plain);
    return 1;
}

// The option flags in the order of the full form's items 1 to 3.
uint8_t optionFlag(int option) {
    const uint8_t flags[OPTION_COUNT] = {printerSettings.weaveSampleOn, printerSettings.graphicTieUpOn, printerSettings.numericTieUpOn};
    return flags[option];
}

}  // namespace

int openSettingsMenu(int entry, Menu& settings) {
    const MenuColumns columns = pullDownColumns(entry, MENU_SPAN);
    saveLongImage(MENU_TOP, columns.left, SAVED_BOTTOM, columns.right);
    dimMenuBar(entry);
    updateSettingsLabels(settings);
    currentMenu = &settings;
    runMenu(MENU_TOP, columns.left, MENU_BOTTOM, columns.right, settings);
    restoreLongImage(MENU_TOP, columns.left);
    return 1;
}

void updateSettingsLabels(Menu& settings) {
    std::memcpy(settings.items[MULTI_COLORS_ITEM].label + MULTI_COLORS_MARK,
                draftState.draft.multiColors != 0 ? "N " : "FF", 2);
    std::memcpy(settings.items[DRAW_FROM_ITEM].label + DRAW_FROM_MARK, viewState.drawFromRight != 0 ? "Right" : " Left",
                5);
}

int openPrinterSettings(int item, int, int left, int, int, Menu& full, Menu& plain) {
    // The Settings menu stays visible behind the submenu, its item marked.
    dimMenu(item);
    Menu* const settings = currentMenu;
    const MenuColumns columns = fitColumns(left + PRINTER_SHIFT, MENU_SPAN);
    saveShortImage(PRINTER_SAVED_TOP, columns.left, PRINTER_BOTTOM, columns.right);
    // A changed hpCompatible has closed the form in use; the other form
    // opens in its place until the menu is left with oK or Esc.
    uint8_t before = 0;
    do {
        before = printerSettings.hpCompatible;
        Menu& inUse = updatePrinterMenu(full, plain);
        currentMenu = &inUse;
        runMenu(PRINTER_TOP, columns.left, PRINTER_BOTTOM, columns.right, inUse);
    } while (printerSettings.hpCompatible != before);
    currentMenu = settings;
    restoreShortImage(PRINTER_SAVED_TOP, columns.left);
    releaseShortImage();
    return 1;
}

int toggleMultiColors(int, int, int, int, int, Menu& settings, uint8_t& multiColorsDefault) {
    // The settings file keeps multiColorsDefault; the draft's own choice
    // follows it here, whatever the last draft read had set.
    const uint8_t value = flipped(draftState.draft.multiColors);
    draftState.draft.multiColors = value;
    multiColorsDefault = value;
    updateSettingsLabels(settings);
    return 1;
}

int toggleDrawFromRight(int, int, int, int, int, Menu& settings) {
    viewState.drawFromRight = flipped(viewState.drawFromRight);
    updateSettingsLabels(settings);
    return 1;
}

int toggleHpCompatible(int, int, int, int, int, Menu& full, Menu& plain) {
    printerSettings.hpCompatible = flipped(printerSettings.hpCompatible);
    updatePrinterMenu(full, plain);
    return 0;
}

int toggleWeaveSample(int, int, int, int, int, Menu& full, Menu& plain) {
    return flipPrinterOption(printerSettings.weaveSampleOn, full, plain);
}

int toggleGraphicTieUp(int, int, int, int, int, Menu& full, Menu& plain) {
    return flipPrinterOption(printerSettings.graphicTieUpOn, full, plain);
}

int toggleNumericTieUp(int, int, int, int, int, Menu& full, Menu& plain) {
    return flipPrinterOption(printerSettings.numericTieUpOn, full, plain);
}

Menu& updatePrinterMenu(Menu& full, Menu& plain) {
    for (int option = 0; option < OPTION_COUNT; ++option) {
        full.items[FIRST_OPTION + option].label[OPTION_MARK] = optionFlag(option) != 0 ? 'x' : ' ';
    }
    return printerSettings.hpCompatible != 0 ? full : plain;
}

void drawPlainPrinterItems(Menu& full) {
    if (printerSettings.hpCompatible != 0) return;
    setTextColour(COLOUR_DIMMED);
    for (int option = 0; option < OPTION_COUNT; ++option) {
        const MenuItem& shown = full.items[FIRST_OPTION + option];
        shown.label[OPTION_MARK] = PLAIN_PRINTER_MARKS[option];
        printAt(shown.label, shown.row, shown.column);
    }
}

void drawMarkBoxes(int top, int left) {
    // The mark is the label's character 17, and the items stand at column 1
    // of the box, so the mark's cell is screen column left + 17 on the item's
    // row. The outline runs from 3 pixels left of that cell to 2 pixels right
    // of it, and from 3 to 14 pixels below the cell's top.
    const int cellLeft = CELL_WIDTH * (left + MARK_COLUMN_OFFSET - 1);
    for (int row = 1; row <= MARKED_ROWS; ++row) {
        const int cellTop = CELL_HEIGHT * (top + row - 2);
        // The options a plain printer cannot choose are outlined dimmed.
        setColour(row == 1 || printerSettings.hpCompatible != 0 ? COLOUR_BORDER : COLOUR_DIMMED);
        drawRectangle(cellLeft - 3, cellTop + 3, cellLeft + CELL_WIDTH + 1, cellTop + 14);
    }
}
