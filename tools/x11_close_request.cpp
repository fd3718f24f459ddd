// Asks an X11 window to close the way a window manager does when its close
// button is pressed: a WM_DELETE_WINDOW message of the WM_PROTOCOLS kind. The
// window test uses it, since xdotool can only destroy a window or kill its
// client.
//
// Usage: x11_close_request WINDOW_ID   (the display comes from DISPLAY)
#include <X11/Xlib.h>

#include <cstdio>

#include "x11_window_tool.h"

int main(int argc, char** argv) {
    Window window = None;
    int status = 0;
    Display* display = openWindowDisplay(argc, argv, window, status);
    if (display == nullptr) return status;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return sent != 0 ? 0 : 1;
}
