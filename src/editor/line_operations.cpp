// Operations on the cell under the cursor and on whole ends and picks.
#include <algorithm>
#include <cstring>

#include "editor/editor_drawing.h"
#include "editor/editor_operations.h"

namespace {

// Visible rows count from 1, so at offset 0 row 1 is pick 1, and at offset 20 row 3 is pick 23.
// Index 0 is never under the cursor while the row is at least 1.
int pickUnderCursor() { return editor.treadlingScroll + editor.cursor.row; }
int endUnderCursor() { return editor.threadingScroll + editor.cursor.column; }

void copyPick(int to, int from) {
    std::memcpy(editor.treadlingWork[to].data(), editor.treadlingWork[from].data(), TREADLING_ROW_CELLS);
}
void emptyPick(int pick) { std::memset(editor.treadlingWork[pick].data(), 0, TREADLING_ROW_CELLS); }

// End: scroll so that line n shows, on the last line but one when the grid
// has to scroll, so that the first free line is in view beside it. Answers
// the new offset and sets the cursor's visible position.
int16_t scrollShowing(int n, int visible, int16_t& position) {
    // The quotient only tells whether n lies below `visible`, which must not be 0. With 20 visible
    // lines, n = 12 stays unscrolled at position 12, while n = 45 gives offset 26 and position 19.
    // In each case offset plus position is n again.
    int scroll = n / visible;
    if (scroll == 0) {
        position = static_cast<int16_t>(n);
    } else if (n == LAST_WORK_LINE) {
        scroll = n - visible;
        position = static_cast<int16_t>(visible);
    } else {
        scroll = n - visible + 1;
        position = static_cast<int16_t>(visible - 1);
    }
    return static_cast<int16_t>(scroll);
}

}  // namespace

void toggleCell() {
    EditorCursor& c = editor.cursor;
    switch (c.grid) {
        case GRID_TIEUP: {
            int16_t& cell = editor.tieUpWork[c.row][c.column];
            cell = cell == 0 ? 1 : 0;
            drawTieUpRow(c.row);
            break;
        }
        case GRID_TREADLING: {
            uint8_t& cell = editor.treadlingWork[pickUnderCursor()][c.column];
            cell = cell == 0 ? 1 : 0;
            drawTreadlingRow(c.row);
            break;
        }
        default: {
            uint8_t& harness = editor.threadingWork[endUnderCursor()];
            // An end stores one harness number, not a cell per harness, so a new choice replaces
            // the old one. An end on harness 3 toggled at row 5 becomes 5, and toggled there again
            // becomes 0, meaning unthreaded.
            harness = harness == c.row ? 0 : static_cast<uint8_t>(c.row);
            drawThreadingColumn(c.column);
            break;
        }
    }
}

int lastUsedEnd() {
    for (int end = MAX_ENDS; end >= 1; --end) {
        if (editor.threadingWork[end] != 0) return end;
    }
    return 0;
}

int lastUsedPick() {
    // The scan runs downward from MAX_PICKS, so marks on a later pick don't count, and 0 is free
    // to mean that no pick is used.
    for (int pick = MAX_PICKS; pick >= 1; --pick) {
        const uint8_t* row = editor.treadlingWork[pick].data();
        if (std::find(row, row + TREADLING_ROW_CELLS, 1) != row + TREADLING_ROW_CELLS) return pick;
    }
    return 0;
}

void cursorHome() {
    editor.cursor.column = 1;
    editor.cursor.row = 1;
    if (editor.cursor.grid == GRID_TREADLING && editor.treadlingScroll != 0) {
        editor.treadlingScroll = 0;
        redrawTreadling();
    } else if (editor.cursor.grid == GRID_THREADING && editor.threadingScroll != 0) {
        editor.threadingScroll = 0;
        redrawThreading();
    }
}

void cursorEnd() {
    EditorCursor& c = editor.cursor;
    switch (c.grid) {
        case GRID_TIEUP:
            c.column = editor.pedalCount;
            c.row = editor.shedCount;
            break;
        case GRID_TREADLING: {
            const int16_t before = editor.treadlingScroll;
            c.column = 1;
            // An empty treadling counts as ending at pick 1, because cursor positions start at 1.
            editor.treadlingScroll = scrollShowing(std::max(lastUsedPick(), 1), editor.layout.visiblePicks, c.row);
            // The redraw is skipped only if the grid was unscrolled and stays so; then only the
            // cursor has moved.
            if (before != 0 || editor.treadlingScroll != 0) redrawTreadling();
            break;
        }
        default: {
            const int16_t before = editor.threadingScroll;
            c.row = 1;
            editor.threadingScroll = scrollShowing(std::max(lastUsedEnd(), 1), editor.layout.visibleEnds, c.column);
            if (before != 0 || editor.threadingScroll != 0) redrawThreading();
            break;
        }
    }
}

void insertLine() {
    if (editor.cursor.grid == GRID_TREADLING) {
        const int last = lastUsedPick();
        const int at = pickUnderCursor();
        if (at <= last) {
            // Runs from the last pick down so that each row is copied before it is overwritten.
            // Inserting at 3 with 5 the last copies 5 to 6, 4 to 5 and 3 to 4, then empties 3.
            for (int pick = std::min(last, MAX_PICKS); pick >= at; --pick) copyPick(pick + 1, pick);
            emptyPick(at);
        } else {
            emptyPick(last + 1);
        }
        drawTreadling();
    } else if (editor.cursor.grid == GRID_THREADING) {
        uint8_t* ends = editor.threadingWork.data();
        const int last = lastUsedEnd();
        const int at = endUnderCursor();
        if (at <= last) {
            const int moved = std::min(last, MAX_ENDS);
            // Source and target overlap, which memmove allows and memcpy does not. With at = 3 and
            // moved = 5, three bytes go from ends 3..5 to 4..6.
            std::memmove(ends + at + 1, ends + at, static_cast<size_t>(moved - at + 1));
            ends[at] = 0;
        } else {
            ends[last + 1] = 0;
        }
        drawThreading();
    }
}

void deleteLine() {
    if (editor.cursor.grid == GRID_TREADLING) {
        const int last = lastUsedPick();
        const int at = pickUnderCursor();
        if (at <= last) {
            // Runs upward, the reverse of inserting, for the same reason. The final step copies
            // pick last + 1 into last.
            for (int pick = at; pick <= last; ++pick) copyPick(pick, pick + 1);
            // Matters when last is MAX_PICKS: the pick after it lies outside the scan and may hold
            // marks, which would otherwise appear twice.
            emptyPick(last + 1);
        } else {
            // Changes something only on a pick beyond MAX_PICKS; the others past the last used one
            // are empty already.
            emptyPick(at);
        }
        drawTreadling();
    } else if (editor.cursor.grid == GRID_THREADING) {
        uint8_t* ends = editor.threadingWork.data();
        const int last = lastUsedEnd();
        const int at = endUnderCursor();
        if (at <= last) {
            std::memmove(ends + at, ends + at + 1, static_cast<size_t>(last - at + 1));
            ends[last + 1] = 0;
        } else {
            ends[at] = 0;
        }
        drawThreading();
    }
}
