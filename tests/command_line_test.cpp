// The command line: options of this port and the one draft name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace {

struct Parsed {
    int ok;
    CommandLine line;
    std::string error;
};

Parsed parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "tavelin");
    Parsed parsed;
    parsed.ok = parseCommandLine(static_cast<int>(arguments.size()), arguments.data(), parsed.line, parsed.error);
    return parsed;
}

}  // namespace

TEST(CommandLine, NoArgumentsStartsAWindowWithMouseAtScaleTwo) {
    Parsed parsed = parse({});
    ASSERT_EQ(parsed.ok, 1);
    EXPECT_FALSE(parsed.line.headless);
    EXPECT_TRUE(parsed.line.mouse);
    EXPECT_EQ(parsed.line.scale, 2);
    EXPECT_EQ(parsed.line.draftPath, "");
}

TEST(CommandLine, OnlyTheFirstPlainArgumentIsTheDraftAndOptionsAreNotDrafts) {
    Parsed parsed = parse({"--headless", "--script", "in.txt", "ONE.TVD", "--no-mouse", "two.tvd", "--scale", "3"});
    ASSERT_EQ(parsed.ok, 1) << parsed.error;
    EXPECT_TRUE(parsed.line.headless);
    EXPECT_EQ(parsed.line.scriptPath, "in.txt");
    EXPECT_FALSE(parsed.line.mouse);
    EXPECT_EQ(parsed.line.scale, 3);
    EXPECT_EQ(parsed.line.draftPath, "ONE.TVD");
}

TEST(CommandLine, HelpVersionAndPrinterAreRecognised) {
    EXPECT_TRUE(parse({"--help"}).line.help);
    EXPECT_TRUE(parse({"--version"}).line.version);
    EXPECT_EQ(parse({"--printer", "/dev/usb/lp0"}).line.printerTarget, "/dev/usb/lp0");
    EXPECT_FALSE(parse({}).line.a4Paper);
    EXPECT_FALSE(parse({"--paper", "letter"}).line.a4Paper);
    EXPECT_TRUE(parse({"--paper", "a4"}).line.a4Paper);
}

TEST(CommandLine, MistakesAreRefusedWithAReason) {
    struct Case {
        std::vector<const char*> arguments;
        const char* reason;
    } cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--script"}, "--script needs a value"},
        {{"--scale", "0"}, "--scale takes"},
        {{"--scale", "2x"}, "--scale takes"},
        {{"--script", "in.txt"}, "--script needs --headless"},
        {{"--paper", "A5"}, "--paper takes letter or a4"},
        {{"--paper"}, "--paper needs a value"},
    };
    for (const Case& c : cases) {
        Parsed parsed = parse(c.arguments);
        EXPECT_EQ(parsed.ok, 0) << c.reason;
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << parsed.error;
    }
}
