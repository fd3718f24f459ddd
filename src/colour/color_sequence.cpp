#include "colour/color_sequence.h"

#include <algorithm>
#include <cstdio>

#include "colour/color_list.h"
#include "platform/memory.h"
#include "render/yarn_menu.h"
#include "ui/menu.h"
#include "ui/screen_images.h"
#include "ui/surface.h"
#include "ui/text_cells.h"
#include "ui/text_entry.h"

const KeyArea SequenceKeys[SEQUENCE_KEY_COUNT] = {
    {'1', 15, 12, 10}, {'2', 15, 14, 10}, {'3', 15, 16, 10}, {'4', 15, 18, 10},    {'5', 15, 20, 10},
    {'6', 15, 22, 10}, {'7', 15, 24, 10}, {'8', 15, 26, 10}, {KEY_ENTER, 5, 6, 15}, {KEY_ESC, 3, 7, 15},
};

const KeyArea ConfirmKeys[CONFIRM_KEY_COUNT] = {{'y', 2, 3, 3}, {'n', 6, 3, 3}};

namespace {

// Where the dialog stands below the Colors menu's box.
constexpr int DIALOG_DEPTH = 8;   // rows it reaches below the menu's bottom
constexpr int PROMPT_TOP = 2;     // rows below the menu's top
constexpr int PROMPT_BOTTOM = 7;
constexpr int ENTRY_TOP = 8;
constexpr int ENTRY_WIDTH = 10;   // columns after the left one: 11 in all
constexpr int KEY_AREAS_RAISE = 2;  // the key areas count from this far above the menu
// The entry area's columns.
constexpr int NUMBER_COLUMN = 3;
constexpr int COLON_COLUMN = 6;
constexpr int COLOUR_COLUMN = 8;
// The question's area above the entry area.
constexpr int QUESTION_ROWS = 5;
constexpr int QUESTION_EXTRA_WIDTH = 11;
constexpr int QUESTION_COLUMN = 3;
// Every 18th entry of a listing waits, so a long list can be read.
constexpr int LISTING_PAGE = 18;
constexpr char FULL_BLOCK = '\xDB';

uint8_t* draftSequence(int which) {
    return which == YARN_WARP ? draftState.draft.warpColors.data() : draftState.draft.weftColors.data();
}

// An entry's number and colon at row `row` of the entry area; the rows below
// the area's last one are written on that row.
void writeEntryNumber(int row, const char* colon) {
    char number[8];
    std::snprintf(number, sizeof number, "%d", row);
    printAt(number, row, NUMBER_COLUMN);
    printAt(colon, row, COLON_COLUMN);
}

// The colour number an entry shows, and after a space two cells of its
// colour.
void writeEntryColour(int row, int index) {
    char number[8];
    std::snprintf(number, sizeof number, "%d", index - (FIRST_YARN_COLOUR - 1));
    printAt(number, row, COLOUR_COLUMN);
    outText(" ");
    setTextColour(index);
    const char swatch[] = {FULL_BLOCK, FULL_BLOCK, '\0'};
    outText(swatch);
    setTextColour(COLOUR_TEXT);
}

void writePrompts(int which) {
    printAt("PRESS ENTER WHEN DONE", 2, 2);
    printAt(" <esc> to cancel  ", 3, 2);
    printAt(which == YARN_WARP ? "WARP: COLOR" : "WEFT: COLOR", 5, 2);
    printAt("      NUMBER", 6, 2);
}

platform::Block allocateWorkingList(int which) {
    platform::Block working = platform::Block::allocateZeroed(WORKING_LIST_CELLS);
    if (!working) {
        showMessage(which == YARN_WARP ? "Not enough memory for warp colors" : "Not enough memory for weft colors");
    }
    return working;
}

}  // namespace

int reviewColorSequence(int which, uint8_t* working, int top, int left, int bottom, int right) {
    uint8_t* sequence = draftSequence(which);
    if (sequence[0] == 0 && working[0] == 0) return 1;
    clearBox(top, left, bottom, right);
    if (working[0] == 0) {
        // A stored warp sequence may hold one entry more than the list can;
        // the last one is left out rather than written past the list.
        const int count = std::min<int>(sequence[0], MAX_COLOUR_ENTRIES);
        std::copy_n(sequence + 1, count, working + 1);
        working[0] = static_cast<uint8_t>(count);
    }

    for (int j = 1; j <= working[0]; ++j) {
        if (j % LISTING_PAGE == 0) {
            pauseTick();
            pauseTick();
        }
        writeEntryNumber(j, ":");
        writeEntryColour(j, working[j]);
    }

    clearBox(top - QUESTION_ROWS, left, top - 1, right + QUESTION_EXTRA_WIDTH);
    printAt("IS THAT             ", 1, QUESTION_COLUMN);
    printAt("CORRECT?            ", 2, QUESTION_COLUMN);
    printAt("(Y)/N               ", 3, QUESTION_COLUMN);
    // A key pressed while a long list was pausing must not answer for the
    // user, least of all as the default yes.
    flushKeys();
    const int key = getKey(top - QUESTION_ROWS, left, CONFIRM_KEY_COUNT, ConfirmKeys);
    if (key == 'n' || key == 'N') {
        std::fill_n(working, WORKING_LIST_CELLS, 0);
        clearBox(top, left, bottom, right);
        return 1;
    }
    // Yes is the default: the whole list goes over, so the cells behind a
    // shorter new sequence are zero.
    std::copy_n(working, WORKING_LIST_CELLS, sequence);
    clearBox(top, left, bottom, right);
    return 0;
}

int editColorSequence(int which, int item, int top, int left, int bottom, int right) {
    platform::Block working;
    if (which == YARN_WARP && !(working = allocateWorkingList(which))) return 1;
    dimMenu(item);
    openBox(top + PROMPT_TOP, left, bottom + DIALOG_DEPTH, right);
    // The weft's message stands in the box just opened, until the menu is
    // drawn over it.
    if (which != YARN_WARP && !(working = allocateWorkingList(which))) return 1;
    drawColorList(top, left);
    setTextColour(COLOUR_TEXT);

    const int entryTop = top + ENTRY_TOP;
    const int entryBottom = bottom + DIALOG_DEPTH;
    const int entryRight = left + ENTRY_WIDTH;
    bool goOn = true;
    while (goOn) {
        int i = 1;
        clearBox(entryTop, left, entryBottom, entryRight);
        bool entering = reviewColorSequence(which, working.data(), entryTop, left, entryBottom, entryRight) == 1;
        goOn = entering;
        clearBox(top + PROMPT_TOP, left, top + PROMPT_BOTTOM, right);
        writePrompts(which);
        clearBox(entryTop, left, entryBottom, entryRight);
        const TextEntry typing;
        while (entering && i < WORKING_LIST_CELLS) {
            writeEntryNumber(i, ": _");
            flushKeys();
            const int key = getKey(top - KEY_AREAS_RAISE, left, SEQUENCE_KEY_COUNT, SequenceKeys);
            if (key >= '1' && key <= '8') {
                const int index = FIRST_YARN_COLOUR + (key - '1');
                writeEntryColour(i, index);
                working[i] = static_cast<uint8_t>(index);
                working[0] = static_cast<uint8_t>(i);
                ++i;
            } else if (key == KEY_ENTER) {
                entering = false;
            } else if (key == KEY_ESC) {
                entering = false;
                goOn = false;
            } else {
                ringBell();
            }
        }
    }

    restoreLongImage(top, left);
    parkPointer(2);
    return 1;
}
