#include "shell/sheet_command.h"

#include <cstdio>

#include "draft/draft.h"
#include "draft/draft_loader.h"
#include "platform/file_names.h"
#include "platform/terminal_text.h"
#include "render/calibration.h"
#include "settings/settings_store.h"
#include "sheet/draft_sheet.h"

namespace {

// The file's own name without its folder and its last extension.
std::string draftNameOf(const std::string& path) {
    std::string name = path.substr(platform::directoryOf(path).size());
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

}  // namespace

int makeDraftSheet(const SheetRequest& request, const char* programPath, std::string& reason) {
    // The format is checked first, so a wrong name costs no reading.
    if (!canWriteSheetAs(request.output, reason)) return 1;
    // The draft starts as the program starts it, so a WIF without a palette
    // or yarn sizes of its own gets the start-up ones.
    Draft draft = startupDraft();
    const int pixelsPerInch = storedPixelsPerInch(programPath);
    const DraftFit fit = request.fit ? DraftFit::KEEP_WHAT_FITS : DraftFit::REFUSE;
    const DraftFileRead read = readDraftFileOfEitherKind(request.input.c_str(), draft, {fit, pixelsPerInch});
    if (read.result != DraftLoad::READ) {
        reason = read.reason;
        return 1;
    }
    for (const std::string& notice : read.notices) std::fprintf(stderr, "tavelin: %s\n", platform::printableText(notice).c_str());
    SheetOptions options;
    options.name = draftNameOf(request.input);
    options.pixelsPerInch = pixelsPerInch;
    options.floatLimit = request.floatLimit;
    return writeDraftSheet(draft, options, request.a4Paper ? A4_SHEET : LETTER_SHEET, request.output, reason) ? 0 : 1;
}

bool makeProgramDraftSheet(const std::string& path, std::string& reason) {
    SheetOptions options;
    options.name = draftState.fileName;
    options.pixelsPerInch = screenCalibration.pixelsPerInch;
    return writeDraftSheet(draftState.draft, options, LETTER_SHEET, path, reason);
}
