// The three key readers share one loop: a waiting key wins; otherwise the
// mouse driver is polled and a click, or a button held still on a key area,
// becomes a key code. With nothing new the loop waits for the next event.
#include "platform/end_requests.h"
#include "platform/platform.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/surface.h"

namespace {

enum class Reader { Menu, Areas, Repeat };
enum class Close { Wait, Answer };

// What a click is tested against: menu labels or key areas.
struct Targets {
    int top, left, count;
    const MenuItem* items;
    const KeyArea* areas;
};

bool inCells(int r, int c, int row, int column, int width) { return r == row && c > column && c < column + width; }

// The key of the first entry under the pointer at (x, y), if any. Rows and
// columns count from 1 at the window's top-left cell.
bool keyAt(const Targets& targets, const MouseState& at, int& key) {
    int r = at.y / CELL_HEIGHT - targets.top + 2;
    int c = at.x / CELL_WIDTH - targets.left + 2;
    for (int i = 0; i < targets.count; ++i) {
        if (targets.items != nullptr) {
            const MenuItem& item = targets.items[i];
            if (inCells(r, c, item.row, item.column, item.width)) {
                key = hotKeyOf(item.label);
                return true;
            }
        } else {
            const KeyArea& area = targets.areas[i];
            if (inCells(r, c, area.row, area.column, area.width)) {
                key = area.key;
                return true;
            }
        }
    }
    return false;
}

int readKeyCode(Reader reader, const Targets& targets, Close close = Close::Wait) {
    platform::Backend& machine = platform::current();
    const bool mouse = input.mousePresent != 0;
    // The pointer is shown only while the program waits for input.
    if (mouse) showPointer();
    int key = 0;
    for (;;) {
        if (close == Close::Answer && platform::takeCloseRequest()) {
            key = KEY_CLOSE_REQUEST;
            break;
        }
        if (machine.keyWaiting()) {
            key = readKeyboardKey();
            if (reader == Reader::Menu) key = lowerCaseKey(key);
            if (reader == Reader::Repeat) clearPressLatch();
            break;
        }
        if (mouse) {
            MouseState now;
            const bool changed = pollMouse(&now) != 0;
            if (reader == Reader::Repeat) {
                if (changed) {
                    // A move while the button is held gives nothing until the
                    // pointer rests again.
                    input.pressLatch = (now.buttons & 1) ? 1 : 0;
                    continue;
                }
                if (input.pressLatch != 0 && keyAt(targets, input.lastMouse, key)) {
                    machine.repeatDelay();
                    break;
                }
            } else if (changed) {
                if (now.buttons & 1) {
                    input.pressLatch = 1;
                } else if (input.pressLatch != 0) {
                    // The release that ends a click; a click outside every
                    // entry is used up without effect.
                    clearPressLatch();
                    if (keyAt(targets, now, key)) break;
                }
                continue;
            }
        }
        machine.waitForInput();
    }
    if (mouse) hidePointer();
    return key;
}

}  // namespace

int readKeyboardKey() {
    platform::Backend& keyboard = platform::current();
    int key = keyboard.readKeyByte();
    if (key == 0) key = keyboard.readKeyByte() + EXTENDED_KEY_OFFSET;
    return key;
}

int getMenuKey(int top, int left, int count, const MenuItem* items) {
    return readKeyCode(Reader::Menu, {top, left, count, items, nullptr});
}

int getKey(int top, int left, int count, const KeyArea* areas) {
    return readKeyCode(Reader::Areas, {top, left, count, nullptr, areas});
}

int getMenuKeyOrClose(int top, int left, int count, const MenuItem* items) {
    return readKeyCode(Reader::Menu, {top, left, count, items, nullptr}, Close::Answer);
}

int getKeyOrClose(int top, int left, int count, const KeyArea* areas) {
    return readKeyCode(Reader::Areas, {top, left, count, nullptr, areas}, Close::Answer);
}

int getRepeatKey(int top, int left, int count, const KeyArea* areas) {
    return readKeyCode(Reader::Repeat, {top, left, count, nullptr, areas});
}
