#include "platform/sdl/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/end_requests.h"
#include "platform/sdl/bell_tone.h"
#include "platform/sdl/window_display.h"
#include "platform/sdl/window_input.h"
#include "platform/sdl/window_title.h"

namespace {

// How long one wait for input blocks when nothing arrives. Input ends the
// wait at once, so this only bounds how late the program looks at its clock,
// which counts whole seconds. While nothing happens the waits grow from the
// shortest to the longest, so an idle program wakes a few times a second and
// uses no measurable processor time.
constexpr Uint32 SHORTEST_WAIT_MS = 10;
constexpr Uint32 LONGEST_WAIT_MS = 250;
// During long work the screen is shown at least this often.
constexpr Uint32 BUSY_PRESENT_MS = 50;
// busy() looks at the clock only on every 64th call, so drawing stays fast.
constexpr unsigned BUSY_CALLS_PER_CHECK = 64;
// The pause between repeats of a held mouse button.
constexpr Uint32 REPEAT_DELAY_MS = 50;

class WindowBackend final : public platform::Backend {
public:
    WindowBackend(int windowScale, bool mouse, const platform::ProgramIcon* programIcon,
                  platform::PictureScaling pictureScaling)
        : scale(windowScale), scaling(pictureScaling), icon(programIcon) {
        input.mouseInstalled = mouse;
    }
    ~WindowBackend() override { leaveGraphicsMode(); }

    bool enterGraphicsMode(const platform::FrameBuffer& frameBuffer) override {
        if (active) return true;
        if (!openDisplay(display, scale, scaling)) {
            SDL_Quit();
            return false;
        }
        active = true;
        screen = &frameBuffer;
        setWindowTitleEverywhere(display.window, shownTitle.c_str());
        if (icon != nullptr) setWindowIcon(display, *icon);
        applyCursor();
        present(true);
        return true;
    }

    void leaveGraphicsMode() override {
        if (!active) return;
        active = false;
        screen = nullptr;
        closeBell(tone);
        closeDisplay(display);
        SDL_Quit();
    }

    void busy() override {
        if (!active || ++busyCalls % BUSY_CALLS_PER_CHECK != 0) return;
        if (SDL_GetTicks() - display.lastPresent < BUSY_PRESENT_MS) return;
        handleWindowOnlyEvents(input, display);
        present(false);
    }

    // A printer that takes no bytes holds the program up; the window still
    // shows what the program has drawn and follows being moved, resized or
    // uncovered. Keys and clicks wait in the queue for the program.
    void waitingOnDevice() override {
        if (!active) return;
        handleWindowOnlyEvents(input, display);
        present(false);
        serviceBell(tone);
    }

    bool keyWaiting() override {
        if (!input.keys.empty()) return true;
        if (active) {
            handlePendingEvents(input, display);
            finishEvents();
        }
        return !input.keys.empty();
    }

    int readKeyByte() override {
        while (input.keys.empty()) waitForInput();
        int byte = input.keys.front();
        input.keys.pop_front();
        return byte;
    }

    void waitForInput() override {
        platform::serviceTermination();
        if (!active) {
            SDL_Delay(SHORTEST_WAIT_MS);
            return;
        }
        bool drew = present(false);
        bool arrived = waitForEvents(idleWait);
        idleWait = drew || arrived ? SHORTEST_WAIT_MS : std::min(idleWait * 2, LONGEST_WAIT_MS);
        finishEvents();
    }

    void repeatDelay() override {
        platform::serviceTermination();
        if (!active) {
            SDL_Delay(REPEAT_DELAY_MS);
            return;
        }
        present(false);
        Uint32 start = SDL_GetTicks();
        for (Uint32 passed = 0; passed < REPEAT_DELAY_MS; passed = SDL_GetTicks() - start) {
            waitForEvents(REPEAT_DELAY_MS - passed);
            finishEvents();
        }
    }

    int mouseReset() override {
        if (!input.mouseInstalled) return 0;
        resetMouseChanges(input.mouse, pointerPosition());
        cursorShown = false;
        applyCursor();
        return -1;  // the driver's "installed" answer
    }

    int mouseButtonCount() override { return input.mouseInstalled ? 2 : 0; }

    void mouseShow() override {
        if (!input.mouseInstalled) return;
        cursorShown = true;
        applyCursor();
    }

    void mouseHide() override {
        if (!input.mouseInstalled) return;
        cursorShown = false;
        applyCursor();
    }

    platform::MouseReading readMouse() override { return takeMouseChange(input.mouse); }

    void mouseMoveTo(int x, int y) override {
        if (!input.mouseInstalled) return;
        placeMousePointer(input.mouse, x, y);
        // The program moves the system pointer only while the user works in
        // its window; a pointer out on the desktop is left where it is.
        if (active && (SDL_GetWindowFlags(display.window) & (SDL_WINDOW_INPUT_FOCUS | SDL_WINDOW_MOUSE_FOCUS)) != 0) {
            warpPointer(display, input.mouse.latest.x, input.mouse.latest.y);
        }
    }

    long clockSeconds() override { return static_cast<long>(std::time(nullptr)); }

    void sleepUntilNextSecond() override {
        present(false);
        std::time_t start = std::time(nullptr);
        while (std::time(nullptr) == start) {
            platform::serviceTermination();
            Uint32 wait = millisecondsToNextSecond(start);
            if (active) {
                waitForEvents(wait);
                finishEvents();
            } else {
                SDL_Delay(wait);
            }
        }
    }

    void bell() override {
        if (!active) {
            // With no window the terminal is the only bell there is.
            std::fputc('\a', stderr);
            return;
        }
        ringBell(tone);
    }

    void consoleText(const char* text) override { std::fputs(text, stderr); }

    void setWindowTitle(const char* title) override {
        if (title == shownTitle) return;
        shownTitle = title;
        if (active) setWindowTitleEverywhere(display.window, title);
    }

private:
    // Returns true when the screen had changed and was drawn.
    bool present(bool force) {
        if (!active || screen == nullptr) return false;
        bool drew = presentFrame(display, *screen, force || input.repaintNeeded);
        input.repaintNeeded = false;
        return drew;
    }

    // Blocks until an event arrives or `milliseconds` pass, then handles every
    // event there is. Returns true when something arrived.
    bool waitForEvents(Uint32 milliseconds) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(milliseconds)) == 0) return false;
        handleWindowEvent(input, display, event);
        handlePendingEvents(input, display);
        return true;
    }

    // What handled events leave to do: show the screen again and close the
    // bell.
    void finishEvents() {
        if (input.repaintNeeded) present(true);
        serviceBell(tone);
    }

    void applyCursor() {
        if (!active) return;
        SDL_ShowCursor(input.mouseInstalled && cursorShown ? SDL_ENABLE : SDL_DISABLE);
    }

    // Where the system pointer is when it lies over the window, else the
    // middle of the screen where a driver reset puts it.
    platform::MouseReading pointerPosition() {
        platform::MouseReading middle{platform::FrameBuffer::WIDTH / 2, platform::FrameBuffer::HEIGHT / 2, 0};
        if (!active || SDL_GetMouseFocus() != display.window) return middle;
        int windowX = 0;
        int windowY = 0;
        Uint32 buttons = SDL_GetMouseState(&windowX, &windowY);
        windowToScreen(display, windowX, windowY);
        int held = ((buttons & SDL_BUTTON_LMASK) != 0 ? 1 : 0) | ((buttons & SDL_BUTTON_RMASK) != 0 ? 2 : 0);
        return {windowX, windowY, held};
    }

    // The time() count can lag the precise clock by a few milliseconds; once
    // the precise clock is in the next second, wait in small steps for time()
    // to follow instead of a whole second more.
    static Uint32 millisecondsToNextSecond(std::time_t start) {
        std::timespec now{};
        std::timespec_get(&now, TIME_UTC);
        if (now.tv_sec > start) return 1;
        return static_cast<Uint32>(1000 - now.tv_nsec / 1000000);
    }

    int scale;
    platform::PictureScaling scaling;
    const platform::ProgramIcon* icon;
    bool active = false;
    const platform::FrameBuffer* screen = nullptr;
    WindowDisplay display;
    WindowInput input;
    BellTone tone;
    bool cursorShown = false;
    unsigned busyCalls = 0;
    std::string shownTitle = WINDOW_NAME;
    Uint32 idleWait = SHORTEST_WAIT_MS;
};

}  // namespace

std::unique_ptr<platform::Backend> createWindowBackend(int scale, bool mouse, const platform::ProgramIcon* icon,
                                                       platform::PictureScaling scaling) {
    return std::make_unique<WindowBackend>(scale, mouse, icon, scaling);
}
