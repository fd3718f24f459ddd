// The --sheet command: the draft sheet of a draft file written as PDF, SVG
// or PNG, without starting any backend.
#pragma once

#include <string>

#include "sheet/sheet_facts.h"

struct SheetRequest {
    std::string input;
    std::string output;
    int floatLimit = DEFAULT_FLOAT_LIMIT;
    bool a4Paper = false;  // PDF sheets on A4 rather than US Letter
    bool fit = false;      // a draft too large for the program is fitted, not refused
};

// Reads the draft file (a ".tvd" or a WIF file, as --convert reads it) and
// writes its sheet to the output in the format the output's extension names,
// with the file's name (without its folder and extension) as the draft's
// name and the screen calibration of the settings file the program started
// as `programPath` would use (which also measures a WIF's yarn sizes). A WIF
// too large for the program is fitted when the request says so, else
// refused. Returns 0 when the sheet was written; the notices about the draft
// (what was kept, colours merged) go to standard error. Otherwise returns
// 1 with a one-line reason in `reason`, and a file that stood at the output
// is left as it was.
int makeDraftSheet(const SheetRequest& request, const char* programPath, std::string& reason);

// Writes the sheet of the program's own draft as the screen has it (its
// name, "untitled" without one, and the calibration in force) to `path` as
// writeDraftSheet does, on US Letter. Returns true when it was written, else false
// with the reason in `reason`.
[[nodiscard]] bool makeProgramDraftSheet(const std::string& path, std::string& reason);
