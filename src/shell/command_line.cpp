#include "shell/command_line.h"

#include <cstdlib>
#include <cstring>

const char* const USAGE_TEXT =
    "usage: tavelin [OPTIONS] [DRAFT]\n"
    "  DRAFT            a draft file to open at start; further plain arguments are ignored\n"
    "  --headless       no window; the screen lives in memory; input comes only from --script\n"
    "  --script FILE    input events from FILE ('-' for standard input)\n"
    "  --no-mouse       behave as if no mouse driver is installed\n"
    "  --scale N        window scale (window mode only)\n"
    "  --printer TARGET where printer output goes: a file or device path, lp:QUEUE for the\n"
    "                   print spooler, or pdf:FILE (or a path ending in .pdf) for a PDF\n"
    "                   file of the printed pages\n"
    "  --paper SIZE     page size of PDF printouts: letter (the default) or a4\n"
    "  --help, --version\n";

int parseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error) {
    bool haveDraft = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        auto needsValue = [&](const char* option) {
            if (i + 1 >= argc) {
                error = std::string(option) + " needs a value";
                return false;
            }
            return true;
        };
        if (std::strcmp(argument, "--headless") == 0) {
            line.headless = true;
        } else if (std::strcmp(argument, "--script") == 0) {
            if (!needsValue(argument)) return 0;
            line.scriptPath = argv[++i];
        } else if (std::strcmp(argument, "--no-mouse") == 0) {
            line.mouse = false;
        } else if (std::strcmp(argument, "--scale") == 0) {
            if (!needsValue(argument)) return 0;
            char* end = nullptr;
            long scale = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || scale < 1 || scale > 16) {
                error = "--scale takes a whole number from 1 to 16";
                return 0;
            }
            line.scale = static_cast<int>(scale);
        } else if (std::strcmp(argument, "--printer") == 0) {
            if (!needsValue(argument)) return 0;
            line.printerTarget = argv[++i];
        } else if (std::strcmp(argument, "--paper") == 0) {
            if (!needsValue(argument)) return 0;
            const char* paper = argv[++i];
            if (std::strcmp(paper, "letter") != 0 && std::strcmp(paper, "a4") != 0) {
                error = "--paper takes letter or a4";
                return 0;
            }
            line.a4Paper = std::strcmp(paper, "a4") == 0;
        } else if (std::strcmp(argument, "--help") == 0) {
            line.help = true;
        } else if (std::strcmp(argument, "--version") == 0) {
            line.version = true;
        } else if (argument[0] == '-' && argument[1] == '-') {
            error = std::string("unknown option ") + argument;
            return 0;
        } else if (!haveDraft) {
            line.draftPath = argument;
            haveDraft = true;
        }
    }
    if (!line.scriptPath.empty() && !line.headless) {
        error = "--script needs --headless";
        return 0;
    }
    return 1;
}
