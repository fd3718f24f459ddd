/*
 * Sets a window's title through SDL and then, on X11, writes two window properties itself: one
 * with the UTF-8 bytes unchanged, one with the text latin1Title makes. SDL goes first, so that the
 * properties written here replace its own.
 */
#include "platform/sdl/window_title.h"

#include <SDL_syswm.h>

#include <cstring>

namespace {

constexpr char UNKNOWN_CHARACTER = '?';

// The first code point of the UTF-8 text at `text`; `length` becomes the
// number of bytes it takes. A malformed sequence gives -1 over one byte.
long decodeCharacter(const unsigned char* text, int& length) {
    const unsigned char lead = text[0];
    length = 1;
    if (lead < 0x80) return lead;
    int more = 0;
    long value = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        value = lead & 0x07;
    } else {
        return -1;
    }
    for (int i = 1; i <= more; ++i) {
        // The terminating zero is no continuation byte, so a sequence cut short by the end of the
        // text stops here. `length` is still 1, and the caller goes on with the next byte.
        if ((text[i] & 0xC0) != 0x80) return -1;
        // Each byte adds six bits: E2 80 94 gives 0x2, 0x80, then 0x2014, the long dash.
        value = value << 6 | (text[i] & 0x3F);
    }
    length = more + 1;
    return value;
}

}  // namespace

std::string latin1Title(const char* title) {
    std::string latin1;
    const unsigned char* text = reinterpret_cast<const unsigned char*>(title);
    while (*text != '\0') {
        int length = 1;
        const long character = decodeCharacter(text, length);
        text += length;
        // Leaves out the control characters, 0x7F to 0x9F among them, and the -1 of a malformed
        // sequence.
        const bool printable = (character >= 0x20 && character < 0x7F) || (character >= 0xA0 && character <= 0xFF);
        if (printable) {
            latin1 += static_cast<char>(character);
        } else if (character >= 0x2010 && character <= 0x2015) {
            latin1 += '-';
        } else {
            latin1 += UNKNOWN_CHARACTER;
        }
    }
    return latin1;
}

void setWindowTitleEverywhere(SDL_Window* window, const char* title) {
    if (window == nullptr) return;
    // SDL keeps the title for its own use and sets it on other systems.
    SDL_SetWindowTitle(window, title);
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Window xWindow = info.info.x11.window;
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    // With format 8 the length counts bytes, without the terminating zero.
    XChangeProperty(display, xWindow, netName, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title), static_cast<int>(std::strlen(title)));
    const std::string latin1 = latin1Title(title);
    XChangeProperty(display, xWindow, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
    // Xlib buffers requests; this sends them now, without waiting for an answer.
    XFlush(display);
#endif
}
