// Entry point: reads the command line, installs the window, the headless or
// the web backend, and runs the program on it.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#ifdef TAVELIN_WITH_HEADLESS
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#endif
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
#include "platform/web/web_backend.h"
#endif
#include "shell/command_line.h"
#include "shell/convert_command.h"
#include "settings/settings_store.h"
#include "shell/program.h"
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
// of our own, so the file becomes one, read and written as --convert does.
int importIntoFolder(const char* from, const char* to, std::string& message) {
    std::string reason;
    std::string notice;
    if (!convertDraftFile(from, to, TAVELIN_VERSION, reason, notice)) {
        message = reason;
        return 0;
    }
    message = notice;
    return 1;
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
        std::string notice;
        if (!convertDraftFile(line.convertFrom.c_str(), line.convertTo.c_str(), TAVELIN_VERSION, error, notice)) {
            reportLine(error);
            return 1;
        }
        if (!notice.empty()) reportLine(notice);
        return 0;
    }

    if (line.render) {
#ifdef TAVELIN_WITH_PNG
        // A picture of the draft and nothing else: no backend is started.
        const int status = renderDraftPicture(line.renderRequest, error);
        if (status != 0) reportLine(error);
        return status;
#else
        std::fputs("tavelin: this build cannot write PNG pictures\n", stderr);
        return 1;
#endif
    }

    std::unique_ptr<platform::Backend> backend;
#if defined(TAVELIN_WITH_WEB)
    // In a page the program has the page's canvas and nothing else.
    backend = createWebBackend(line.mouse, importIntoFolder);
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
        backend = createWindowBackend(line.scale, line.mouse, &PROGRAM_ICON);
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
    const int status = runProgram(argv[0], line.draftPath.c_str());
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
