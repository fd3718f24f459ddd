#include "render/yarn_menu.h"

#include <cstdio>

#include "draft/draft.h"
#include "render/calibration.h"
#include "render/yarn_previews.h"
#include "ui/menu.h"
#include "ui/screen_images.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

const KeyArea YarnKeys[YARN_KEY_COUNT] = {
    {'i', 1, 2, 19},
    {'d', 1, 3, 19},
    {'w', 1, 5, 19},
    {'n', 1, 6, 19},
    {KEY_ENTER, 2, 8, 11},
    {KEY_ESC, 2, 9, 11},
};

namespace {

constexpr int MENU_TOP = 2;
constexpr int MENU_BOTTOM = 3;
constexpr int SAVED_BOTTOM = 21;  // the dialogs open below the menu bar row
constexpr int MENU_SPAN = 23;
constexpr int DIALOG_DEPTH = 17;  // the dialog's last row lies this far below the menu's
constexpr int PITCH_ROW = 1;
constexpr int PITCH_COLUMN = 8;
// The widest ends-per-inch text, "119 epi"; a shorter one is padded to it so
// that no character of a longer one before it stays behind.
constexpr int PITCH_FIELD = 7;

// Shows the sett of the current pitch in the dialog's first row.
void showEndsPerInch(int pitch) {
    char text[ENDS_PER_INCH_TEXT_SIZE];
    formatEndsPerInch(text, screenCalibration.pixelsPerInch, pitch);
    char field[ENDS_PER_INCH_TEXT_SIZE + PITCH_FIELD];
    std::snprintf(field, sizeof field, "%-*s", PITCH_FIELD, text);
    printAt(field, PITCH_ROW, PITCH_COLUMN);
}

// One step of the dialog on gap g and width w. Returns 0 for a key the
// dialog does not know, else 1.
int stepYarn(int key, int16_t& g, int16_t& w) {
    switch (key) {
        case 'i':
            if (g >= MAX_YARN_SIZE) ringBell();
            else ++g;
            return 1;
        case 'd':
            if (g <= MIN_YARN_GAP) ringBell();
            else --g;
            return 1;
        case 'w':
            // The width grows at the gap's expense; with no gap left it still
            // grows, and the pitch with it.
            if (w >= MAX_YARN_SIZE) {
                ringBell();
                return 1;
            }
            ++w;
            if (g <= MIN_YARN_GAP) ringBell();
            else --g;
            return 1;
        case 'n':
            // The gap takes what the width gives up; a gap already at its
            // ceiling stays there, and the pitch shrinks by one.
            if (w <= MIN_YARN_WIDTH) {
                ringBell();
                return 1;
            }
            --w;
            if (g >= MAX_YARN_SIZE) ringBell();
            else ++g;
            return 1;
        default:
            return 0;
    }
}

}  // namespace

int yarnsPerInch(int pixelsPerInch, int pitch) {
    if (pitch < 1) pitch = 1;
    return (pixelsPerInch + pitch / 2) / pitch;
}

void formatEndsPerInch(char (&text)[ENDS_PER_INCH_TEXT_SIZE], int pixelsPerInch, int pitch) {
    const int figure = yarnsPerInch(pixelsPerInch, pitch);
    std::snprintf(text, sizeof text, "%s%d epi", figure < 10 ? " " : "", figure);
}

int openYarnMenu(int entry, Menu& menu) {
    const MenuColumns columns = pullDownColumns(entry, MENU_SPAN);
    dimMenuBar(entry);
    saveLongImage(MENU_TOP, columns.left, SAVED_BOTTOM, columns.right);
    clearBox(MENU_TOP, columns.left, MENU_BOTTOM, columns.right);
    currentMenu = &menu;
    while (runMenu(MENU_TOP, columns.left, MENU_BOTTOM, columns.right, menu) != 0) {
    }
    restoreLongImage(MENU_TOP, columns.left);
    return 1;
}

int editYarnGeometry(int which, int item, int top, int left, int bottom, int right) {
    YarnGeometry& yarn = draftState.draft.yarn;
    int16_t& g = which == YARN_WARP ? yarn.warpGap : yarn.weftGap;
    int16_t& w = which == YARN_WARP ? yarn.warpWidth : yarn.weftWidth;
    using Preview = void (*)(const Draft&, int, int);
    const Preview drawPreview = which == YARN_WARP ? drawWarpPreview : drawWeftPreview;
    const int16_t oldGap = g;
    const int16_t oldWidth = w;

    dimMenu(item);
    const int b = bottom + DIALOG_DEPTH;
    openBox(top + 1, left, b, right);
    printAt("I: increase spacing", 2, 2);
    printAt("D: decrease spacing", 3, 2);
    printAt("W: wider yarn", 5, 2);
    printAt("N: narrower yarn", 6, 2);
    printAt(" <enter> when done ", 8, 4);
    printAt(" <esc>  to cancel", 9, 4);

    for (;;) {
        drawPreview(draftState.draft, left, b);
        showEndsPerInch(g + w);
        flushKeys();
        const int key = lowerCaseKey(getRepeatKey(top + 1, left, YARN_KEY_COUNT, YarnKeys));
        if (key == KEY_ENTER) break;
        if (key == KEY_ESC) {
            g = oldGap;
            w = oldWidth;
            break;
        }
        if (stepYarn(key, g, w) == 0) ringBell();
    }

    clearPressLatch();
    restoreLongImage(top, left);
    parkPointer(2);
    return 1;
}

int editWarpGeometry(int item, int top, int left, int bottom, int right) {
    return editYarnGeometry(YARN_WARP, item, top, left, bottom, right);
}

int editWeftGeometry(int item, int top, int left, int bottom, int right) {
    return editYarnGeometry(YARN_WEFT, item, top, left, bottom, right);
}
