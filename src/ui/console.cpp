/*
 * Sends messages to the platform's console, and first to the screen when graphics mode is on.
 */
#include "ui/console.h"

#include <cstdarg>
#include <cstdio>

#include "platform/platform.h"
#include "ui/surface.h"

void consolePrint(const char* text) {
    if (surface.graphicsMode) outText(text);
    platform::current().consoleText(text);
}

void consolePrintf(const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    // Text beyond 511 characters is cut off, still null-terminated.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    consolePrint(text);
}
