// The headless backend: no window, the screen lives in memory, input comes
// only from a script, and the clock is virtual. Input events are delivered one
// at a time, only where the program waits for input; snapshots and clock ticks
// run at the next such point. A "close" line is the window system asking the
// window to close, delivered at a wait like input. When the program waits and the script has
// nothing more, the backend calls the script-exhausted handler, so a run never
// hangs.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/mouse_changes.h"
#include "platform/platform.h"

// The program's exit status and its words on standard error when its script
// runs out (the handler main() installs uses them).
constexpr int EXIT_SCRIPT_EXHAUSTED = 3;
constexpr const char* SCRIPT_EXHAUSTED_MESSAGE =
    "tavelin: the input script is exhausted while the program waits for input\n";

// Called when the program waits for input and the script has nothing more.
// The handler must not return, since no input could ever come: the program
// ends with EXIT_SCRIPT_EXHAUSTED, a test stops the case it runs. Should there
// be no handler, or should it return, the backend writes
// SCRIPT_EXHAUSTED_MESSAGE and aborts. The handler holds for every headless
// backend; nullptr removes it.
using ScriptExhaustedHandler = void (*)();
void setScriptExhaustedHandler(ScriptExhaustedHandler handler);

class HeadlessBackend : public platform::Backend {
public:
    HeadlessBackend(std::vector<ScriptEvent> events, bool mouse);

    bool enterGraphicsMode(const platform::FrameBuffer& screen) override;
    void leaveGraphicsMode() override;
    void busy() override {}
    bool keyWaiting() override;
    int readKeyByte() override;
    void waitForInput() override;
    void repeatDelay() override;
    int mouseReset() override;
    int mouseButtonCount() override;
    void mouseShow() override;
    void mouseHide() override;
    platform::MouseReading readMouse() override;
    void mouseMoveTo(int x, int y) override;
    long clockSeconds() override;
    void sleepUntilNextSecond() override;
    void bell() override;
    void consoleText(const char* text) override;
    void setWindowTitle(const char* title) override { shownTitle = title; }

    // What tests look at.
    int bellCount() const { return bells; }
    bool pointerVisible() const { return pointerShown; }
    int mouseCalls() const { return driverCalls; }
    bool scriptFinished() const { return next >= events.size(); }
    const std::string& windowTitle() const { return shownTitle; }
    // Adds events at the end of the script (tests feed input step by step).
    void append(const std::vector<ScriptEvent>& more);

private:
    void deliverNextInput();

    std::vector<ScriptEvent> events;
    size_t next = 0;
    int idleLeft = 0;  // waits still owed to the idle event at events[next]
    bool mouseInstalled;
    const platform::FrameBuffer* screen = nullptr;
    std::deque<unsigned char> keyBuffer;
    MouseChanges mouse;
    long clock = 0;
    int bells = 0;
    bool pointerShown = false;
    int driverCalls = 0;
    std::string shownTitle;
};
