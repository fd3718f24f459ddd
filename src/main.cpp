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
#include "platform/null_backend.h"
#include "platform/printer_port.h"
#ifdef TAVELIN_WITH_WINDOW
#include "platform/sdl/window_backend.h"
#endif
#ifdef TAVELIN_WITH_WEB
#include "platform/web/web_backend.h"
#endif
#include "shell/command_line.h"
#include "shell/program.h"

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
}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    std::string error;
    if (!parseCommandLine(argc, argv, line, error)) {
        std::fprintf(stderr, "tavelin: %s\n%s", error.c_str(), USAGE_TEXT);
        return EXIT_USAGE;
    }
    if (line.help) {
        std::fputs(USAGE_TEXT, stdout);
        return 0;
    }
    if (line.version) {
        std::printf("tavelin %s\n", TAVELIN_VERSION);
        return 0;
    }

    std::unique_ptr<platform::Backend> backend;
#if defined(TAVELIN_WITH_WEB)
    // In a page the program has the page's canvas and nothing else.
    backend = createWebBackend(line.mouse);
#else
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
        backend = createWindowBackend(line.scale, line.mouse);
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
                                                                   : "");
    platform::install(backend.get());
    int status = runProgram(argv[0], line.draftPath.c_str());
#ifdef TAVELIN_WITH_WEB
    // In a page, main returns into the browser's event loop after its waits
    // have yielded; only exit() ends the program there, so the page learns
    // that it has ended.
    std::exit(status);
#endif
    return status;
}
