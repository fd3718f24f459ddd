#include "ui/menu.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "print/settings_menu.h"
#include "render/zoom.h"
#include "ui/input.h"
#include "ui/screen_images.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

int barItem;
int menuItem;
MenuItem* currentMenu;

namespace {

constexpr int NO_ITEM = -1;
// Where the Files menu's Save and Print stand in the full table; the short
// table shows them dimmed at the same rows.
constexpr int FILES_SAVE_ITEM = 2;
constexpr int FILES_PRINT_ITEM = 3;

bool isPrinterMenu(const MenuItem* table) { return table == PrinterMenuFull || table == PrinterMenuShort; }

// What a table shows once, after its box has been drawn.
void drawExtras(const MenuItem* table) {
    if (table == DisplayMenu) {
        showZoomPanel();
    } else if (table == FilesMenuShort) {
        setTextColour(COLOUR_DIMMED);
        printAt(FilesMenu[FILES_SAVE_ITEM].label, FilesMenu[FILES_SAVE_ITEM].row, 1);
        printAt(FilesMenu[FILES_PRINT_ITEM].label, FilesMenu[FILES_PRINT_ITEM].row, 1);
    } else if (isPrinterMenu(table)) {
        drawPlainPrinterItems();
    }
}

}  // namespace

void resetMenuState() {
    barItem = 0;
    menuItem = 0;
    currentMenu = nullptr;
}

int menuItemCount(const MenuItem* table) {
    int n = 0;
    while (n < MAX_MENU_ITEMS && table[n].label != nullptr) ++n;
    return n;
}

void drawMenuItem(const char* label, int row, int column, int colour) {
    if (label[0] != ' ') ++column;
    setTextColour(colour);
    printAt(label, row, column);
    if (colour != COLOUR_BORDER || label[0] == '\0') return;
    // The normal look marks the hot key, and the "x" of a setting that is on.
    setTextColour(COLOUR_TEXT);
    const char hotKey[2] = {label[1], '\0'};
    printAt(hotKey, row, column + 1);
    constexpr size_t MARK = 17;
    if (std::strlen(label) > MARK && label[MARK] == 'x') printAt("x", row, column + static_cast<int>(MARK));
}

void dimMenuBar(int chosen) {
    for (int i = 0; i < MAIN_BAR_ENTRIES; ++i) {
        const MenuItem& entry = MainBar[i];
        drawMenuItem(entry.label, entry.row, entry.column, i == chosen ? COLOUR_TEXT : COLOUR_DIMMED);
    }
}

void dimMenu(int chosen) {
    const int n = menuItemCount(currentMenu);
    for (int i = 0; i < n; ++i) {
        const MenuItem& item = currentMenu[i];
        drawMenuItem(item.label, item.row, item.column, i == chosen ? COLOUR_TEXT : COLOUR_DIMMED);
    }
    setTextColour(COLOUR_TEXT);
}

int runMenu(int top, int left, int bottom, int right, MenuItem* table) {
    const int n = menuItemCount(table);
    if (n == 0) return 0;
    char hotKeys[MAX_MENU_ITEMS];
    for (int i = 0; i < n; ++i) hotKeys[i] = static_cast<char>(lowerCaseKey(static_cast<unsigned char>(table[i].label[1])));
    if (menuItem < 0 || menuItem >= n) menuItem = 0;

    int result = 1;
    bool drawBox = true;
    while (result == 1) {
        if (drawBox) openBox(top, left, std::min(top + table[n - 1].row + 1, bottom), right);
        int unavailable = NO_ITEM;
        if (table == DisplayMenu) {
            unavailable = unavailableDisplayItem();
            if (menuItem == unavailable) menuItem = (menuItem + n - 1) % n;
        }
        for (int i = 0; i < n; ++i) {
            int colour = i == unavailable ? COLOUR_DIMMED : i == menuItem ? COLOUR_TEXT : COLOUR_BORDER;
            drawMenuItem(table[i].label, table[i].row, table[i].column, colour);
        }
        if (drawBox) {
            drawExtras(table);
            drawBox = false;
        }
        if (isPrinterMenu(table)) drawMarkBoxes(top, left);

        flushKeys();
        const int key = getMenuKey(top, left, n, table);
        const char* hit = key > 0 && key < 256 ? static_cast<const char*>(std::memchr(hotKeys, key, n)) : nullptr;
        switch (key) {
            case KEY_BACKSPACE:
            case KEY_UP:
            case KEY_LEFT:
                menuItem = (menuItem + n - 1) % n;
                break;
            case KEY_SPACE:
            case KEY_RIGHT:
            case KEY_DOWN:
                // The highlight steps over an item that cannot be chosen now.
                menuItem = (menuItem + 1) % n;
                if (menuItem == unavailable) menuItem = (menuItem + 1) % n;
                break;
            case KEY_ENTER:
                result = table[menuItem].action(menuItem, top, left, bottom, right);
                drawBox = true;
                break;
            case KEY_ESC:
                result = closeMenu(menuItem, top, left, bottom, right);
                break;
            default:
                if (hit != nullptr) {
                    // A hot key runs its item even when the highlight skips it.
                    menuItem = static_cast<int>(hit - hotKeys);
                    result = table[menuItem].action(menuItem, top, left, bottom, right);
                    drawBox = true;
                } else {
                    platform::current().bell();
                }
                break;
        }
    }
    if (result == 0) menuItem = 0;
    return result;
}

int closeMenu(int, int top, int left, int, int) {
    if (currentMenu == FilesMenu || currentMenu == FilesMenuShort || currentMenu == DisplayMenu) {
        restoreLongImage(top, left);
    }
    return 0;
}

MenuColumns fitColumns(int left, int span) {
    constexpr int LAST_COLUMN = 79;
    if (left + span > LAST_COLUMN) return {LAST_COLUMN - span, LAST_COLUMN};
    return {left, left + span};
}

MenuColumns pullDownColumns(int entry, int span) { return fitColumns(MainBar[entry].column, span); }
