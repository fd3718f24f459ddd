// Cursor moves and scroll steps. A move past the visible edge of the
// threading or the treadling scrolls it instead, so the cursor reaches every
// end and pick up to 255.
#include "editor/editor_drawing.h"
#include "editor/editor_operations.h"
#include "ui/key_codes.h"

namespace {

// At the last visible row the cursor stays put and the treadling moves under it, so the pick still
// goes up by one. Once the scroll limit is reached too, nothing changes.
void nextPick() {
    if (editor.cursor.row < editor.layout.visiblePicks) {
        ++editor.cursor.row;
    } else {
        scrollTreadlingOn();
    }
}

// Threading columns count from right to left, so the next end lies to the left of the current one.
void nextEnd() {
    if (editor.cursor.column < editor.layout.visibleEnds) {
        ++editor.cursor.column;
    } else {
        scrollThreadingOn();
    }
}

void moveInTieUp(int key) {
    EditorCursor& c = editor.cursor;
    switch (key) {
        case KEY_UP:
            // With 8 harnesses and 8 pedals, Up from harness 8 of pedal 3 goes to harness 1 of
            // pedal 4. From the last pedal it goes to harness 1 of that same pedal.
            if (++c.row > editor.shedCount) {
                c.row = 1;
                if (c.column < editor.pedalCount) ++c.column;
            }
            break;
        case KEY_DOWN:
            if (--c.row < 1) c = {GRID_TREADLING, c.column, 1};
            break;
        case KEY_LEFT:
            // Column 1 of the threading is the one nearest the tie-up, and both grids share the
            // harness rows, so the row is kept.
            if (--c.column < 1) c = {GRID_THREADING, 1, c.row};
            break;
        case KEY_RIGHT:
            if (++c.column > editor.pedalCount) {
                c.column = 1;
                if (c.row < editor.shedCount) ++c.row;
            }
            break;
    }
}

void moveInThreading(int key) {
    EditorCursor& c = editor.cursor;
    switch (key) {
        case KEY_UP:
            if (++c.row > editor.shedCount) {
                c.row = 1;
                nextEnd();
            }
            break;
        case KEY_DOWN:
            if (--c.row < 1) {
                c.row = editor.shedCount;
                nextEnd();
            }
            break;
        case KEY_LEFT:
            nextEnd();
            break;
        case KEY_RIGHT:
            // The column may be 0 for a moment here. scrollThreadingBack puts it back to 1 before
            // it lowers the offset, so with offset 5 the cursor goes from end 6 to end 5.
            if (--c.column < 1) {
                if (editor.threadingScroll > 0) {
                    scrollThreadingBack();
                } else {
                    c = {GRID_TIEUP, 1, c.row};
                }
            }
            break;
    }
}

void moveInTreadling(int key) {
    EditorCursor& c = editor.cursor;
    switch (key) {
        case KEY_UP:
            if (--c.row < 1) {
                if (editor.treadlingScroll > 0) {
                    scrollTreadlingBack();
                } else {
                    c = {GRID_TIEUP, c.column, 1};
                }
            }
            break;
        case KEY_DOWN:
            nextPick();
            break;
        case KEY_LEFT:
            // Left from pedal 1 goes on to the last pedal of the next pick, not back to the pick
            // before.
            if (--c.column < 1) {
                c.column = editor.pedalCount;
                nextPick();
            }
            break;
        case KEY_RIGHT:
            if (++c.column > editor.pedalCount) {
                c.column = 1;
                nextPick();
            }
            break;
    }
}

}  // namespace

void moveCursor(int key) {
    switch (editor.cursor.grid) {
        case GRID_TIEUP:
            moveInTieUp(key);
            break;
        case GRID_THREADING:
            moveInThreading(key);
            break;
        default:
            moveInTreadling(key);
            break;
    }
    // The frame comes last because a scroll step above may have redrawn the grid under it.
    drawCursorFrame(EDITOR_FOCUS);
}

void scrollThreadingBack() {
    if (editor.threadingScroll > 0) {
        if (editor.cursor.column < 1) editor.cursor.column = 1;
        --editor.threadingScroll;
    }
    redrawThreading();
}

void scrollThreadingOn() {
    // The leftmost column shows end threadingScroll + visibleEnds, which must not pass
    // LAST_WORK_LINE. With 38 ends visible and a last line of 255, the offset stops at 217.
    if (editor.threadingScroll < LAST_WORK_LINE - editor.layout.visibleEnds) {
        ++editor.threadingScroll;
        redrawThreading();
    }
}

void scrollTreadlingBack() {
    if (editor.treadlingScroll > 0) {
        if (editor.cursor.row < 1) editor.cursor.row = 1;
        --editor.treadlingScroll;
        redrawTreadling();
    }
}

void scrollTreadlingOn() {
    // The same bound for picks: treadlingScroll + visiblePicks stays within LAST_WORK_LINE.
    if (editor.treadlingScroll < LAST_WORK_LINE - editor.layout.visiblePicks) {
        ++editor.treadlingScroll;
        redrawTreadling();
    }
}
