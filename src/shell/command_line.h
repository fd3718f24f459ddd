// The command line: options of this port, and the one draft name the program
// takes. Further plain arguments are ignored, as the original program did.
#pragma once

#include <string>

#include "platform/picture_layout.h"
#include "shell/render_command.h"
#include "shell/sheet_command.h"

struct CommandLine {
    bool headless = false;
    std::string scriptPath;  // empty: no script
    bool mouse = true;
    int scale = 2;
    // --scale N: whole scales only; --scale fit: always the largest size.
    platform::PictureScaling scaling = platform::PictureScaling::AUTOMATIC;
    std::string printerTarget;
    bool a4Paper = false;  // PDF printouts on A4 rather than US Letter
    std::string draftPath;  // empty: start with the title screen
    // --open FILE: FILE's folder becomes the working folder and FILE is opened
    // there; it takes the place of draftPath. Empty: not given, or given last
    // without a file (a launcher's "%f" with no file chosen).
    std::string openPath;
    // --convert IN OUT: convert a draft file and end, without a window.
    bool convert = false;
    std::string convertFrom;
    std::string convertTo;
    bool render = false;  // --render: draw the draft to a picture, start nothing
    RenderRequest renderRequest;
    // --fit: --convert, --render and --sheet keep what fits of a WIF draft
    // too large instead of refusing it (renderRequest.fit and sheetRequest.fit
    // are set from it).
    bool fit = false;
    bool sheet = false;  // --sheet: write the draft sheet, start nothing
    SheetRequest sheetRequest;
    bool help = false;
    bool version = false;
};

// Fills `line` from the arguments (argv[0] excluded). Returns true when they
// make sense, false with a message in `error` when they do not.
[[nodiscard]] bool parseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error);

extern const char* const USAGE_TEXT;
// The line on standard error after the program's own message when a window
// was asked for and no display could be opened.
extern const char* const NO_DISPLAY_TEXT;
