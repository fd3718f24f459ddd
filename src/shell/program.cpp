#include "shell/program.h"

#include "colour/palette.h"
#include "files/draft_io.h"
#include "files/file_commands.h"
#include "files/kept_draft.h"
#include "platform/end_requests.h"
#include "platform/platform.h"
#include "render/sample_buffer.h"
#include "render/woven_view.h"
#include "settings/settings_store.h"
#include "shell/banner.h"
#include "shell/critical_error.h"
#include "shell/held_settings.h"
#include "shell/main_loop.h"
#include "shell/program_reset.h"
#include "shell/shutdown.h"
#include "shell/title_screen.h"
#include "ui/console.h"
#include "ui/input.h"
#include "ui/surface.h"

namespace {

constexpr int EXIT_NO_GRAPHICS = 1;

constexpr const char* NO_GRAPHICS_MESSAGE =
    "SORRY - YOUR COMPUTER DOESN'T SUPPORT VGA GRAPHICS \n IN THE MANNER REQUIRED BY THIS PROGRAM";

// The draft named on the command line, drawn as it is: the cloth is not
// mirrored for drawFromRight, the title line keeps calling it "untitled", and
// the view flags stay as they are; a WIF file is read as well as a draft file
// of our own. A draft that cannot be read has had its message from the
// reader; the title screen stands in for it. A draft opened as Files, Open
// opens it is named and drawn as Open does instead.
void showStartupDraft(const char* draftPath, DraftOpening opening) {
    if (draftPath == nullptr || draftPath[0] == '\0') {
        showTitleScreen();
        return;
    }
    showBanner();
    if (opening == DraftOpening::AS_FILES_OPEN) {
        if (!openDraftFileByName(draftPath)) showTitleScreen();
        return;
    }
    if (loadStartupDraftWithMessages(draftPath)) {
        loadPaletteToDisplay();
        drawWovenViewBare(false);
    } else {
        showTitleScreen();
    }
}

}  // namespace

int runProgram(const char* programPath, const char* draftPath, DraftOpening opening) {
    // The draft, its flags and every table start from their start values
    // (the yarn geometry, printerOk and the settings are not zero).
    resetProgram();
    input.mousePresent = resetMouse();
    if (!setGraphicsMode()) {
        restoreDisplayMode();
        consolePrint(NO_GRAPHICS_MESSAGE);
        consolePrint("\n");
        return EXIT_NO_GRAPHICS;
    }
    installCriticalErrorHandler();
    // A termination signal ends the program as "y" to the exit question
    // does; a closed window asks that question from the main loop.
    platform::setTerminationHandler(shutdown);
    platform::installTerminationSignals();
    Settings settings = heldSettings();
    loadSettings(programPath, settings, draftState.draft);
    holdSettings(settings);
    setStartupPalette();
    // Without a buffer the program runs on, the message shown; only the
    // sample print misses it.
    (void)setUpSampleBuffer();
    showStartupDraft(draftPath, opening);
    // What the weaver sees at start is what leaving would lose nothing of.
    keepDraftAsItIs();
    if (input.mousePresent != 0) setupMouse();
    mainLoop();
    shutdown();
}
