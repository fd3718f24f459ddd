// Prints the two names an X11 window carries for window managers, as the
// window test reads them: one line each, "_NET_WM_NAME TYPE TEXT" and
// "WM_NAME TYPE TEXT", with TYPE the property's type atom ("None" when the
// property is missing) and TEXT its bytes as they are.
//
// Usage: x11_window_names WINDOW_ID   (the display comes from DISPLAY)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <string>

#include "x11_window_tool.h"

namespace {

void printProperty(Display* display, Window window, const char* name) {
    const Atom property = XInternAtom(display, name, False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::string typeName = "None";
    std::string text;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count, &left,
                           &data) == Success &&
        type != None) {
        char* atomName = XGetAtomName(display, type);
        typeName = atomName != nullptr ? atomName : "?";
        if (atomName != nullptr) XFree(atomName);
        if (format == 8 && data != nullptr) text.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) XFree(data);
    std::printf("%s %s %s\n", name, typeName.c_str(), text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    Window window = None;
    int status = 0;
    Display* display = openWindowDisplay(argc, argv, window, status);
    if (display == nullptr) return status;
    printProperty(display, window, "_NET_WM_NAME");
    printProperty(display, window, "WM_NAME");
    XCloseDisplay(display);
    return 0;
}
