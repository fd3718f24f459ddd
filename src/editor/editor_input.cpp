// Clicks count on the release of the left button, at the release position,
// once per press; the editor keeps its own latch for the press.
#include "editor/editor_input.h"

#include <algorithm>

#include "editor/editor_drawing.h"
#include "editor/editor_operations.h"
#include "platform/platform.h"
#include "ui/input.h"

namespace {

// A scroll step from a click, with the pointer hidden while the grid is
// drawn under it.
void scrollFromClick(void (*step)()) {
    hidePointer();
    step();
    showPointer();
}

int16_t clicked(int value) { return static_cast<int16_t>(value); }

int buttonAt(int x, int y) {
    const EditorLayout& l = editor.layout;
    const int dx = x - l.originX;
    const int dy = y - l.originY;
    for (int n = 0; n < EDITOR_BUTTON_ENTRIES; ++n) {
        const EditorButton& b = EditorButtons[n];
        if (b.left < dx && dx < b.right && b.top < dy && dy < b.bottom) return n;
    }
    return -1;
}

}  // namespace

int classifyClick(int x, int y, int* key) {
    const EditorLayout& l = editor.layout;
    const int cell = l.cellSize;
    if (l.gridTop < y && y < l.originY) {
        const int16_t harness = clicked((l.originY - y) / cell + 1);
        if (x < l.threadingLeft) {
            scrollFromClick(scrollThreadingOn);
            return 0;
        }
        if (x < l.threadingRight) {
            // The threading's left edge line belongs to its last column, so
            // that no click lands on an end that is out of view.
            const int column = std::min<int>((l.originX - x) / cell, l.visibleEnds);
            editor.cursor = {GRID_THREADING, clicked(column), harness};
            *key = CELL_CLICKED;
            return 1;
        }
        if (x < l.originX) {
            scrollFromClick(scrollThreadingBack);
            return 0;
        }
        if (x < l.gridRight) {
            editor.cursor = {GRID_TIEUP, clicked((x - l.originX) / cell + 1), harness};
            *key = CELL_CLICKED;
            return 1;
        }
        return 0;
    }
    if (l.originX < x && x < l.gridRight) {
        if (y < l.treadlingTop) {
            scrollFromClick(scrollTreadlingBack);
            return 0;
        }
        if (y < l.treadlingBottom) {
            editor.cursor = {GRID_TREADLING, clicked((x - l.originX) / cell + 1),
                             clicked((y - l.treadlingTop) / cell + 1)};
            *key = CELL_CLICKED;
            return 1;
        }
        scrollFromClick(scrollTreadlingOn);
        return 0;
    }
    const int button = buttonAt(x, y);
    if (button < 0) return 0;
    *key = BUTTON_CLICKED + button;
    return 1;
}

int readEditorKey() {
    platform::Backend& machine = platform::current();
    const bool mouse = input.mousePresent != 0;
    if (mouse) showPointer();
    int key = 0;
    for (;;) {
        if (machine.keyWaiting()) {
            key = lowerCaseKey(readKeyboardKey());
            break;
        }
        MouseState now;
        if (!mouse || pollMouse(&now) == 0) {
            machine.waitForInput();
            continue;
        }
        if (now.buttons & 1) {
            editor.clickArmed = 1;
            continue;
        }
        // Moving the pointer with the button up does nothing.
        if (editor.clickArmed == 0) continue;
        editor.clickArmed = 0;
        if (classifyClick(now.x, now.y, &key) != 0) break;
    }
    if (mouse) hidePointer();
    return key;
}
