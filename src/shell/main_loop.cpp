#include "shell/main_loop.h"

#include <cstdio>
#include <cstring>

#include "draft/draft.h"
#include "render/view_state.h"
#include "render/zoom.h"
#include "shell/menu_tables.h"
#include "shell/shutdown.h"
#include "shell/window_title.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen_images.h"
#include "ui/text_cells.h"
#include "ui/surface.h"

namespace {

// The exit question's answers, over "Y" and "(N" of its sixth line.
const KeyArea ExitKeys[] = {
    {'y', 4, 6, 3},
    {'n', 8, 6, 3},
};

constexpr const char* EXIT_QUESTION[] = {
    "               ", " ARE YOU SURE  ", " YOU WANT TO   ", " EXIT?         ",
    "               ", "    Y/(N)      ", "               ",
};

constexpr int EXIT_BOX_WIDTH = 15;
constexpr int EXIT_BOX_HEIGHT = 8;

// The bar itself is the whole screen's row 1: its action's box is that row.
int runBarEntry(int entry) { return MainBar[entry].action(entry, 1, 1, 1, TEXT_COLUMNS); }

int nextEntry(int entry) { return (entry + 1) % MAIN_BAR_ENTRIES; }

}  // namespace

void drawTitleBar() {
    clearTitleBar();
    setTextColour(COLOUR_BORDER);
    printAt("[", 2, 37);
    outText(draftState.fileName[0] != '\0' ? draftState.fileName : "untitled");
    outText("]");
    if (viewState.shownZoom != 0) {
        // The percentage of the current level, as the Display menu shows it.
        printAt(zoomPercentText(viewState.zoom).text, 2, 72);
    }
    if (viewState.shownBack != 0) printAt("back of weaving", 2, 55);
    for (int i = 0; i < MAIN_BAR_ENTRIES; ++i) {
        const MenuItem& entry = MainBar[i];
        drawMenuItem(entry.label, entry.row, entry.column, i == barItem ? COLOUR_TEXT : COLOUR_BORDER);
    }
}

int mainLoopPass() {
    drawTitleBar();
    updateWindowTitle();
    parkPointer(1);
    flushKeys();
    // A request to close the window is answered here, at the bar, with the
    // exit question; inside a menu or dialog it waits until the program is
    // back here.
    const int key = getMenuKeyOrClose(1, 1, MAIN_BAR_ENTRIES, MainBar);
    int result = 1;
    switch (key) {
        case KEY_ENTER:
            result = runBarEntry(barItem);
            releaseLongImage();
            barItem = nextEntry(barItem);
            break;
        case KEY_SPACE:
        case KEY_RIGHT:
        case KEY_DOWN:
            barItem = nextEntry(barItem);
            break;
        case KEY_BACKSPACE:
        case KEY_UP:
        case KEY_LEFT:
            barItem = (barItem + MAIN_BAR_ENTRIES - 1) % MAIN_BAR_ENTRIES;
            break;
        case KEY_ESC:
        case KEY_CLOSE_REQUEST:
            result = confirmExit(2, 67, 1);
            releaseLongImage();
            barItem = nextEntry(barItem);
            break;
        default: {
            const int entry = itemWithHotKey(MainBar, MAIN_BAR_ENTRIES, key);
            if (entry == NO_MENU_ITEM) {
                ringBell();
                break;
            }
            barItem = entry;
            result = runBarEntry(barItem);
            releaseLongImage();
            barItem = nextEntry(barItem);
            break;
        }
    }
    return result;
}

int mainLoop() {
    int result = 1;
    while (result == 1) result = mainLoopPass();
    return result;
}

int confirmExit(int top, int left, int ownBox) {
    const MenuColumns columns = fitColumns(left, EXIT_BOX_WIDTH);
    left = columns.left;
    const int right = columns.right;
    if (ownBox) {
        saveLongImage(top, left, top + EXIT_BOX_HEIGHT, right);
        openBox(top, left, top + EXIT_BOX_HEIGHT, right);
    }
    setTextColour(COLOUR_MESSAGE);
    int row = 1;
    for (const char* line : EXIT_QUESTION) printAt(line, row++, 2);
    // Asking to close the window again while the question stands is the
    // user's answer: yes.
    const int key = lowerCaseKey(getKeyOrClose(top, left, 2, ExitKeys));
    if (key == 'y' || key == KEY_CLOSE_REQUEST) shutdown();
    restoreLongImage(top, left);
    return ownBox;
}

int exitItem(int, int top, int left, int, int) { return confirmExit(top, left, 0); }
