// Entry point: reads the command line, installs the window or the headless
// backend, and runs the program on it.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/files.h"
#include "platform/null_backend.h"
#include "platform/printer_port.h"
#include "platform/program_icon.h"
#include "print/pdf_printer.h"
#ifdef TAVELIN_WITH_WINDOW
#include "platform/sdl/window_backend.h"
#endif
#include "shell/command_line.h"
#include "shell/convert_command.h"
#include "settings/settings_store.h"
#include "shell/program.h"
#include "shell/render_command.h"

namespace {
constexpr int EXIT_USAGE = 2;

// A headless run whose script has run out would wait for ever; it ends with
// its own status instead, so a caller can tell it from a normal exit.
[[noreturn]] void endOnExhaustedScript() {
    std::fflush(stdout);
    std::fputs(SCRIPT_EXHAUSTED_MESSAGE, stderr);
    std::exit(EXIT_SCRIPT_EXHAUSTED);
}
}  // namespace

int main(int argc, char** argv) {
    // Saves, settings, printouts, conversions and pictures all keep the old
    // file when a write fails; a file-size limit must fail the write rather
    // than kill the program halfway.
    platform::letOversizedWritesFail();
    CommandLine line;
    std::string error;
    if (!parseCommandLine(argc, argv, line, error)) {
        std::fprintf(stderr, "tavelin: %s\n%s", error.c_str(), USAGE_TEXT);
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
            std::fprintf(stderr, "tavelin: %s\n", error.c_str());
            return 1;
        }
        if (!notice.empty()) std::fprintf(stderr, "tavelin: %s\n", notice.c_str());
        return 0;
    }

    if (line.render) {
        // A picture of the draft and nothing else: no backend is started.
        const int status = renderDraftPicture(line.renderRequest, error);
        if (status != 0) std::fprintf(stderr, "tavelin: %s\n", error.c_str());
        return status;
    }

    std::unique_ptr<platform::Backend> backend;
    if (line.headless) {
        std::vector<ScriptEvent> events;
        if (!line.scriptPath.empty()) {
            std::string text;
            if (!readScriptFile(line.scriptPath, text)) {
                std::fprintf(stderr, "tavelin: cannot read script %s\n", line.scriptPath.c_str());
                return EXIT_USAGE;
            }
            if (!parseScript(text, events, error)) {
                std::fprintf(stderr, "tavelin: %s\n", error.c_str());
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
    // The command line chooses the printer before the environment does.
    const char* printerFromEnvironment = std::getenv("TAVELIN_PRINTER");
    platform::setPrinterTarget(!line.printerTarget.empty() ? line.printerTarget
                               : printerFromEnvironment != nullptr ? printerFromEnvironment
                                                                   : "");
    installPdfPrinter(line.a4Paper ? PAPER_A4 : PAPER_LETTER);
    platform::install(backend.get());
    const int status = runProgram(argv[0], line.draftPath.c_str());
    // The program's own words speak of a graphics card; a user of this port
    // also needs to know what was missing and how to run without it.
    if (!line.headless) std::fputs(NO_DISPLAY_TEXT, stderr);
    return status;
}
