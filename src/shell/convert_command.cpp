// The --convert command: one draft file read, the other kind written.
#include "shell/convert_command.h"

#include "draft/draft.h"
#include "draft/draft_file.h"
#include "draft/draft_loader.h"
#include "draft/wif_writer.h"
#include "platform/file_names.h"

bool convertDraftFile(const char* from, const char* to, const char* version, const WifReadOptions& options,
                     std::string& reason, std::vector<std::string>& notices) {
    const std::string target(to);
    if (target.empty()) {
        reason = "the output file name is empty";
        return false;
    }
    const bool toWif = target == "-" || platform::nameEndsWith(target, ".wif");
    if (!toWif && !platform::nameEndsWith(target, ".tvd")) {
        reason = target + " must end in .tvd or .wif";
        return false;
    }
    // The draft starts as the program starts it, so a WIF without a palette
    // or yarn sizes of its own gets the start-up ones. The program's own
    // draft is left alone: the page converts imported files while the
    // program runs.
    Draft draft = startupDraft();
    DraftFileRead read = readDraftFileOfEitherKind(from, draft, options);
    if (read.result != DraftLoad::READ) {
        reason = read.reason;
        return false;
    }
    notices = read.notices;
    const int written = toWif ? saveWifFile(to, draft, version, options.pixelsPerInch)
                              : saveDraftFile(to, draft) == DraftSave::SAVED;
    if (!written) {
        reason = target == "-" ? "cannot write the standard output" : "cannot write " + target;
        return false;
    }
    return true;
}
