// The --convert command: one draft file read, the other kind written.
#include "shell/convert_command.h"

#include <cctype>

#include "draft/draft.h"
#include "draft/draft_file.h"
#include "draft/draft_loader.h"
#include "draft/wif_writer.h"

namespace {

bool endsWith(const std::string& name, const char* extension) {
    const std::string ending(extension);
    if (name.size() <= ending.size()) return false;
    for (size_t i = 0; i < ending.size(); ++i) {
        const char c = name[name.size() - ending.size() + i];
        if (std::tolower(static_cast<unsigned char>(c)) != ending[i]) return false;
    }
    return true;
}

}  // namespace

int convertDraftFile(const char* from, const char* to, const char* version, std::string& reason,
                     std::string& notice) {
    const std::string target(to);
    if (target.empty()) {
        reason = "the output file name is empty";
        return 0;
    }
    const bool toWif = target == "-" || endsWith(target, ".wif");
    if (!toWif && !endsWith(target, ".tvd")) {
        reason = target + " must end in .tvd or .wif";
        return 0;
    }
    // The draft starts as the program starts it, so a WIF without a palette
    // or yarn sizes of its own gets the start-up ones. The program's own
    // draft is left alone: the page converts imported files while the
    // program runs.
    Draft draft = startupDraft();
    DraftFileRead read = readDraftFileOfEitherKind(from, draft);
    if (read.result != DraftLoad::READ) {
        reason = read.reason;
        return 0;
    }
    notice = read.notice;
    const int written = toWif ? saveWifFile(to, draft, version) : saveDraftFile(to, draft) == DraftSave::SAVED;
    if (!written) {
        reason = target == "-" ? "cannot write the standard output" : "cannot write " + target;
        return 0;
    }
    return 1;
}
