/*
 * Writes console text to standard error as given, adding no newline.
 */
#include "platform/null_backend.h"

#include <cstdio>

namespace platform {

void NullBackend::consoleText(const char* text) { std::fputs(text, stderr); }

}  // namespace platform
