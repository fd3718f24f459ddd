/*
 * Plays a script of events in place of a real keyboard, mouse, window and clock. Both wait calls,
 * and a key read that finds its buffer empty, go through deliverNextInput, which moves an index
 * along the script. Key bytes land in a queue that readKeyByte empties, and pointer events go into
 * the mouse record that readMouse takes from. A wait that finds the script used up ends in the
 * exhausted handler or an abort.
 */
#include "platform/headless/headless_backend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/end_requests.h"
#include "platform/palette_png.h"
#include "platform/terminal_text.h"

namespace {
ScriptExhaustedHandler scriptExhaustedHandler = nullptr;

// Whatever the handler does, a wait with no script left must not come back
// to a program that would only wait again.
[[noreturn]] void scriptExhausted() {
    if (scriptExhaustedHandler != nullptr) scriptExhaustedHandler();
    // abort need not flush stdio buffers, so pending output is pushed out first.
    std::fflush(stdout);
    std::fputs(SCRIPT_EXHAUSTED_MESSAGE, stderr);
    std::abort();
}
}  // namespace

void setScriptExhaustedHandler(ScriptExhaustedHandler handler) { scriptExhaustedHandler = handler; }

HeadlessBackend::HeadlessBackend(std::vector<ScriptEvent> script, bool withMouse)
    : events(std::move(script)), mouseInstalled(withMouse) {}

void HeadlessBackend::append(const std::vector<ScriptEvent>& more) {
    // The position in the script is an index, so it stays valid when this insert moves the events
    // to new storage.
    events.insert(events.end(), more.begin(), more.end());
}

bool HeadlessBackend::enterGraphicsMode(const platform::FrameBuffer& frameBuffer) {
    // Only the address is kept: a snapshot shows the buffer as it is at that moment, and the
    // buffer must live until leaveGraphicsMode.
    screen = &frameBuffer;
    return true;
}

void HeadlessBackend::leaveGraphicsMode() { screen = nullptr; }

// Polling delivers nothing from the script; a key turns up here only after some wait has queued
// it.
bool HeadlessBackend::keyWaiting() { return !keyBuffer.empty(); }

// One wait may bring a pointer, idle or close event instead of keys, hence the loop.
int HeadlessBackend::readKeyByte() {
    while (keyBuffer.empty()) waitForInput();
    int byte = keyBuffer.front();
    keyBuffer.pop_front();
    return byte;
}

void HeadlessBackend::waitForInput() { deliverNextInput(); }

void HeadlessBackend::repeatDelay() { deliverNextInput(); }

void HeadlessBackend::deliverNextInput() {
    platform::serviceTermination();
    // Snapshots and clock ticks belong to this wait point, before its input.
    while (next < events.size()) {
        const ScriptEvent& event = events[next];
        if (event.kind == ScriptEventKind::Snap) {
            if (screen == nullptr || !platform::writePalettePng(event.file.c_str(), platform::screenImage(*screen))) {
                std::fprintf(stderr, "tavelin: could not write snapshot %s\n",
                             platform::printableText(event.file).c_str());
            }
        } else if (event.kind == ScriptEventKind::Tick) {
            clock += event.count;
        } else {
            break;
        }
        ++next;
    }
    // Checked after the loop, so snapshots and ticks at the very end of the script still run.
    if (next >= events.size()) scriptExhausted();
    const ScriptEvent& event = events[next];
    switch (event.kind) {
        case ScriptEventKind::Keys:
            keyBuffer.insert(keyBuffer.end(), event.keyBytes.begin(), event.keyBytes.end());
            break;
        case ScriptEventKind::MouseMove:
        case ScriptEventKind::MousePress:
        case ScriptEventKind::MouseRelease:
        case ScriptEventKind::MouseClick:
            // Without a driver the pointer events have nowhere to go.
            if (mouseInstalled) {
                int buttons = mouse.latest.buttons;
                if (event.kind == ScriptEventKind::MousePress || event.kind == ScriptEventKind::MouseClick) {
                    buttons |= 1;
                } else if (event.kind == ScriptEventKind::MouseRelease) {
                    buttons &= ~1;
                }
                recordMouseState(mouse, {event.x, event.y, buttons});
                // A click is recorded as two states at one position, so with no button held bit 0
                // goes from 0 to 1 and back.
                if (event.kind == ScriptEventKind::MouseClick) {
                    recordMouseState(mouse, {event.x, event.y, buttons & ~1});
                }
            }
            break;
        case ScriptEventKind::Idle:
            // With a count of 3, the first wait leaves 2 and the second 1, both returning early;
            // the third reaches 0 and moves on. A count of 0 still uses up one wait.
            if (idleLeft == 0) idleLeft = event.count;
            if (idleLeft > 0) --idleLeft;
            if (idleLeft > 0) return;  // the same idle event owes more waits
            break;
        case ScriptEventKind::Close:
            platform::requestClose();
            break;
        case ScriptEventKind::Tick:
        case ScriptEventKind::Snap:
            break;
    }
    ++next;
}

int HeadlessBackend::mouseReset() {
    ++driverCalls;
    if (!mouseInstalled) return 0;
    resetMouseChanges(mouse, {320, 240, 0});
    pointerShown = false;
    return -1;  // the driver's "installed" answer
}

int HeadlessBackend::mouseButtonCount() {
    ++driverCalls;
    return mouseInstalled ? 2 : 0;
}

void HeadlessBackend::mouseShow() {
    ++driverCalls;
    pointerShown = mouseInstalled;
}

void HeadlessBackend::mouseHide() {
    ++driverCalls;
    pointerShown = false;
}

platform::MouseReading HeadlessBackend::readMouse() {
    ++driverCalls;
    return takeMouseChange(mouse);
}

void HeadlessBackend::mouseMoveTo(int x, int y) {
    ++driverCalls;
    if (!mouseInstalled) return;
    placeMousePointer(mouse, x, y);
}

long HeadlessBackend::clockSeconds() { return clock; }

void HeadlessBackend::sleepUntilNextSecond() {
    platform::serviceTermination();
    // Virtual time moves on at once, without a real pause and without using up a script event.
    ++clock;
}

void HeadlessBackend::bell() {
    ++bells;
    std::fputc(7, stdout);
    std::fflush(stdout);
}

void HeadlessBackend::consoleText(const char* text) { std::fputs(text, stderr); }
