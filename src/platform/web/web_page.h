// The page around the program: the calls into the page's own script that
// show the screen on its canvas, set the pointer, sound the bell and let the
// program's waits yield to the browser. Only the web backend calls them.
#pragma once

#include <cstdint>

// The page's script defines these with C names, so Asyncify can be told which
// of them yields (pageWait).
extern "C" {

// Copies 640 x 480 RGBA pixels (row by row, 4 bytes each) onto the canvas.
void pageShowFrame(const uint8_t* rgba);

// Shows or hides the system pointer while it lies over the canvas.
void pageShowPointer(bool shown);

// A short 800 Hz tone through WebAudio; silent where the page has no audio.
void pageRingBell();

// Yields to the browser until `milliseconds` pass or pageWake is called,
// whichever comes first. The program's stack is kept through Asyncify.
void pageWait(int milliseconds);

// Ends a pageWait early. Safe to call from an event handler while the
// program waits, and harmless when it does not.
void pageWake();

// Where a point of the browser window (clientX, clientY) lies on the screen,
// in screen pixels; outside the canvas the values lie outside 0..639 and
// 0..479.
void pageScreenPoint(double clientX, double clientY, int* x, int* y);

// Takes the oldest file the page has staged for import, if any: its staged
// path into `from` and the draft to be written into `to` (UTF-8, each cut to
// `size` bytes with the terminating zero). Returns 0 when none waits.
int pageTakeImport(char* from, char* to, int size);

// Tells the page how the import of the staged file `from` ended: `written`
// 1 with a `message` for the weaver or "", or 0 with the reason. The page
// removes the staged file, shows the outcome and keeps the working folder in
// IndexedDB.
void pageImportDone(const char* from, int written, const char* message);

// 1 when the page has asked for a draft sheet since the last call, else 0.
int pageTakeSheetRequest();

// Tells the page how its draft sheet came out: `written` 1 with the file at
// `path`, which the page offers for download, or 0 with the reason in
// `message`.
void pageSheetDone(const char* path, int written, const char* message);

// Makes `title` (UTF-8) the page's title, which the browser shows on its tab.
void pageSetTitle(const char* title);

}  // extern "C"
