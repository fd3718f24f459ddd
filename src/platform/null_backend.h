// A backend with no machine behind it. It is active whenever no other backend
// is installed, so tools and benchmarks can run drawing code without setting
// up a window or a script, and a forgotten install never crashes.
//
// Nothing is shown; no key ever arrives, and a read that would wait for one
// gets 0 at once; there is no mouse driver; the clock stays at 0 and waiting
// or pausing returns at once; the bell is silent; console text goes to
// standard error.
#pragma once

#include "platform/platform.h"

namespace platform {

class NullBackend : public Backend {
public:
    // `display` is the answer enterGraphicsMode gives: true for code that only
    // draws into memory, false for a program that must meet a machine without
    // any display.
    explicit NullBackend(bool display = true) : displayAvailable(display) {}

    bool enterGraphicsMode(const FrameBuffer&) override { return displayAvailable; }
    void leaveGraphicsMode() override {}
    void busy() override {}
    bool keyWaiting() override { return false; }
    int readKeyByte() override { return 0; }
    void waitForInput() override {}
    void repeatDelay() override {}
    int mouseReset() override { return 0; }
    int mouseButtonCount() override { return 0; }
    void mouseShow() override {}
    void mouseHide() override {}
    MouseReading readMouse() override { return {320, 240, 0}; }
    void mouseMoveTo(int, int) override {}
    long clockSeconds() override { return 0; }
    void sleepUntilNextSecond() override {}
    void bell() override {}
    void consoleText(const char* text) override;

private:
    bool displayAvailable;
};

}  // namespace platform
