#include "platform/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/key_buffer.h"
#include "platform/mouse_changes.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_page.h"

namespace {

using platform::FrameBuffer;

// The same rhythm as the window: a wait ends at once when input arrives, and
// while nothing happens the waits grow so an idle page wakes only a few times
// a second.
constexpr int SHORTEST_WAIT_MS = 10;
constexpr int LONGEST_WAIT_MS = 250;
// During long work the page is given the screen (and its events) this often.
constexpr double BUSY_YIELD_MS = 50;
constexpr unsigned BUSY_CALLS_PER_CHECK = 64;
constexpr int REPEAT_DELAY_MS = 50;
// Room for a staged file's path or its draft's name, a request or a key's
// name from the page; the page's are far shorter.
constexpr int IMPORT_PATH_SIZE = 512;
constexpr int REQUEST_SIZE = 64;

const char* const CANVAS = "#canvas";

class WebBackend final : public platform::Backend {
public:
    WebBackend(bool mouse, WebProgramLink programLink) : mouseInstalled(mouse), link(std::move(programLink)) {}
    ~WebBackend() override { leaveGraphicsMode(); }

    bool enterGraphicsMode(const FrameBuffer& frameBuffer) override {
        if (active) return true;
        active = true;
        screen = &frameBuffer;
        listen(true);
        pageShowPointer(false);
        pageShowKeys(link.keyGuide.c_str());
        present(true);
        return true;
    }

    void leaveGraphicsMode() override {
        if (!active) return;
        listen(false);
        active = false;
        screen = nullptr;
        pageShowPointer(true);
    }

    void busy() override {
        if (!active || ++busyCalls % BUSY_CALLS_PER_CHECK != 0) return;
        if (emscripten_get_now() - lastYield < BUSY_YIELD_MS) return;
        yieldBriefly();
    }

    bool keyWaiting() override {
        // A loop that only asks whether a key is there still lets the page
        // deliver one now and then.
        if (keys.empty() && active && emscripten_get_now() - lastYield >= BUSY_YIELD_MS) yieldBriefly();
        return !keys.empty();
    }

    int readKeyByte() override {
        while (keys.empty()) waitForInput();
        int byte = keys.front();
        keys.pop_front();
        return byte;
    }

    void waitForInput() override {
        bool drew = present(false);
        arrived = false;
        // A key the page holds for the program is given at once.
        wait(pageKeyWaiting() ? 0 : idleWait);
        if (keys.empty()) takePageKey();
        takeSheetRequests();
        idleWait = drew || arrived ? SHORTEST_WAIT_MS : std::min(idleWait * 2, LONGEST_WAIT_MS);
    }

    void repeatDelay() override {
        present(false);
        double end = emscripten_get_now() + REPEAT_DELAY_MS;
        for (double now = emscripten_get_now(); now < end; now = emscripten_get_now()) {
            wait(static_cast<int>(end - now) + 1);
        }
    }

    int mouseReset() override {
        if (!mouseInstalled) return 0;
        resetMouseChanges(mouse, {FrameBuffer::WIDTH / 2, FrameBuffer::HEIGHT / 2, mouse.latest.buttons});
        cursorShown = false;
        applyCursor();
        return -1;  // the driver's "installed" answer
    }

    int mouseButtonCount() override { return mouseInstalled ? 2 : 0; }

    void mouseShow() override {
        if (!mouseInstalled) return;
        cursorShown = true;
        applyCursor();
    }

    void mouseHide() override {
        if (!mouseInstalled) return;
        cursorShown = false;
        applyCursor();
    }

    platform::MouseReading readMouse() override { return takeMouseChange(mouse); }

    // A page cannot move the system pointer; the driver's position moves and
    // the next real movement takes over from there.
    void mouseMoveTo(int x, int y) override {
        if (mouseInstalled) placeMousePointer(mouse, x, y);
    }

    long clockSeconds() override { return static_cast<long>(std::time(nullptr)); }

    void sleepUntilNextSecond() override {
        present(false);
        std::time_t start = std::time(nullptr);
        while (std::time(nullptr) == start) {
            double now = emscripten_date_now();
            int toNext = 1000 - static_cast<int>(static_cast<long long>(now) % 1000);
            wait(std::max(toNext, 1));
        }
    }

    void bell() override { pageRingBell(); }

    void consoleText(const char* text) override { std::fputs(text, stderr); }

    // The browser shows the page's title on its tab, as a window system shows
    // a window's. A page has no close request the program could answer
    // (leaving it cannot be asked about) and no termination signals.
    void setWindowTitle(const char* title) override { pageSetTitle(title); }

private:
    // Shows the screen when it differs from what the canvas shows, or always
    // when `force` is set. Returns true when it drew.
    bool present(bool force) {
        if (!active || screen == nullptr) return false;
        bool same = shownValid && std::memcmp(shown.pixels, screen->pixels, sizeof shown.pixels) == 0 &&
                    std::memcmp(shown.palette, screen->palette, sizeof shown.palette) == 0;
        if (same && !force) return false;
        std::memcpy(&shown, screen, sizeof shown);
        shownValid = true;
        uint32_t colours[16];
        for (int i = 0; i < 16; ++i) {
            uint32_t red = platform::displayLevel8(shown.palette[i][0] & 63);
            uint32_t green = platform::displayLevel8(shown.palette[i][1] & 63);
            uint32_t blue = platform::displayLevel8(shown.palette[i][2] & 63);
            // The canvas's bytes are red, green, blue, alpha; wasm is little-endian.
            colours[i] = red | green << 8 | blue << 16 | 0xFF000000u;
        }
        rgba.resize(static_cast<std::size_t>(FrameBuffer::WIDTH) * FrameBuffer::HEIGHT);
        uint32_t* out = rgba.data();
        for (int y = 0; y < FrameBuffer::HEIGHT; ++y) {
            for (int x = 0; x < FrameBuffer::WIDTH; ++x) *out++ = colours[shown.pixels[y][x] & 15];
        }
        pageShowFrame(reinterpret_cast<const uint8_t*>(rgba.data()));
        return true;
    }

    // Gives the browser a turn: the canvas is painted and waiting events come in.
    void yieldBriefly() {
        present(false);
        wait(0);
    }

    void wait(int milliseconds) {
        pageWait(milliseconds);
        lastYield = emscripten_get_now();
        takeImports();
        takeRequests();
        tellState();
    }

    // The page only stages the files the weaver imports: reading them and
    // writing drafts is the program's own work, done here on its own stack
    // and never from the page's event handlers while the program is
    // suspended. It leaves the screen alone.
    void takeImports() {
        char from[IMPORT_PATH_SIZE];
        char name[IMPORT_PATH_SIZE];
        int replace = 0;
        while (pageTakeImport(from, name, IMPORT_PATH_SIZE, &replace)) {
            std::string message = "this page cannot import drafts";
            WebImport outcome = WebImport::REFUSED;
            if (link.importFile != nullptr) {
                message.clear();
                outcome = link.importFile(from, name, replace != 0, message);
            }
            pageImportDone(from, static_cast<int>(outcome), message.c_str());
        }
    }

    // The page's other requests: the draft on screen to download, as a file
    // of our own or as WIF text, and the paper of the printouts.
    void takeRequests() {
        char request[REQUEST_SIZE];
        while (pageTakeRequest(request, REQUEST_SIZE)) {
            const std::string asked = request;
            if ((asked == "draft" || asked == "wif") && link.draftFile != nullptr) {
                std::string name;
                std::string bytes;
                link.draftFile(asked == "wif", name, bytes);
                pageOfferDownload(name.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
            } else if ((asked == "paper a4" || asked == "paper letter") && link.choosePaper != nullptr) {
                link.choosePaper(asked == "paper a4");
            }
        }
    }

    // Keeps the settings and tells the page what it shows of the program,
    // when that has changed since it was told last.
    void tellState() {
        if (link.keepSettings != nullptr) link.keepSettings();
        if (link.describe == nullptr) return;
        WebProgramState now;
        link.describe(now);
        if (toldState && now == told) return;
        told = now;
        toldState = true;
        pageSetState(now.draftChanged, now.readingText, now.draftName.c_str());
    }

    // One key the page holds (typed into its text field or pressed on its
    // on-screen keys) goes into the buffer per wait for input, as a script's
    // typed text does, so a dialog that drops keys typed ahead loses none.
    void takePageKey() {
        char key[REQUEST_SIZE];
        while (pageTakeKey(key, REQUEST_SIZE)) {
            unsigned char bytes[2];
            const int count = webKeyBytes(key, bytes);
            if (count == 0) continue;
            platform::pushKeyBytes(keys, bytes, count);
            arrived = true;
            return;
        }
    }

    // A draft sheet the page asked for is made from the program's own
    // draft, with the renderer's scratch tables, so only while the program
    // waits for input, never from a yield in the middle of its work.
    void takeSheetRequests() {
        while (pageTakeSheetRequest()) {
            std::string path;
            std::string message;
            int written = 0;
            if (link.draftSheet != nullptr) written = link.draftSheet(path, message);
            else message = "this page cannot make draft sheets";
            pageSheetDone(path.c_str(), written, message.c_str());
        }
    }

    void applyCursor() { pageShowPointer(mouseInstalled && cursorShown); }

    void inputArrived() {
        arrived = true;
        pageWake();
    }

    void listen(bool on) {
        void* self = on ? this : nullptr;
        emscripten_set_keydown_callback(CANVAS, self, true, on ? onKeyDown : nullptr);
        emscripten_set_mousedown_callback(CANVAS, self, true, on ? onMouse : nullptr);
        // Moves and releases are followed outside the canvas too, so a drag
        // that leaves it still ends.
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, on ? onMouse : nullptr);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, on ? onMouse : nullptr);
    }

    static EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void* data) {
        // Shortcuts of the browser and the desktop stay theirs, and so does
        // the key that leaves the screen for the page's buttons.
        if (event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
        if (webKeyLeavesScreen(event->key, event->shiftKey)) return EM_FALSE;
        unsigned char bytes[2];
        int count = webKeyBytes(event->key, bytes);
        if (count == 0) return EM_FALSE;
        auto* backend = static_cast<WebBackend*>(data);
        platform::pushKeyBytes(backend->keys, bytes, count);
        backend->inputArrived();
        return EM_TRUE;
    }

    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* data) {
        auto* backend = static_cast<WebBackend*>(data);
        if (!backend->mouseInstalled) return EM_FALSE;
        platform::MouseReading state = backend->mouse.latest;
        pageScreenPoint(event->clientX, event->clientY, &state.x, &state.y);
        int bit = event->button == 0 ? 1 : event->button == 2 ? 2 : 0;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) state.buttons |= bit;
        if (type == EMSCRIPTEN_EVENT_MOUSEUP) state.buttons &= ~bit;
        recordMouseState(backend->mouse, state);
        backend->inputArrived();
        // Only presses on the canvas are kept from the page; moves and
        // releases elsewhere stay the page's.
        return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
    }

    bool mouseInstalled;
    WebProgramLink link;
    WebProgramState told;
    bool toldState = false;
    bool active = false;
    bool cursorShown = false;
    bool arrived = false;
    const FrameBuffer* screen = nullptr;
    FrameBuffer shown{};
    bool shownValid = false;
    std::vector<uint32_t> rgba;
    std::deque<unsigned char> keys;
    MouseChanges mouse;
    unsigned busyCalls = 0;
    double lastYield = 0;
    int idleWait = SHORTEST_WAIT_MS;
};

}  // namespace

std::unique_ptr<platform::Backend> createWebBackend(bool mouse, WebProgramLink link) {
    return std::make_unique<WebBackend>(mouse, std::move(link));
}
