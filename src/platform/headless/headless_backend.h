// The headless backend: no window, the screen lives in memory, input comes
// only from a script, and the clock is virtual. Input events are delivered one
// at a time, only where the program waits for input; snapshots and clock ticks
// run at the next such point. When the program waits and the script has
// nothing more, the backend says so on standard error and ends the program
// with status 3, so a test never hangs.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/mouse_changes.h"
#include "platform/platform.h"

constexpr int EXIT_SCRIPT_EXHAUSTED = 3;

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

    // What tests look at.
    int bellCount() const { return bells; }
    bool pointerVisible() const { return pointerShown; }
    int mouseCalls() const { return driverCalls; }
    bool scriptFinished() const { return next >= events.size(); }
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
};
