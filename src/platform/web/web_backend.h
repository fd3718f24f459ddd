// The web backend: the program's screen on a canvas in a browser page, with
// the page's keyboard and mouse events and the browser's clock. The program's
// waits yield to the browser through Asyncify, so its code runs unchanged.
#pragma once

#include <memory>

#include "platform/platform.h"

// Creates the web backend; mouse false behaves as if no mouse driver were
// installed.
std::unique_ptr<platform::Backend> createWebBackend(bool mouse);
