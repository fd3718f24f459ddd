// The program's draft to and from files, with the messages for each failure.
#include "files/draft_io.h"

#include "draft/draft.h"
#include "draft/draft_file.h"
#include "ui/console.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

void reportUnreadable(const char* path) {
    consolePrintf("\nUNABLE TO OPEN %s", path);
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

}  // namespace

int loadDraftWithMessages(const char* path) {
    switch (loadDraftFile(path, state.draft)) {
    case DraftLoad::READ:
        return 1;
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
