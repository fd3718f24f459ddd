// The draft editor's program-wide record: the working copies of threading,
// tie-up and treadling, the numbers of harnesses and pedals on show, the
// cursor, the scroll offsets, the focus and the screen geometry, with the
// fixed table of the panel's buttons.
#pragma once

#include <cstdint>

#include "draft/draft.h"
#include "platform/memory.h"

constexpr int16_t GRID_TIEUP = 0;
constexpr int16_t GRID_TREADLING = 1;
constexpr int16_t GRID_THREADING = 2;

// The cell under the cursor. In the tie-up and the treadling `column` is the
// pedal (from the left); in the threading it is the visible column, counted
// from the right so that column 1 is the end next to the tie-up. In the
// tie-up and the threading `row` is the harness (from the bottom); in the
// treadling it is the visible row, counted from the top.
struct EditorCursor {
    int16_t grid;
    int16_t column;
    int16_t row;
    bool operator==(const EditorCursor&) const = default;
};

// Where everything lies on the screen for the numbers of harnesses and pedals
// on show, in pixels. The origin (originX, originY) is the lower-left corner
// of the tie-up.
struct EditorLayout {
    int16_t lineGroup;        // every lineGroup-th grid line is thick
    int16_t cellSize;         // side of one square cell
    int16_t originY;          // bottom edge of tie-up and threading
    int16_t originX;          // left edge of tie-up and treadling
    int16_t gridTop;          // top edge of tie-up and threading
    int16_t gridRight;        // right edge of tie-up and treadling
    int16_t threadingRight;   // one empty cell left of the tie-up
    int16_t threadingLeft;
    int16_t visibleEnds;      // threading columns
    int16_t treadlingTop;     // one empty cell below the tie-up
    int16_t treadlingBottom;  // one cell-high strip fits below it
    int16_t visiblePicks;     // treadling rows
    bool operator==(const EditorLayout&) const = default;
};

// The focus on one of the panel buttons 0..7, or on the grids.
constexpr int16_t FOCUS_GRID = 8;

// Cells of the working copies: the threading holds ends 0..255 in one block
// with one cell to spare, the treadling picks 0..255 as one block of pedals
// 0..16 per pick.
constexpr int WORK_ENDS = 256;
constexpr int THREADING_WORK_CELLS = WORK_ENDS + 1;
constexpr int WORK_PICKS = 256;
constexpr int TREADLING_ROW_CELLS = PEDALS + 1;
// The last end and pick a scrolled grid can show; they are edited but never
// written back into the draft.
constexpr int LAST_WORK_LINE = 255;

struct EditorState {
    TieUp tieUpWork;                         // [harness][pedal], 0 or 1
    platform::Block threadingWork;           // ends 0..255; empty while closed
    platform::Block treadlingWork[WORK_PICKS];  // one row per pick; empty while closed
    int16_t shedCount;                       // harnesses on show, 2..16
    int16_t pedalCount;                      // pedals on show, 2..16
    EditorCursor cursor;
    int16_t threadingScroll;                 // ends scrolled past
    int16_t treadlingScroll;                 // picks scrolled past
    EditorCursor shownCursor;                // whose cursor frame is on the screen
    int16_t focus;                           // button 0..7 or FOCUS_GRID
    EditorLayout layout;
    int16_t clickArmed;                      // the left button was seen down
};

extern EditorState editor;

// Everything back to its value at program start: no working copies, the
// shown cursor on the tie-up's lower-left cell, no click armed. Working
// copies still held are given back first.
void resetEditorState();

// Allocates the working copies, every cell 0: the treadling's rows first,
// then the threading. On failure the message of the copy that could not be
// had is shown, whatever was had is given back, and the answer is false.
[[nodiscard]] bool allocateWorkingCopies();
// Gives the working copies back; they are empty afterwards.
void releaseWorkingCopies();

// One button of the panel: its rectangle as offsets from the layout's origin
// (x to the right, y downward) and what it does, 1 keeping the editor open.
struct EditorButton {
    int16_t left, top, right, bottom;
    int (*action)();
};

constexpr int EDITOR_BUTTON_ENTRIES = 10;  // the last two are empty
constexpr int EDITOR_BUTTONS_IN_USE = 8;
constexpr int BUTTON_OK = 0;
constexpr int BUTTON_CANCEL = 1;
constexpr int BUTTON_ADD_PEDAL = 2;
constexpr int BUTTON_REMOVE_PEDAL = 3;
constexpr int BUTTON_CLEAR_TREADLING = 4;
constexpr int BUTTON_ADD_SHED = 5;
constexpr int BUTTON_REMOVE_SHED = 6;
constexpr int BUTTON_CLEAR_THREADING = 7;

extern const EditorButton EditorButtons[EDITOR_BUTTON_ENTRIES];

// Key codes the editor's reader gives besides the keys themselves.
constexpr int CELL_CLICKED = -256;
constexpr int BUTTON_CLICKED = -128;  // + the button's number
