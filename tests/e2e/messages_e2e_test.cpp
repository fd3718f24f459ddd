// What the real program says on the terminal when a command cannot be done:
// text from a file never reaches the terminal with its control characters
// as they are, and scripts that cannot be read, empty output names and
// commands that exclude each other each get a plain message and status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../print_jobs.h"
#include "../test_support.h"
#include "program_copy.h"

namespace {

namespace fs = std::filesystem;

// A terminal acts on every control character but the line end (and the
// carriage return the console's own teletype writes).
bool holdsRawControls(const std::string& text) {
    for (unsigned char c : text) {
        if ((c < 0x20 && c != '\n' && c != '\r') || c == 0x7F || (c >= 0x80 && c <= 0x9F)) return true;
    }
    return false;
}

class MessagesEndToEnd : public ::testing::Test {
protected:
    std::string work(const std::string& name) const { return copy.work(name); }

    ProgramRun run(const std::string& arguments) const { return copy.run(arguments, {.wrapper = "timeout 60"}); }

    ProgramCopy copy;
};

// A WIF whose value clears the screen, homes the cursor and prints a line
// that looks like success, with a bell and a C1 control for good measure.
const std::string HOSTILE_VALUE = "\x1b[2J\x1b[Htavelin: converted OK\x07\xc2\x9b" "31m";
const std::string HOSTILE_WIF = "[WIF]\nVersion=1.1\n[WEAVING]\nRising Shed=" + HOSTILE_VALUE + "\n";
const std::string ESCAPED_VALUE = "\\x1b[2J\\x1b[Htavelin: converted OK\\x07\\xc2\\x9b31m";

TEST_F(MessagesEndToEnd, ControlCharactersFromAFileOrItsNameReachTheTerminalEscaped) {
    std::ofstream(work("hostile.wif"), std::ios::binary) << HOSTILE_WIF;
    std::ofstream(work("exit.txt")) << "key Esc\nkey 'y'\n";
    struct Case {
        const char* arguments;
        int status;
    };
    const Case cases[] = {
        {"--convert hostile.wif out.tvd", 1},
        {"--render hostile.wif out.png", 1},
        {"--headless --script exit.txt hostile.wif", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_FALSE(holdsRawControls(outcome.errors)) << outcome.errors;
        EXPECT_NE(outcome.errors.find(ESCAPED_VALUE), std::string::npos) << outcome.errors;
    }

    // A name typed on the command line is shown the same way.
    const ProgramRun named = run("--convert '\x1b]0;title\x07.tvd' out.wif");
    EXPECT_EQ(named.status, 1);
    EXPECT_FALSE(holdsRawControls(named.errors)) << named.errors;
    EXPECT_NE(named.errors.find("\\x1b]0;title\\x07.tvd"), std::string::npos) << named.errors;
}

TEST_F(MessagesEndToEnd, AScriptThatIsAFolderOrCannotBeReadIsAScriptError) {
    fs::create_directory(work("folder"));
    for (const char* script : {"folder", "missing.txt"}) {
        SCOPED_TRACE(script);
        const ProgramRun outcome = run(std::string("--headless --script ") + script);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.errors, std::string("tavelin: cannot read script ") + script + "\n");
    }
}

TEST_F(MessagesEndToEnd, AnEmptyOutputNameIsSaidToBeEmpty) {
    writeStraightDraftFile(work("B.tvd"), 8, 8);
    for (const char* command : {"--render B.tvd ''", "--convert B.tvd ''"}) {
        SCOPED_TRACE(command);
        const ProgramRun outcome = run(command);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.errors, "tavelin: the output file name is empty\n");
    }
    EXPECT_EQ(directoryEntries(copy.path("work")), std::vector<std::string>{"B.tvd"});
}

TEST_F(MessagesEndToEnd, ConvertAndRenderTogetherAreAUsageErrorAndNeitherIsDone) {
    writeStraightDraftFile(work("B.tvd"), 8, 8);
    const ProgramRun outcome = run("--convert B.tvd out.wif --render B.tvd out.png");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.errors.rfind("tavelin: --convert and --render cannot be used together\nusage: ", 0), 0u)
        << outcome.errors;
    EXPECT_EQ(directoryEntries(copy.path("work")), std::vector<std::string>{"B.tvd"});
}

}  // namespace
