/*
 * Looks for a running window manager through a property of the X11 root window, and answers true
 * when the window cannot be identified as an X11 one.
 */
#include "platform/sdl/window_manager.h"

#include <SDL_syswm.h>

bool windowManagerPresent(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless the version is filled in first.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    // A compliant manager keeps _NET_SUPPORTING_WM_CHECK on the root window
    // for as long as it runs.
    Display* display = info.info.x11.display;
    // True means the atom is not created: None shows that no client has ever used the name.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &left, &data);
    // Asking for a missing property also succeeds, but leaves the type None.
    const bool present = status == Success && type == XA_WINDOW && count == 1;
    if (data != nullptr) XFree(data);
    return present;
#else
    (void)window;
    return true;
#endif
}
