/*
 * Draws pull-down menus and runs them on keys and label clicks. runMenu redraws the labels, reads
 * a key, then moves menuItem or calls an item's action, and goes round again while the result is
 * 1. The highlight lives in the program-wide menuItem, while closeMenu and dimMenu find their menu
 * through currentMenu, so the caller sets that before runMenu starts.
 */
#include "ui/menu.h"

#include <algorithm>
#include <cstring>

#include "platform/record_resets.h"
#include "ui/input.h"
#include "ui/screen_images.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

const MenuItem* menuBar;
int barItem;
int menuItem;
Menu* currentMenu;

namespace {

// What a menu shows once, after its box has been drawn.
void drawExtras(const Menu& menu) {
    if (menu.dimmedItems != nullptr) {
        for (const MenuItem* item = menu.dimmedItems; item->label != nullptr; ++item) {
            drawMenuItem(item->label, item->row, item->column, COLOUR_DIMMED);
        }
    }
    if (menu.drawOnce != nullptr) menu.drawOnce();
}

}  // namespace

void resetMenuState() {
    menuBar = nullptr;
    barItem = 0;
    menuItem = 0;
    currentMenu = nullptr;
}

int menuItemCount(const MenuItem* table) {
    // The count is tested before the label, so a table without an ending entry is read no further
    // than 25 items.
    int n = 0;
    while (n < MAX_MENU_ITEMS && table[n].label != nullptr) ++n;
    return n;
}

// The cast keeps a character above 127 from turning negative where char is signed. "wArp" gives
// 'a'.
int hotKeyOf(const char* label) { return lowerCaseKey(static_cast<unsigned char>(label[1])); }

int itemWithHotKey(const MenuItem* items, int count, int key) {
    for (int i = 0; i < count; ++i) {
        if (hotKeyOf(items[i].label) == key) return i;
    }
    return NO_MENU_ITEM;
}

void drawMenuItem(const char* label, int row, int column, int colour) {
    // "oK" at column 18 starts in column 19, the first cell a click can hit.
    if (label[0] != ' ') ++column;
    setTextColour(colour);
    printAt(label, row, column);
    if (colour != COLOUR_BORDER || label[0] == '\0') return;
    // The normal look marks the hot key, and the "x" of a setting that is on.
    setTextColour(COLOUR_TEXT);
    const char hotKey[2] = {label[1], '\0'};
    printAt(hotKey, row, column + 1);
    constexpr size_t MARK = 17;
    // The length is tested first because short labels such as "oK" end before character 17.
    if (std::strlen(label) > MARK && label[MARK] == 'x') printAt("x", row, column + static_cast<int>(MARK));
}

void dimMenuBar(int chosen) {
    const int n = menuItemCount(menuBar);
    for (int i = 0; i < n; ++i) {
        const MenuItem& entry = menuBar[i];
        drawMenuItem(entry.label, entry.row, entry.column, i == chosen ? COLOUR_TEXT : COLOUR_DIMMED);
    }
}

void dimMenu(int chosen) {
    const MenuItem* items = currentMenu->items;
    const int n = menuItemCount(items);
    for (int i = 0; i < n; ++i) {
        drawMenuItem(items[i].label, items[i].row, items[i].column, i == chosen ? COLOUR_TEXT : COLOUR_DIMMED);
    }
    setTextColour(COLOUR_TEXT);
}

int runMenu(int top, int left, int bottom, int right, Menu& menu) {
    MenuItem* const items = menu.items;
    const int n = menuItemCount(items);
    if (n == 0) return 0;
    // menuItem serves all pull-downs, so it may hold an index past the end of this table.
    if (menuItem < 0 || menuItem >= n) menuItem = 0;

    int result = 1;
    bool drawBox = true;
    while (result == 1) {
        if (drawBox) openBox(top, left, std::min(top + items[n - 1].row + 1, bottom), right);
        const int unavailable = menu.unavailableItem != nullptr ? menu.unavailableItem() : NO_MENU_ITEM;
        // Adding n keeps the sum from going negative: with 5 items, 0 becomes 4. This also
        // finishes an upward move that landed on the unavailable item.
        if (menuItem == unavailable) menuItem = (menuItem + n - 1) % n;
        for (int i = 0; i < n; ++i) {
            const int colour = i == unavailable ? COLOUR_DIMMED : i == menuItem ? COLOUR_TEXT : COLOUR_BORDER;
            drawMenuItem(items[i].label, items[i].row, items[i].column, colour);
        }
        if (drawBox) {
            drawExtras(menu);
            drawBox = false;
        }
        if (menu.drawEachPass != nullptr) menu.drawEachPass(top, left);

        flushKeys();
        // The key comes back in lower case, as the hot key search below needs.
        const int key = getMenuKey(top, left, n, items);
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
                // Without this second step the check at the top of the loop would move the
                // highlight back to where it came from.
                if (menuItem == unavailable) menuItem = (menuItem + 1) % n;
                break;
            case KEY_ENTER:
                result = items[menuItem].action(menuItem, top, left, bottom, right);
                // The action may have drawn over the box, so box and extras are drawn again if the
                // menu stays open.
                drawBox = true;
                break;
            case KEY_ESC:
                result = closeMenu(menuItem, top, left, bottom, right);
                break;
            default: {
                // A hot key runs its item even when the highlight skips it.
                const int hit = itemWithHotKey(items, n, key);
                if (hit != NO_MENU_ITEM) {
                    menuItem = hit;
                    result = items[menuItem].action(menuItem, top, left, bottom, right);
                    drawBox = true;
                } else {
                    ringBell();
                }
                break;
            }
        }
    }
    // Any other ending result leaves menuItem as it is for the caller.
    if (result == 0) menuItem = 0;
    return result;
}

int closeMenu(int, int top, int left, int, int) {
    if (currentMenu != nullptr && currentMenu->restoreOnClose) restoreLongImage(top, left);
    return 0;
}

MenuColumns fitColumns(int left, int span) {
    constexpr int LAST_COLUMN = 79;
    // With left 70 and span 12 the end would be 82, so the box becomes 67 to 79.
    if (left + span > LAST_COLUMN) return {LAST_COLUMN - span, LAST_COLUMN};
    return {left, left + span};
}

MenuColumns pullDownColumns(int entry, int span) { return fitColumns(menuBar[entry].column, span); }

namespace {
[[maybe_unused]] const bool registered =
    platform::registerRecordReset(platform::RecordLayer::UI, "menus", resetMenuState);
}  // namespace
