// The one interface between the program and the machine it runs on.
//
// Two backends implement it: a real window (src/platform/sdl) and a headless
// one driven by an input script (src/platform/headless). The program above this
// layer never knows which one is active, so tests run exactly the code a user
// runs. The backends in turn know nothing of menus, drafts or weaving.
#pragma once

#include <cstdint>

namespace platform {

// The screen the program draws on: 640 x 480 colour indices and the 16-entry
// palette of 6-bit levels they are shown in. The graphics surface owns it; a
// backend only reads it to show it.
struct FrameBuffer {
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 480;
    uint8_t pixels[HEIGHT][WIDTH];
    uint8_t palette[16][3];  // red, green, blue, each 0..63
};

// The 8-bit level a 6-bit display level is shown as (rounded).
inline int displayLevel8(int level6) { return (level6 * 255 + 31) / 63; }

// One reading of the mouse driver: position in screen pixels and buttons
// (bit 0 = left button down).
struct MouseReading {
    int x;
    int y;
    int buttons;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Graphics mode. enterGraphicsMode reports false when no display can be
    // had; leaveGraphicsMode gives back whatever was there before.
    virtual bool enterGraphicsMode(const FrameBuffer& screen) = 0;
    virtual void leaveGraphicsMode() = 0;

    // Called by the drawing code while it works, so a window can show progress
    // during long work. It must be cheap; it never reads input.
    virtual void busy() = 0;

    // A BIOS-like keyboard buffer of key bytes: characters as their code,
    // extended keys as 0 followed by the PC scan code. keyWaiting never blocks:
    // it sees keys that have already arrived (a window takes in the events
    // already queued; a script delivers nothing here). readKeyByte waits when
    // the buffer is empty.
    virtual bool keyWaiting() = 0;
    virtual int readKeyByte() = 0;

    // The point where the program waits for input: a window blocks in its
    // event wait for a few milliseconds (showing the screen first); the
    // headless backend delivers its next script event here.
    virtual void waitForInput() = 0;
    // The short delay between repeats of a held mouse button. Also a point
    // where input arrives.
    virtual void repeatDelay() = 0;

    // Mouse driver. reset answers 0 when no driver is installed, else nonzero.
    // readMouse hands over state changes one at a time, so a press and its
    // release are never merged; with nothing new it gives the current state.
    virtual int mouseReset() = 0;
    virtual int mouseButtonCount() = 0;
    virtual void mouseShow() = 0;
    virtual void mouseHide() = 0;
    virtual MouseReading readMouse() = 0;
    virtual void mouseMoveTo(int x, int y) = 0;

    // Calendar time in whole seconds, and a sleep that ends at the next change
    // of that count (the window shows the screen first).
    virtual long clockSeconds() = 0;
    virtual void sleepUntilNextSecond() = 0;

    virtual void bell() = 0;
    // Console text that has no graphics screen to go to, or that is also
    // copied off the screen: written to standard error.
    virtual void consoleText(const char* text) = 0;

    // Called again and again, about every 50 ms, while a device keeps the
    // program waiting (a printer that takes no bytes). A window shows the
    // screen and answers the window system meanwhile; input stays queued for
    // the program to read afterwards.
    virtual void waitingOnDevice() {}

    // The window's title (UTF-8), as the window system shows it; without a
    // window only recorded.
    virtual void setWindowTitle(const char* title) { (void)title; }
};

// The active backend. main() installs one before anything else runs; tests
// install a headless one. While none is installed (and after install(nullptr))
// the no-op backend of platform/null_backend.h answers, so current() always
// has a backend to give.
Backend& current();
void install(Backend* backend);

// The operating system's critical-error hook: a failing device operation
// hands its error code to the handler, which answers whether the operation
// fails (true) or returns an error code to the program (false).
using DeviceFaultHandler = bool (*)(int errorCode);
// The device error codes the program tells apart.
constexpr int DEVICE_WRITE_FAULT = 10;
constexpr int DEVICE_GENERAL_FAILURE = 12;
void setDeviceFaultHandler(DeviceFaultHandler handler);
// Called by device code (the printer port) when a device reports a fault;
// returns the handler's answer, or true (fail) when none is installed.
[[nodiscard]] bool reportDeviceFault(int errorCode);

}  // namespace platform
