// Entry point: reads the command line, installs the window, the headless or
// the web backend, and runs the program on it.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#ifdef TAVELIN_WITH_HEADLESS
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#endif
#include "draft/draft.h"
#include "platform/files.h"
#include "platform/null_backend.h"
#include "platform/printer_port.h"
#include "platform/program_icon.h"
#include "platform/terminal_text.h"
#ifdef TAVELIN_WITH_PDF
#include "print/pdf_printer.h"
#endif
#ifdef TAVELIN_WITH_WINDOW
#include "platform/sdl/window_backend.h"
#endif
#ifdef TAVELIN_WITH_WEB
#include <cstring>

#include "draft/draft.h"
#include "files/file_dialogs.h"
#include "files/kept_draft.h"
#include "platform/file_names.h"
#include "platform/web/web_backend.h"
#include "render/calibration.h"
#include "shell/draft_download.h"
#include "shell/held_settings.h"
#include "shell/key_guide.h"
#include "ui/text_entry.h"
#endif
#include "shell/command_line.h"
#include "shell/convert_command.h"
#include "shell/open_option.h"
#include "settings/settings_store.h"
#include "shell/program.h"
#include "shell/sheet_command.h"
#ifdef TAVELIN_WITH_PNG
#include "shell/render_command.h"
#endif

namespace {
constexpr int EXIT_USAGE = 2;

#ifdef TAVELIN_WITH_HEADLESS
// A headless run whose script has run out would wait for ever; it ends with
// its own status instead, so a caller can tell it from a normal exit.
[[noreturn]] void endOnExhaustedScript() {
    std::fflush(stdout);
    std::fputs(SCRIPT_EXHAUSTED_MESSAGE, stderr);
    std::exit(EXIT_SCRIPT_EXHAUSTED);
}
#endif

#ifdef TAVELIN_WITH_WEB
// A weaver at a page has no printer for PCL: the program prints a PDF
// document into its working folder, and the page offers it for download.
constexpr const char* PROGRAM_PRINTER_TARGET = "tavelin.pdf";

// The page's "Import draft…" of a WIF file: the Open list shows only drafts
// of our own, so the file becomes one, read and written as --convert --fit
// does at the program's calibration: every open in the program keeps what
// fits of a draft too large, and the page hears what was kept, a line each.
int importIntoFolder(const char* from, const char* to, std::string& message) {
    std::string reason;
    std::vector<std::string> notices;
    if (!convertDraftFile(from, to, TAVELIN_VERSION, {DraftFit::KEEP_WHAT_FITS, screenCalibration.pixelsPerInch}, reason,
                          notices)) {
        message = reason;
        return 0;
    }
    message.clear();
    for (const std::string& notice : notices) message += (message.empty() ? "" : "\n") + notice;
    return 1;
}

// The page's "Draft sheet (PDF)": the sheet of the draft on the screen,
// written outside the working folder, which keeps drafts and settings, for
// the page to offer for download.
int sheetForPage(std::string& path, std::string& message) {
    path = std::string("/tmp/") + (draftState.fileName[0] != '\0' ? draftState.fileName : "untitled") + "-sheet.pdf";
    return makeProgramDraftSheet(path, message);
}

// An imported file becomes the draft `name` under the name Save would give
// it (upper case, NAME.tvd, or the spelling of a draft already there under
// another case), so the Open list never shows two names for one draft; a
// draft already there is replaced only when the weaver has said so.
WebImport importAsDraft(const char* from, const char* name, bool replace, std::string& message) {
    std::string path;
    if (!draftPathOf(name, path)) {
        message = std::string(name) + " is not a draft name: up to 8 letters, digits, - or _";
        return WebImport::REFUSED;
    }
    if (!replace && platform::fileExists(path.c_str())) {
        message = path;
        return WebImport::EXISTS;
    }
    return importIntoFolder(from, path.c_str(), message) ? WebImport::WRITTEN : WebImport::REFUSED;
}

void describeProgram(WebProgramState& now) {
    now.draftChanged = draftChangedSinceKept() != 0;
    now.readingText = readingTypedText() != 0;
    now.draftName.assign(draftState.fileName, strnlen(draftState.fileName, FILE_NAME_LENGTH));
}

void offerDraftFile(bool wif, std::string& name, std::string& bytes) {
    DraftDownload download = draftDownload(wif, TAVELIN_VERSION);
    name = std::move(download.name);
    bytes = std::move(download.bytes);
}

// A page can be closed at any moment without the exit question, so a changed
// setting is written to the working folder at once.
void keepSettings() { (void)saveSettingsIfChanged(heldSettings()); }

#ifdef TAVELIN_WITH_PDF
void choosePaper(bool a4) { installPdfPrinter(a4 ? PAPER_A4 : PAPER_LETTER); }
#endif

// The program's own functions for what the page asks of it and shows of it.
WebProgramLink webProgramLink() {
    WebProgramLink link;
    link.importFile = importAsDraft;
    link.describe = describeProgram;
    link.draftFile = offerDraftFile;
    link.keepSettings = keepSettings;
#ifdef TAVELIN_WITH_PDF
    link.choosePaper = choosePaper;
#endif
    link.draftSheet = sheetForPage;
    link.keyGuide = keyGuideText();
    return link;
}
#else
// Nothing named: the port's own default file.
constexpr const char* PROGRAM_PRINTER_TARGET = "";
#endif

// One line on standard error. Its text may quote a file's contents or a
// name typed by the user, whose control characters must not reach the
// terminal as they are.
void reportLine(const std::string& text) {
    std::fprintf(stderr, "tavelin: %s\n", platform::printableText(text).c_str());
}

// TAVELIN_PRINTER_TIMEOUT: seconds a printer may take no bytes before it
// counts as not ready, in place of the usual 30 (a test does not wait that
// long). Anything but a positive number of seconds leaves the usual limit.
void takePrinterStallLimit() {
    const char* setting = std::getenv("TAVELIN_PRINTER_TIMEOUT");
    if (setting == nullptr) return;
    char* end = nullptr;
    const double seconds = std::strtod(setting, &end);
    if (end == setting || *end != '\0' || !(seconds > 0 && seconds <= 24 * 60 * 60)) return;
    platform::setPrinterStallLimit(static_cast<int>(seconds * 1000 + 0.5));
}
}  // namespace

int main(int argc, char** argv) {
    // Saves, settings, printouts, conversions and pictures all keep the old
    // file when a write fails; a file-size limit must fail the write rather
    // than kill the program halfway.
    platform::letOversizedWritesFail();
    // A printer, a picture or a bell on a pipe whose reader has gone is a
    // failed write, never the end of the program with the draft unsaved.
    platform::letBrokenPipesFail();
    CommandLine line;
    std::string error;
    if (!parseCommandLine(argc, argv, line, error)) {
        reportLine(error);
        std::fputs(USAGE_TEXT, stderr);
        return EXIT_USAGE;
    }
    if (line.help) {
        std::fputs(USAGE_TEXT, stdout);
        std::printf("settings file: %s\n", settingsFilePath(argv[0]).c_str());
        return 0;
    }
    if (line.version) {
        std::printf("tavelin %s\n", TAVELIN_VERSION);
        return 0;
    }

    if (line.convert) {
        // Yarn sizes are measured at the weaver's screen calibration, read
        // from the settings file without writing it.
        const WifReadOptions options{line.fit ? DraftFit::KEEP_WHAT_FITS : DraftFit::REFUSE,
                                     storedPixelsPerInch(argv[0])};
        std::vector<std::string> notices;
        if (!convertDraftFile(line.convertFrom.c_str(), line.convertTo.c_str(), TAVELIN_VERSION, options, error,
                              notices)) {
            reportLine(error);
            return 1;
        }
        for (const std::string& notice : notices) reportLine(notice);
        return 0;
    }

    if (line.render) {
#ifdef TAVELIN_WITH_PNG
        // A picture of the draft and nothing else: no backend is started.
        line.renderRequest.pixelsPerInch = storedPixelsPerInch(argv[0]);
        const int status = renderDraftPicture(line.renderRequest, error);
        if (status != 0) reportLine(error);
        return status;
#else
        std::fputs("tavelin: this build cannot write PNG pictures\n", stderr);
        return 1;
#endif
    }

    if (line.sheet) {
        // The draft sheet and nothing else: no backend is started.
        const int status = makeDraftSheet(line.sheetRequest, argv[0], error);
        if (status != 0) reportLine(error);
        return status;
    }

    std::unique_ptr<platform::Backend> backend;
#if defined(TAVELIN_WITH_WEB)
    // In a page the program has the page's canvas and nothing else.
    backend = createWebBackend(line.mouse, webProgramLink());
#else
    if (line.headless) {
        std::vector<ScriptEvent> events;
        if (!line.scriptPath.empty()) {
            std::string text;
            if (!readScriptFile(line.scriptPath, text)) {
                reportLine("cannot read script " + line.scriptPath);
                return EXIT_USAGE;
            }
            if (!parseScript(text, events, error)) {
                reportLine(error);
                return EXIT_USAGE;
            }
        }
        setScriptExhaustedHandler(endOnExhaustedScript);
        backend = std::make_unique<HeadlessBackend>(std::move(events), line.mouse);
    } else {
#ifdef TAVELIN_WITH_WINDOW
        backend = createWindowBackend(line.scale, line.mouse, &PROGRAM_ICON, line.scaling);
#else
        // Built without the window, the program meets a machine without any
        // display: it says so and ends with status 1.
        backend = std::make_unique<platform::NullBackend>(false);
#endif
    }
#endif
    // The command line chooses the printer before the environment does.
    const char* printerFromEnvironment = std::getenv("TAVELIN_PRINTER");
    platform::setPrinterTarget(!line.printerTarget.empty() ? line.printerTarget
                               : printerFromEnvironment != nullptr ? printerFromEnvironment
                                                                   : PROGRAM_PRINTER_TARGET);
    takePrinterStallLimit();
#ifdef TAVELIN_WITH_PDF
    installPdfPrinter(line.a4Paper ? PAPER_A4 : PAPER_LETTER);
#endif
    platform::install(backend.get());
    // Last of all, since paths given before it (the script) name files from
    // the folder the program was started in.
    const StartupDraft startup = enterFolderOfOpenedFile(argv[0], line.draftPath, line.openPath);
    const int status = runProgram(startup.programPath.c_str(), startup.draftPath.c_str(), startup.opening);
#ifdef TAVELIN_WITH_WEB
    // In a page, main returns into the browser's event loop after its waits
    // have yielded; only exit() ends the program there, so the page learns
    // that it has ended. The page always has its canvas, so the note about a
    // missing display does not apply.
    std::exit(status);
#else
    // The program's own words speak of a graphics card; a user of this port
    // also needs to know what was missing and how to run without it.
    if (!line.headless) std::fputs(NO_DISPLAY_TEXT, stderr);
    return status;
#endif
}
