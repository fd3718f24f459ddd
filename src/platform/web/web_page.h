// The page around the program: the calls into the page's own script that
// show the screen on its canvas, set the pointer, sound the bell and let the
// program's waits yield to the browser. Only the web backend calls them.
#pragma once

#include <cstdint>

// The page's script defines these with C names, so Asyncify can be told which
// of them yields (pageWait).
extern "C" {

// Copies 640 x 480 RGBA pixels (row by row, 4 bytes each) onto the canvas,
// then tells the page (Module.frameShown), which may show the canvas again
// at another size.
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
// path into `from`, the name of the draft to make of it into `name` (UTF-8,
// each cut to `size` bytes with the terminating zero) and whether a draft of
// that name may be replaced into `replace`. Returns 0 when none waits.
int pageTakeImport(char* from, char* name, int size, int* replace);

// Tells the page how the import of the staged file `from` ended: `outcome`
// is a WebImport (web_backend.h) as a number, `message` its line for the
// weaver. The page removes the staged file, shows the outcome and keeps the
// working folder in IndexedDB.
void pageImportDone(const char* from, int outcome, const char* message);

// Takes the oldest request the page has made of the program ("draft",
// "wif", "paper a4", "paper letter") into `request` (cut to `size` bytes
// with the terminating zero). Returns 0 when none waits.
int pageTakeRequest(char* request, int size);

// Offers the weaver a file to download: `count` bytes under the file name
// `name`. The page copies the bytes.
void pageOfferDownload(const char* name, const uint8_t* bytes, int count);

// Tells the page what it shows of the program: whether the draft differs
// from the one last kept (leaving would lose work), whether the program
// waits for typed text, and the draft's name ("" without one).
void pageSetState(bool draftChanged, bool readingText, const char* draftName);

// Whether the page holds a key for the program, typed into its text field or
// pressed on its on-screen keys.
bool pageKeyWaiting();

// Takes the oldest such key as its DOM key value into `key` (cut to `size`
// bytes with the terminating zero). Returns 0 when none waits.
int pageTakeKey(char* key, int size);

// Gives the page the program's keys for its Keys panel, one
// "SECTION\tKEY\tWHAT" line each.
void pageShowKeys(const char* guide);

// 1 when the page has asked for a draft sheet since the last call, else 0.
int pageTakeSheetRequest();

// Tells the page how its draft sheet came out: `written` 1 with the file at
// `path`, which the page offers for download, or 0 with the reason in
// `message`.
void pageSheetDone(const char* path, int written, const char* message);

// Makes `title` (UTF-8) the page's title, which the browser shows on its tab.
void pageSetTitle(const char* title);

}  // extern "C"
