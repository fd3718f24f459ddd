// The program's draft to and from files, with the messages for each failure.
#include "files/draft_io.h"

#include <string>

#include "draft/draft.h"
#include "draft/draft_file.h"
#include "draft/draft_loader.h"
#include "platform/platform.h"
#include "platform/terminal_text.h"
#include "render/calibration.h"
#include "ui/console.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

// A line break, then as much text as fills a row with the eight spaces that
// showMessage adds.
constexpr size_t MESSAGE_WIDTH = 1 + TEXT_COLUMNS - 8;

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

// A line about a file opened from outside the program: a message on the
// title bar's second row, padded so that it covers a longer one before it,
// and the same line on standard error for whoever started the program. The
// line may quote the file's name or text, so its control characters are
// shown escaped in both places.
void tellAboutFile(const std::string& line) {
    const std::string printable = platform::printableText(line);
    const std::string errorLine = "tavelin: " + printable + "\n";
    platform::current().consoleText(errorLine.c_str());
    std::string message = "\n" + printable;
    if (message.size() < MESSAGE_WIDTH) message.resize(MESSAGE_WIDTH, ' ');
    showMessage(message.c_str());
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

bool loadStartupDraftWithMessages(const char* path) {
    const WifReadOptions options{DraftFit::KEEP_WHAT_FITS, screenCalibration.pixelsPerInch};
    DraftFileRead read = readDraftFileOfEitherKind(path, draftState.draft, options);
    if (read.result == DraftLoad::READ) {
        for (const std::string& notice : read.notices) tellAboutFile(std::string(path) + ": " + notice);
        return true;
    }
    if (read.kind == DraftKind::TAVELIN) {
        reportUnloaded(read.result, path);
    } else {
        tellAboutFile(read.reason);
    }
    return false;
}

bool loadDraftWithMessages(const char* path) {
    DraftLoad result = loadDraftFile(path, draftState.draft);
    if (result == DraftLoad::READ) return true;
    reportUnloaded(result, path);
    return false;
}

bool saveDraftWithMessages(const char* path) {
    switch (saveDraftFile(path, draftState.draft)) {
    case DraftSave::SAVED:
        return true;
    case DraftSave::NO_MEMORY:
        showMessage("memory problem \n saving file");
        break;
    case DraftSave::CANNOT_WRITE:
        showMessage("problem opening file ");
        break;
    }
    return false;
}
