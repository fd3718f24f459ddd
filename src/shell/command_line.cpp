/*
 * Turns the program's arguments into a CommandLine in one pass from left to right, then checks how
 * the options combine. The loop consumes an option's values by moving its own index on, and stores
 * what it reads straight into the result, so a repeated value replaces the earlier one. Rules that
 * concern two options wait until the loop is over, which lets the options stand in any order. The
 * first failure writes the message and returns false, with the result left partly filled.
 */
#include "shell/command_line.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

// A const at namespace scope is private to its source file by default; the extern declaration in
// the included header is what makes this text and the next visible to others. The numbers in it,
// such as 7 and 254, are typed by hand and follow no constant, so a changed limit has to be
// changed here too.
const char* const USAGE_TEXT =
    "usage: tavelin [OPTIONS] [DRAFT]\n"
    "  DRAFT            a draft file to open at start, a .tvd draft or a WIF file (known by\n"
    "                   its sections); further plain arguments are ignored\n"
    "  --headless       no window; the screen lives in memory; input comes only from --script\n"
    "  --script FILE    input events from FILE ('-' for standard input)\n"
    "  --open FILE      make FILE's folder the working folder and open FILE there: a draft\n"
    "                   the Open list could show takes its name, so Save writes it back;\n"
    "                   any other file opens as DRAFT does (the desktop entry uses this)\n"
    "  --no-mouse       behave as if no mouse driver is installed\n"
    "  --scale N        window scale (window mode only); the picture then keeps whole\n"
    "                   scales in any window size and in full screen. By default a whole\n"
    "                   scale that leaves more than a quarter of the height empty gives way\n"
    "                   to the largest size that fits, kept sharp\n"
    "  --scale fit      the window as large as the desktop allows, the picture always at\n"
    "                   the largest size that fits, kept sharp\n"
    "  --printer TARGET where printer output goes: a file or device path, lp:QUEUE for the\n"
    "                   print spooler, or pdf:FILE (or a path ending in .pdf) for a PDF\n"
    "                   file of the printed pages\n"
    "  --paper SIZE     page size of PDF printouts: letter (the default) or a4\n"
    "  --convert IN OUT convert the draft file IN (.tvd or WIF) into OUT, a .tvd draft or a\n"
    "                   WIF file as OUT's extension (.tvd or .wif) says, and end: status 0\n"
    "                   when done, 1 with the reason on standard error; no window opens;\n"
    "                   OUT '-' writes the WIF file to standard output\n"
    "  --render IN OUT.png [--zoom N] [--back] [--from-right]\n"
    "                   draw the woven view of draft IN as the screen shows it and\n"
    "                   write the 640 x 448 view area to OUT.png ('-' for standard\n"
    "                   output; pixel = colour index), without a window; N is the\n"
    "                   zoom level of the Display menu (0 = 100%, 1 = 200%, -1 = 50%,\n"
    "                   ...), --back shows the back, --from-right draws from the right\n"
    "  --sheet IN OUT [--paper letter|a4] [--float-limit N] [--fit]\n"
    "                   write the draft sheet of draft IN (threading, tie-up,\n"
    "                   treadling and drawdown) to OUT, a PDF split over pages,\n"
    "                   or one SVG or PNG picture, as OUT's extension says ('-'\n"
    "                   for a PDF on standard output);\n"
    "                   floats longer than N threads (7; 0 for none) are\n"
    "                   outlined; --fit fits a WIF too large for the program\n"
    "                   as opening it does; no window opens\n"
    "  --fit            with --convert, --render or --sheet: of a WIF draft wider\n"
    "                   or longer than 254 ends or picks, keep as many whole\n"
    "                   repeats as fit (or else the first 254) and say so,\n"
    "                   instead of refusing it\n"
    "  -h, --help       this text, and where the settings file is\n"
    "  -V, --version    the program's version\n";

const char* const NO_DISPLAY_TEXT =
    "tavelin: no display found (neither X11 nor Wayland); --headless runs without one\n";

namespace {

// Reads `text` as a whole number from `low` to `high`: all of it a number in
// base 10, nothing more, not out of range.
bool readWholeNumber(const char* text, long low, long high, long& value) {
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    char* end = nullptr;
    errno = 0;
    // The result is stored before it is checked, so on a false return the caller's variable may
    // hold a number that was refused.
    value = std::strtol(text, &end, 10);
    // An end equal to the start means no digits, as for an empty text; anything left after the
    // digits, as in "12x", fails too. The errno test matters where long is as small as int: strtol
    // then clamps an overflow to INT_MAX, which the range given for --zoom would let through.
    return end != text && *end == '\0' && errno == 0 && value >= low && value <= high;
}

}  // namespace

// The function only sets fields and never resets them, so `line` has to arrive with its default
// values.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error) {
    // A flag of its own rather than a test of draftPath, so an empty first plain argument still
    // counts as the one draft name.
    bool haveDraft = false;
    // The last option that only --render takes, to name it when --render is
    // missing; the same for --sheet.
    const char* renderOption = nullptr;
    const char* sheetOption = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        // Only checks that another argument follows; the caller moves the index on. What follows
        // is not looked at, so "--script --headless" takes "--headless" as the path.
        auto needsValue = [&](const char* option) {
            if (i + 1 >= argc) {
                error = std::string(option) + " needs a value";
                return false;
            }
            return true;
        };
        // The batch commands take the file to read and the file to write.
        auto takeTwoFiles = [&](const char* need, bool& command, std::string& from, std::string& to) {
            // Both files must exist before either is taken. With argc 4 and the command at index
            // 1, 1 + 2 is below 4, so arguments 2 and 3 are taken; with argc 3 the command is
            // refused.
            if (i + 2 >= argc) {
                error = need;
                return false;
            }
            command = true;
            // The index is captured by reference, so it ends on the second file and the loop's own
            // increment goes on to the argument after it.
            from = argv[++i];
            to = argv[++i];
            return true;
        };
        if (std::strcmp(argument, "--headless") == 0) {
            line.headless = true;
        } else if (std::strcmp(argument, "--script") == 0) {
            if (!needsValue(argument)) return false;
            line.scriptPath = argv[++i];
        } else if (std::strcmp(argument, "--no-mouse") == 0) {
            line.mouse = false;
        } else if (std::strcmp(argument, "--scale") == 0) {
            if (!needsValue(argument)) return false;
            // The index moves on here, so argv[i] below is already the value. "fit" is tried first
            // because it is no number; it leaves line.scale as it was.
            if (std::strcmp(argv[++i], "fit") == 0) {
                line.scaling = platform::PictureScaling::FIT;
                continue;
            }
            long scale = 0;
            if (!readWholeNumber(argv[i], 1, 16, scale)) {
                error = "--scale takes a whole number from 1 to 16, or fit";
                return false;
            }
            line.scale = static_cast<int>(scale);
            // Set again even though a number was given, so that the later one of "--scale fit
            // --scale 3" decides.
            line.scaling = platform::PictureScaling::WHOLE;
        } else if (std::strcmp(argument, "--open") == 0) {
            // The one option whose missing value is no error: as the last argument it is skipped
            // and openPath keeps what it had.
            if (i + 1 < argc) line.openPath = argv[++i];
        } else if (std::strcmp(argument, "--printer") == 0) {
            if (!needsValue(argument)) return false;
            line.printerTarget = argv[++i];
        } else if (std::strcmp(argument, "--convert") == 0) {
            if (!takeTwoFiles("--convert needs the file to read and the file to write", line.convert,
                              line.convertFrom, line.convertTo))
                return false;
        } else if (std::strcmp(argument, "--render") == 0) {
            if (!takeTwoFiles("--render needs a draft and a picture file", line.render, line.renderRequest.input,
                              line.renderRequest.output))
                return false;
        } else if (std::strcmp(argument, "--sheet") == 0) {
            if (!takeTwoFiles("--sheet needs a draft and the file to write", line.sheet, line.sheetRequest.input,
                              line.sheetRequest.output))
                return false;
        } else if (std::strcmp(argument, "--float-limit") == 0) {
            if (!needsValue(argument)) return false;
            long limit = 0;
            if (!readWholeNumber(argv[++i], 0, MAX_FLOAT_LIMIT, limit)) {
                error = "--float-limit takes a whole number from 0 to " + std::to_string(MAX_FLOAT_LIMIT);
                return false;
            }
            line.sheetRequest.floatLimit = static_cast<int>(limit);
            // Remembered for the check after the loop, since --sheet may still follow. The pointer
            // refers to the argument text itself, so nothing is copied.
            sheetOption = argument;
        } else if (std::strcmp(argument, "--zoom") == 0) {
            if (!needsValue(argument)) return false;
            long zoom = 0;
            // The full int range is let through, so the cast below loses nothing; which levels
            // make sense is not decided here.
            if (!readWholeNumber(argv[++i], INT_MIN, INT_MAX, zoom)) {
                error = "--zoom takes a whole number, the zoom level";
                return false;
            }
            line.renderRequest.zoom = static_cast<int>(zoom);
            renderOption = argument;
        } else if (std::strcmp(argument, "--back") == 0) {
            line.renderRequest.back = true;
            renderOption = argument;
        } else if (std::strcmp(argument, "--from-right") == 0) {
            line.renderRequest.fromRight = true;
            renderOption = argument;
        } else if (std::strcmp(argument, "--fit") == 0) {
            line.fit = true;
        } else if (std::strcmp(argument, "--paper") == 0) {
            if (!needsValue(argument)) return false;
            const char* paper = argv[++i];
            if (std::strcmp(paper, "letter") != 0 && std::strcmp(paper, "a4") != 0) {
                error = "--paper takes letter or a4";
                return false;
            }
            // Assigned for both sizes, so a later "letter" takes back an earlier "a4".
            line.a4Paper = std::strcmp(paper, "a4") == 0;
        } else if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            // Parsing goes on after --help and --version, so a mistake elsewhere on the line still
            // makes the call fail.
            line.help = true;
        } else if (std::strcmp(argument, "--version") == 0 || std::strcmp(argument, "-V") == 0) {
            line.version = true;
        } else if (argument[0] == '-' && argument[1] == '-') {
            // Two dashes mark an unknown option; a word with a single dash that matched nothing
            // above falls through and counts as a plain argument.
            error = std::string("unknown option ") + argument;
            return false;
        } else if (!haveDraft) {
            line.draftPath = argument;
            haveDraft = true;
        }
    }
    // Each batch command ends the program when done, so a second one would
    // be skipped without a word.
    const char* given[3];
    // The names go in by this fixed order, not by their order on the command line, and the message
    // gives the first two: "--sheet a b --render c d" is answered with "--render and --sheet
    // cannot be used together". The array needs one place for each batch command.
    int count = 0;
    if (line.convert) given[count++] = "--convert";
    if (line.render) given[count++] = "--render";
    if (line.sheet) given[count++] = "--sheet";
    if (count > 1) {
        error = std::string(given[0]) + " and " + given[1] + " cannot be used together";
        return false;
    }
    // The message names the last such option given: "--back --zoom 1" without --render yields
    // "--zoom needs --render".
    if (renderOption != nullptr && !line.render) {
        error = std::string(renderOption) + " needs --render";
        return false;
    }
    if (sheetOption != nullptr && !line.sheet) {
        error = std::string(sheetOption) + " needs --sheet";
        return false;
    }
    if (line.fit && !line.convert && !line.render && !line.sheet) {
        error = "--fit needs --convert, --render or --sheet";
        return false;
    }
    // Copied after the loop because --fit and --paper may come before or after the command they
    // apply to.
    line.renderRequest.fit = line.fit;
    line.sheetRequest.fit = line.fit;
    // The paper size also serves PDF printouts, so --paper without --sheet is accepted.
    line.sheetRequest.a4Paper = line.a4Paper;
    // An empty script path means no script and passes; --headless without a script passes as well.
    if (!line.scriptPath.empty() && !line.headless) {
        error = "--script needs --headless";
        return false;
    }
    return true;
}
