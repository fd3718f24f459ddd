#include "shell/open_option.h"

#include "files/file_list.h"
#include "platform/file_names.h"

StartupDraft enterFolderOfOpenedFile(const char* programPath, const std::string& draftPath,
                                     const std::string& openPath) {
    StartupDraft startup{programPath, draftPath, DraftOpening::AS_ARGUMENT};
    if (openPath.empty()) return startup;
    startup.draftPath = openPath;
    const std::string folder = platform::directoryOf(openPath);
    const std::string name = openPath.substr(folder.size());
    if (!folder.empty()) {
        // The settings file is found from the program's path, which may be
        // relative to the folder the program was started in.
        const std::string lasting = platform::lastingProgramPath(programPath);
        if (!platform::changeDirectory(folder)) return startup;
        startup.programPath = lasting;
    }
    startup.draftPath = name;
    if (!draftNameOf(name).empty()) startup.opening = DraftOpening::AS_FILES_OPEN;
    return startup;
}
