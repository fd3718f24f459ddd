// The web backend: the program's screen on a canvas in a browser page, with
// the page's keyboard and mouse events and the browser's clock. The program's
// waits yield to the browser through Asyncify, so its code runs unchanged.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

// Makes a draft of our own from a file the page imports: reads `from` and
// writes the draft to `to`. Returns 1 when `to` was written, with `message`
// holding a line the weaver should hear about, or nothing; returns 0 with the
// reason in `message`, leaving `to` as it was.
using WebImportHandler = int (*)(const char* from, const char* to, std::string& message);

// Writes the draft sheet of the draft on the screen for the page to offer:
// returns 1 with the file's path in `path`, or 0 with the reason in
// `message`.
using WebSheetHandler = int (*)(std::string& path, std::string& message);

// Creates the web backend; mouse false behaves as if no mouse driver were
// installed. The backend hands each file the page stages for import to
// `import` at the program's waits, between its own steps, and each request
// of the page for a draft sheet to `sheet` while the program waits for
// input, and tells the page the outcome; with no handler every import or
// sheet is refused.
std::unique_ptr<platform::Backend> createWebBackend(bool mouse, WebImportHandler import, WebSheetHandler sheet);
