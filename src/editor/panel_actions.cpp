// The panel's count and clear buttons.
#include <algorithm>
#include <cstring>

#include "editor/editor_drawing.h"
#include "editor/editor_operations.h"
#include "ui/input.h"

namespace {

// Harnesses and pedals alike.
constexpr int MIN_COUNT = 2;
constexpr int MAX_COUNT = 16;

// A new number of harnesses or pedals changes how many ends and picks are in
// view: the offsets are brought back so that no visible line stands for one
// beyond 255, and the cursor back inside its grid.
void keepCursorInView() {
    const EditorLayout& l = editor.layout;
    editor.threadingScroll =
        static_cast<int16_t>(std::clamp<int>(editor.threadingScroll, 0, LAST_WORK_LINE - l.visibleEnds));
    editor.treadlingScroll =
        static_cast<int16_t>(std::clamp<int>(editor.treadlingScroll, 0, LAST_WORK_LINE - l.visiblePicks));
    EditorCursor& c = editor.cursor;
    const int columns = c.grid == GRID_THREADING ? l.visibleEnds : editor.pedalCount;
    const int rows = c.grid == GRID_TREADLING ? l.visiblePicks : editor.shedCount;
    c.column = static_cast<int16_t>(std::min<int>(c.column, columns));
    c.row = static_cast<int16_t>(std::min<int>(c.row, rows));
}

// Sets the count, redraws the whole screen and keeps the pointer on the
// button, which moves with the tie-up's corner.
void changeCount(int16_t& count, int by, int button) {
    const int wanted = count + by;
    if (wanted < MIN_COUNT || wanted > MAX_COUNT) return;
    count = static_cast<int16_t>(wanted);
    computeLayout();
    keepCursorInView();
    drawEditorScreen();
    if (input.mousePresent != 0) {
        const EditorButton& b = EditorButtons[button];
        setPointerPosition(editor.layout.originX + b.left + 10, editor.layout.originY + b.top + 10);
    }
}

void cursorToFirstCell() {
    editor.cursor.column = 1;
    editor.cursor.row = 1;
}

}  // namespace

int addPedal() {
    changeCount(editor.pedalCount, 1, BUTTON_ADD_PEDAL);
    return 1;
}

int removePedal() {
    changeCount(editor.pedalCount, -1, BUTTON_REMOVE_PEDAL);
    return 1;
}

int addShed() {
    changeCount(editor.shedCount, 1, BUTTON_ADD_SHED);
    return 1;
}

int removeShed() {
    changeCount(editor.shedCount, -1, BUTTON_REMOVE_SHED);
    return 1;
}

int clearTreadling() {
    // Pick 255 keeps its pedals: it is never written back.
    for (int pick = 0; pick < LAST_WORK_LINE; ++pick) std::memset(editor.treadlingWork[pick].data(), 0, TREADLING_ROW_CELLS);
    cursorToFirstCell();
    editor.treadlingScroll = 0;
    redrawTreadling();
    return 1;
}

int clearThreading() {
    std::memset(editor.threadingWork.data(), 0, LAST_WORK_LINE);
    cursorToFirstCell();
    editor.threadingScroll = 0;
    redrawThreading();
    return 1;
}
