// The program's draft to and from files, with the messages for each failure.
#include "files/draft_io.h"

#include "draft/draft.h"
#include "draft/draft_file.h"
#include "draft/draft_loader.h"
#include "platform/terminal_text.h"
#include "ui/console.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

// The console also goes to the terminal: a name or a reason that quotes a
// file's text is shown with its control characters escaped.
void reportUnreadable(const char* path) {
    consolePrintf("\nUNABLE TO OPEN %s", platform::printableText(path).c_str());
    pauseTick();
    pauseTick();
    pauseTick();
}

void reportDamaged() {
    setTextColour(COLOUR_MESSAGE);
    printAt("INVALID ", 5, 1);
    printAt("TAVELIN FILE", 6, 1);
    pauseTick();
    pauseTick();
}

// Tells why reading a draft file of our own failed; `result` is not READ.
void reportUnloaded(DraftLoad result, const char* path) {
    switch (result) {
    case DraftLoad::READ:
        break;
    case DraftLoad::CANNOT_OPEN:
        reportUnreadable(path);
        break;
    case DraftLoad::NO_MEMORY:
        showMessage("\nMemory problem\nsave buffer");
        break;
    case DraftLoad::DAMAGED:
        reportDamaged();
        break;
    }
}

}  // namespace

int loadStartupDraftWithMessages(const char* path) {
    DraftFileRead read = readDraftFileOfEitherKind(path, state.draft);
    if (read.result == DraftLoad::READ) {
        if (!read.notice.empty()) consolePrintf("\n%s", platform::printableText(read.notice).c_str());
        return 1;
    }
    if (read.kind == DraftKind::TAVELIN) {
        reportUnloaded(read.result, path);
    } else {
        consolePrintf("\n%s", platform::printableText(read.reason).c_str());
        pauseTick();
        pauseTick();
        pauseTick();
    }
    return 0;
}

int loadDraftWithMessages(const char* path) {
    DraftLoad result = loadDraftFile(path, state.draft);
    if (result == DraftLoad::READ) return 1;
    reportUnloaded(result, path);
    return 0;
}

int saveDraftWithMessages(const char* path) {
    switch (saveDraftFile(path, state.draft)) {
    case DraftSave::SAVED:
        return 1;
    case DraftSave::NO_MEMORY:
        showMessage("memory problem \n saving file");
        break;
    case DraftSave::CANNOT_WRITE:
        showMessage("problem opening file ");
        break;
    }
    return 0;
}
