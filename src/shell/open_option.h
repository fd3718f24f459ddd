// --open FILE, as a file manager starts the program on a file: the file's
// folder becomes the working folder, so the drafts around it are in the Open
// list and a save lands beside it.
#pragma once

#include <string>

#include "shell/program.h"

// What start-up is given after --open.
struct StartupDraft {
    std::string programPath;  // argv[0], or a form of it that holds after the folder changed
    std::string draftPath;    // the file to read, as it is named from the working folder
    DraftOpening opening = DraftOpening::AS_ARGUMENT;
};

// For `openPath` empty: the program path and `draftPath` as they are, read as
// the command line's draft. Otherwise the working folder becomes the folder of
// `openPath` and the file is read there under its own name: as Files, Open
// reads it when the Open list could show that name, else as the command
// line's draft (a longer name, a WIF file), so Save asks for a name in that
// folder. A folder that cannot be entered leaves the working folder as it
// was, and the file is read under `openPath` as the command line's draft.
StartupDraft enterFolderOfOpenedFile(const char* programPath, const std::string& draftPath,
                                     const std::string& openPath);
