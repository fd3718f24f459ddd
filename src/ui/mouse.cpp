// The mouse driver as the program sees it: a last state that every poll is
// compared against, and pointer calls that do nothing without a driver.
#include <cstdlib>

#include "platform/platform.h"
#include "platform/record_resets.h"
#include "ui/input.h"
#include "ui/surface.h"

InputState input;

namespace {

bool mouseInstalled() { return input.mousePresent != 0; }

MouseState fromReading(const platform::MouseReading& reading) {
    return {static_cast<int16_t>(reading.x), static_cast<int16_t>(reading.y), static_cast<int16_t>(reading.buttons)};
}

}  // namespace

void resetInputState() { input = InputState{}; }

int resetMouse() { return platform::current().mouseReset(); }

// Needs mousePresent set beforehand. Returns the button count, or 0 when no mouse is present or
// the reset answers 0.
int setupMouse() {
    if (!mouseInstalled()) return 0;
    platform::Backend& driver = platform::current();
    if (driver.mouseReset() == 0) return 0;
    int buttons = driver.mouseButtonCount();
    showPointer();
    // The starting reading is stored so that the first poll reports a change from here, not from
    // an older state.
    input.lastMouse = fromReading(driver.readMouse());
    return buttons;
}

// Returns 1 and fills *s when the reading differs from the last one; on 0, *s is left untouched,
// so the caller must not rely on it.
int pollMouse(MouseState* s) {
    if (!mouseInstalled()) return 0;
    MouseState now = fromReading(platform::current().readMouse());
    const MouseState& last = input.lastMouse;
    if (now.x == last.x && now.y == last.y && now.buttons == last.buttons) return 0;
    // last refers to this same record, so the comparison has to come before the store.
    input.lastMouse = now;
    *s = now;
    return 1;
}

void showPointer() {
    if (mouseInstalled()) platform::current().mouseShow();
}

void hidePointer() {
    if (mouseInstalled()) platform::current().mouseHide();
}

void setPointerPosition(int x, int y) {
    if (mouseInstalled()) platform::current().mouseMoveTo(x, y);
}

void parkPointer(int n) { setPointerPosition(input.lastMouse.x, CELL_HEIGHT * n); }

void clearPressLatch() { input.pressLatch = 0; }

// Takes the position of the latest poll and stores it as the new click on each call, so it must
// run once per click. The distance is the sum of both axes: 2 across and 1 down passes, 2 and 2
// does not.
int isDoubleClick() {
    long now = platform::current().clockSeconds();
    long elapsed = now - input.clickTime;
    input.clickTime = now;
    int distance = std::abs(input.lastMouse.x - input.clickX) + std::abs(input.lastMouse.y - input.clickY);
    input.clickX = input.lastMouse.x;
    input.clickY = input.lastMouse.y;
    // The clock counts whole seconds, so "less than 0.3 seconds" means the
    // same second.
    return distance < 4 && elapsed == 0 ? 1 : 0;
}

namespace {
[[maybe_unused]] const bool registered =
    platform::registerRecordReset(platform::RecordLayer::UI, "input", resetInputState);
}  // namespace
