// The web backend: the program's screen on a canvas in a browser page, with
// the page's keyboard and mouse events and the browser's clock. The program's
// waits yield to the browser through Asyncify, so its code runs unchanged.
//
// The page asks things of the program (imports, downloads, typed keys, the
// paper of its printouts) and shows things about it (whether leaving would
// lose work, whether it waits for typed text, its keys). The backend knows
// nothing of drafts or menus: main() hands it the program's own functions
// for all of that in a WebProgramLink, and the backend calls them at the
// program's waits, between its own steps, never from the page's event
// handlers while the program is suspended.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

// How an import of a file the page staged ended.
enum class [[nodiscard]] WebImport {
    REFUSED,  // not imported; the message says why
    WRITTEN,  // the draft was written; the message holds a line for the weaver, or nothing
    EXISTS,   // a draft of that name is there and replacing it was not allowed; nothing written
};

// What the page shows of the program.
struct WebProgramState {
    bool draftChanged = false;  // the draft differs from the one last saved, opened or begun
    bool readingText = false;   // the program waits for typed text
    std::string draftName;      // the draft's name, "" for a draft without one
    bool operator==(const WebProgramState&) const = default;
};

struct WebProgramLink {
    // Makes a draft named `name` (as the weaver types names in the file
    // dialogs) from the staged file `from`; a draft already there under
    // that name is replaced only when `replace` is set. `message` gets the
    // line the page shows: the reason, a notice, or the name of the draft
    // written.
    WebImport (*importFile)(const char* from, const char* name, bool replace, std::string& message) = nullptr;
    // The program's state as the page shows it.
    void (*describe)(WebProgramState& state) = nullptr;
    // The draft on screen as a file of our own (wif false) or as WIF text:
    // its file name and content.
    void (*draftFile)(bool wif, std::string& name, std::string& bytes) = nullptr;
    // Keeps the settings in the working folder when they have changed.
    void (*keepSettings)() = nullptr;
    // Prints on A4 (true) or US Letter (false) from the next printout on.
    void (*choosePaper)(bool a4) = nullptr;
    // Writes the draft sheet of the draft on the screen for the page to
    // offer: returns 1 with the file's path in `path`, or 0 with the reason
    // in `message`. Called only while the program waits for input.
    int (*draftSheet)(std::string& path, std::string& message) = nullptr;
    // The program's keys for the page's Keys panel ("SECTION\tKEY\tWHAT" a
    // line).
    std::string keyGuide;
};

// Creates the web backend; mouse false behaves as if no mouse driver were
// installed. A link without an import handler refuses every import; any other
// function left out is a request the page makes in vain.
std::unique_ptr<platform::Backend> createWebBackend(bool mouse, WebProgramLink link);
