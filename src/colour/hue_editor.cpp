#include "colour/hue_editor.h"

#include "colour/level_bars.h"
#include "colour/palette.h"
#include "colour/swatch_list.h"
#include "draft/draft.h"
#include "render/yarn_menu.h"
#include "render/yarn_previews.h"
#include "ui/menu.h"
#include "ui/screen_images.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

const KeyArea HueKeys[HUE_KEY_COUNT] = {
    {'r', 6, 4, 4}, {'R', 22, 4, 4}, {'g', 6, 5, 4}, {'G', 22, 5, 4},
    {'b', 6, 6, 4}, {'B', 22, 6, 4}, {KEY_ENTER, 5, 8, 15}, {KEY_ESC, 5, 9, 15},
};

const KeyArea PaletteHueKeys[PALETTE_HUE_KEY_COUNT] = {
    {'r', 6, 4, 4},  {'R', 22, 4, 4},  {'g', 6, 5, 4},  {'G', 22, 5, 4},  {'b', 6, 6, 4},
    {'B', 22, 6, 4}, {KEY_ENTER, 5, 7, 15}, {'+', 0, 9, 6}, {'-', 6, 9, 3},
    {'1', 0, 12, 23}, {'2', 0, 14, 23}, {'3', 0, 16, 23}, {'4', 0, 18, 23},
    {'5', 0, 20, 23}, {'6', 0, 22, 23}, {'7', 0, 24, 23}, {'8', 0, 26, 23},
};

namespace {

// The editors' texts and where they stand in the dialog's window.
constexpr int LEVEL_LINES_COLUMN = 1;
constexpr int SINGLE_EDITOR_TEXT = COLOUR_TEXT;
constexpr int PALETTE_EDITOR_TEXT = COLOUR_BORDER;
// The eight-colour editor reaches this far below the Colors menu's box, to
// hold the swatch list.
constexpr int PALETTE_EDITOR_DEPTH = 8;

void writeLevelLines() {
    printAt("DECREASE - - - INCREASE", 2, 2);
    printAt("  RED: r               R", 4, LEVEL_LINES_COLUMN);
    printAt("GREEN: g               G", 5, LEVEL_LINES_COLUMN);
    printAt(" BLUE: b               B", 6, LEVEL_LINES_COLUMN);
}

void drawEntryBars(int top, int left, int entry) {
    const PaletteEntry& colour = draftState.draft.palette[entry];
    drawLevelBars(top, left, colour.red, colour.green, colour.blue);
}

// The colour index after `selected` for a selection key, wrapping within
// 8..15, or 0 when the key selects nothing.
int selectionAfter(int key, int selected) {
    switch (key) {
        case '+':
        case KEY_TAB:  // the prompt offers Tab, so the key does what "TAB +" does
        case KEY_RIGHT:
        case KEY_DOWN:
            return selected == LAST_YARN_COLOUR ? FIRST_YARN_COLOUR : selected + 1;
        case '-':
        case KEY_UP:
        case KEY_LEFT:
            return selected == FIRST_YARN_COLOUR ? LAST_YARN_COLOUR : selected - 1;
        default:
            if (key >= '1' && key <= '8') return FIRST_YARN_COLOUR + (key - '1');
            return 0;
    }
}

}  // namespace

int stepLevel(int key, int entry) {
    if (entry < 0 || entry >= PALETTE_ENTRIES) return 0;
    PaletteEntry& colour = draftState.draft.palette[entry];
    uint8_t* level;
    switch (lowerCaseKey(key)) {
        case 'r': level = &colour.red; break;
        case 'g': level = &colour.green; break;
        case 'b': level = &colour.blue; break;
        default: return 0;
    }
    const bool raise = key >= 'A' && key <= 'Z';
    if (raise) {
        if (*level >= MAX_LEVEL) {
            *level = MAX_LEVEL;
            ringBell();
        } else {
            ++*level;
        }
    } else if (*level <= MIN_LEVEL) {
        ringBell();
    } else {
        --*level;
    }
    return 1;
}

int editSingleHue(int which, int item, int top, int left, int bottom, int right) {
    const int entry = which == YARN_WARP ? WARP_HUE_ENTRY : WEFT_HUE_ENTRY;
    const PaletteEntry found = draftState.draft.palette[entry];

    dimMenu(item);
    openBox(top + 1, left, bottom, right);
    setTextColour(SINGLE_EDITOR_TEXT);
    writeLevelLines();
    printAt(" <enter> when done ", 8, 4);
    printAt(" <esc>  to cancel", 9, 4);
    if (which == YARN_WARP) drawWarpPreview(draftState.draft, left, bottom);
    else drawWeftPreview(draftState.draft, left, bottom);

    for (;;) {
        drawEntryBars(top, left, entry);
        showPaletteEntry(entry);
        // Keys typed while the bars were drawn are dropped, so a held key
        // steps at the pace of the drawing.
        flushKeys();
        const int key = getRepeatKey(top + 1, left, HUE_KEY_COUNT, HueKeys);
        if (key == KEY_ENTER) break;
        if (key == KEY_ESC) {
            draftState.draft.palette[entry] = found;
            showPaletteEntry(entry);
            break;
        }
        if (stepLevel(key, entry) == 0) ringBell();
    }

    clearPressLatch();
    restoreLongImage(top, left);
    parkPointer(2);
    return 1;
}

int editPaletteHues(int item, int top, int left, int bottom, int right) {
    dimMenu(item);
    openBox(top + 1, left, bottom + PALETTE_EDITOR_DEPTH, right);
    setTextColour(PALETTE_EDITOR_TEXT);
    writeLevelLines();
    printAt(" <enter> when done ", 7, 4);
    printAt("TAB +/- cursor or number", 9, 1);
    printAt("to edit new color", 10, 6);
    int selected = FIRST_YARN_COLOUR;
    drawSwatchList(top, left, selected);

    for (;;) {
        drawEntryBars(top, left, selected - FIRST_YARN_COLOUR);
        drawSwatchList(top, left, selected);
        flushKeys();
        const int key = getRepeatKey(top + 1, left, PALETTE_HUE_KEY_COUNT, PaletteHueKeys);
        if (key == KEY_ENTER || key == KEY_ESC) {
            // There is no cancel: every level stays as it now stands.
            restoreLongImage(top, left);
            break;
        }
        const int next = selectionAfter(key, selected);
        if (next != 0) {
            selected = next;
        } else if (stepLevel(key, selected - FIRST_YARN_COLOUR) != 0) {
            // The new level shows on screen before the next key is read.
            showPaletteEntry(selected - FIRST_YARN_COLOUR);
        } else {
            ringBell();
        }
    }

    clearPressLatch();
    parkPointer(2);
    return 1;
}
