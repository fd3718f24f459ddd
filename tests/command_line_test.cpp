// The command line: options of this port and the one draft name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace {

// Checks how a list of program arguments becomes a filled CommandLine, or a refusal with an error
// text. The tests go through parse(), which puts a program name in front of the given words, hands
// them to parseCommandLine and returns its result, the settings and the error together. A call
// starts from a new Parsed, so no setting carries over from one call to the next, and a field no
// argument touched shows its default. Accepted lines give ok 1 and refused ones 0.
struct Parsed {
    int ok;
    CommandLine line;
    std::string error;
};

// The list is taken by value, so the insertion changes only this copy. Unlike the argv of main,
// the array has no null pointer after its last entry, so the parser has to stop at the count:
// parse({"--open"}) passes a count of 2.
Parsed parse(std::vector<const char*> arguments) {
    // Element 0 is the program's name by convention. Without it the first word of a test would sit
    // in that place and not be read as an argument.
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
    // AUTOMATIC keeps the default scale of 2 apart from a scale the user asked for, which the next
    // test expects as WHOLE.
    EXPECT_EQ(parsed.line.scaling, platform::PictureScaling::AUTOMATIC);
    EXPECT_EQ(parsed.line.draftPath, "");
}

TEST(CommandLine, ScaleTakesAWholeNumberForWholeScalesOrFitForTheLargestSize) {
    Parsed whole = parse({"--scale", "3"});
    ASSERT_EQ(whole.ok, 1) << whole.error;
    EXPECT_EQ(whole.line.scale, 3);
    EXPECT_EQ(whole.line.scaling, platform::PictureScaling::WHOLE);
    // The trailing a.tvd shows that "fit" is used up as the value of --scale; otherwise it would
    // be the first plain argument and become the draft.
    Parsed fit = parse({"--scale", "fit", "a.tvd"});
    ASSERT_EQ(fit.ok, 1) << fit.error;
    EXPECT_EQ(fit.line.scaling, platform::PictureScaling::FIT);
    EXPECT_EQ(fit.line.draftPath, "a.tvd");
}

TEST(CommandLine, OnlyTheFirstPlainArgumentIsTheDraftAndOptionsAreNotDrafts) {
    // in.txt is the first word without dashes, but it belongs to --script, so ONE.TVD is the
    // draft. The later two.tvd neither replaces it nor makes the line an error, and the options
    // after it still count.
    Parsed parsed = parse({"--headless", "--script", "in.txt", "ONE.TVD", "--no-mouse", "two.tvd", "--scale", "3"});
    ASSERT_EQ(parsed.ok, 1) << parsed.error;
    EXPECT_TRUE(parsed.line.headless);
    EXPECT_EQ(parsed.line.scriptPath, "in.txt");
    EXPECT_FALSE(parsed.line.mouse);
    EXPECT_EQ(parsed.line.scale, 3);
    EXPECT_EQ(parsed.line.draftPath, "ONE.TVD");
}

TEST(CommandLine, OpenTakesTheNextArgumentAndNothingWhenItComesLast) {
    Parsed parsed = parse({"--open", "weaving/twill.tvd", "other.tvd"});
    ASSERT_EQ(parsed.ok, 1) << parsed.error;
    EXPECT_EQ(parsed.line.openPath, "weaving/twill.tvd");
    // A launcher's "--open %f" without a file starts the program plainly.
    Parsed bare = parse({"--open"});
    ASSERT_EQ(bare.ok, 1) << bare.error;
    EXPECT_EQ(bare.line.openPath, "");
    EXPECT_EQ(bare.line.draftPath, "");
}

// The first five checks read their field without looking at ok, so they say nothing about whether
// the line was accepted.
TEST(CommandLine, HelpVersionAndPrinterAreRecognised) {
    EXPECT_TRUE(parse({"--help"}).line.help);
    EXPECT_TRUE(parse({"-h"}).line.help);
    EXPECT_TRUE(parse({"--version"}).line.version);
    EXPECT_TRUE(parse({"-V"}).line.version);
    EXPECT_EQ(parse({"-h"}).line.draftPath, "") << "a short option is no draft name";
    EXPECT_EQ(parse({"--printer", "/dev/usb/lp0"}).line.printerTarget, "/dev/usb/lp0");
    EXPECT_FALSE(parse({}).line.a4Paper);
    EXPECT_FALSE(parse({"--paper", "letter"}).line.a4Paper);
    EXPECT_TRUE(parse({"--paper", "a4"}).line.a4Paper);
}

TEST(CommandLine, ConvertTakesTheNextTwoArgumentsWhicheverWayTheyLook) {
    // --out.tvd has the look of an option but stands second after --convert, so it is taken as a
    // file name and not refused as unknown.
    Parsed parsed = parse({"first.tvd", "--convert", "in.wif", "--out.tvd"});
    ASSERT_EQ(parsed.ok, 1) << parsed.error;
    EXPECT_TRUE(parsed.line.convert);
    EXPECT_EQ(parsed.line.convertFrom, "in.wif");
    EXPECT_EQ(parsed.line.convertTo, "--out.tvd");
    EXPECT_EQ(parsed.line.draftPath, "first.tvd");
    // Two file names alone do not ask for a conversion; only the option does.
    EXPECT_FALSE(parse({"in.wif", "out.tvd"}).line.convert);
}

TEST(CommandLine, RenderTakesItsFilesAndItsOptionsInAnyOrder) {
    Parsed plain = parse({"--render", "in.tvd", "out.png"});
    ASSERT_EQ(plain.ok, 1) << plain.error;
    EXPECT_TRUE(plain.line.render);
    EXPECT_EQ(plain.line.renderRequest.input, "in.tvd");
    EXPECT_EQ(plain.line.renderRequest.output, "out.png");
    EXPECT_EQ(plain.line.renderRequest.zoom, 0);
    EXPECT_FALSE(plain.line.renderRequest.back);
    EXPECT_FALSE(plain.line.renderRequest.fromRight);
    EXPECT_EQ(plain.line.draftPath, "") << "the files of --render are not the draft to open";

    // The options come before the --render they depend on, so whether they are allowed can be
    // judged only once the whole line is read. The -2 also shows that a value may start with a
    // dash.
    Parsed full = parse({"--from-right", "--zoom", "-2", "--render", "a.tvd", "b.png", "--back"});
    ASSERT_EQ(full.ok, 1) << full.error;
    EXPECT_TRUE(full.line.render);
    EXPECT_EQ(full.line.renderRequest.zoom, -2);
    EXPECT_TRUE(full.line.renderRequest.back);
    EXPECT_TRUE(full.line.renderRequest.fromRight);
}

// The one option --fit is looked for in two places: line.fit for a conversion and
// renderRequest.fit for a picture.
TEST(CommandLine, FitGoesWithConvertOrRenderBeforeOrAfterTheirFiles) {
    EXPECT_FALSE(parse({"--convert", "in.wif", "out.tvd"}).line.fit);
    EXPECT_FALSE(parse({"--render", "in.wif", "out.png"}).line.renderRequest.fit);
    Parsed after = parse({"--convert", "in.wif", "out.tvd", "--fit"});
    ASSERT_EQ(after.ok, 1) << after.error;
    EXPECT_TRUE(after.line.fit);
    Parsed before = parse({"--fit", "--render", "in.wif", "out.png", "--zoom", "1"});
    ASSERT_EQ(before.ok, 1) << before.error;
    EXPECT_TRUE(before.line.renderRequest.fit);
    EXPECT_EQ(before.line.renderRequest.zoom, 1);
}

TEST(CommandLine, SheetTakesItsFilesAndItsOptionsInAnyOrder) {
    Parsed plain = parse({"--sheet", "in.wif", "out.pdf"});
    ASSERT_EQ(plain.ok, 1) << plain.error;
    EXPECT_TRUE(plain.line.sheet);
    EXPECT_EQ(plain.line.sheetRequest.input, "in.wif");
    EXPECT_EQ(plain.line.sheetRequest.output, "out.pdf");
    EXPECT_EQ(plain.line.sheetRequest.floatLimit, 7);
    EXPECT_FALSE(plain.line.sheetRequest.a4Paper);
    EXPECT_FALSE(plain.line.sheetRequest.fit);
    EXPECT_EQ(plain.line.draftPath, "") << "the files of --sheet are not the draft to open";

    // Here --paper a4 has to reach sheetRequest.a4Paper, a different field from the line.a4Paper
    // tested with --printer. The limit 0 is a real value and must replace the default 7.
    Parsed full = parse({"--float-limit", "0", "--sheet", "a.tvd", "b.svg", "--fit", "--paper", "a4"});
    ASSERT_EQ(full.ok, 1) << full.error;
    EXPECT_EQ(full.line.sheetRequest.floatLimit, 0);
    EXPECT_TRUE(full.line.sheetRequest.fit);
    EXPECT_TRUE(full.line.sheetRequest.a4Paper);
    // 254 is the highest limit accepted; the table of mistakes below has 255 refused. The name "a"
    // without an ending passes too.
    EXPECT_EQ(parse({"--sheet", "a", "b.png", "--float-limit", "254"}).line.sheetRequest.floatLimit, 254);
}

TEST(CommandLine, MistakesAreRefusedWithAReason) {
    struct Case {
        std::vector<const char*> arguments;
        // Text that must occur somewhere in the error, so a row may give only its beginning, as
        // "--scale takes" does. A value that is present but empty gets the "takes" message, and a
        // missing one the "needs a value" message. The number of twenty nines is above what 64
        // bits hold, so it tests overflow as well as range.
        const char* reason;
    } cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--script"}, "--script needs a value"},
        {{"--scale", "0"}, "--scale takes"},
        {{"--scale", "2x"}, "--scale takes"},
        {{"--scale", "FIT"}, "--scale takes a whole number from 1 to 16, or fit"},
        {{"--script", "in.txt"}, "--script needs --headless"},
        {{"--convert", "in.wif"}, "--convert needs the file to read and the file to write"},
        {{"--convert"}, "--convert needs the file to read and the file to write"},
        {{"--render", "in.tvd"}, "--render needs a draft and a picture file"},
        {{"--render", "a.tvd", "b.png", "--zoom"}, "--zoom needs a value"},
        {{"--render", "a.tvd", "b.png", "--zoom", "2x"}, "--zoom takes a whole number"},
        {{"--render", "a.tvd", "b.png", "--zoom", ""}, "--zoom takes a whole number"},
        {{"--render", "a.tvd", "b.png", "--zoom", "99999999999999999999"}, "--zoom takes a whole number"},
        {{"--zoom", "2"}, "--zoom needs --render"},
        {{"--back"}, "--back needs --render"},
        {{"a.tvd", "--from-right"}, "--from-right needs --render"},
        {{"--sheet", "in.tvd"}, "--sheet needs a draft and the file to write"},
        {{"--sheet", "a.tvd", "b.pdf", "--float-limit"}, "--float-limit needs a value"},
        {{"--sheet", "a.tvd", "b.pdf", "--float-limit", "255"}, "--float-limit takes a whole number from 0 to 254"},
        {{"--sheet", "a.tvd", "b.pdf", "--float-limit", "-1"}, "--float-limit takes a whole number from 0 to 254"},
        {{"--sheet", "a.tvd", "b.pdf", "--float-limit", "7x"}, "--float-limit takes a whole number from 0 to 254"},
        {{"--float-limit", "3"}, "--float-limit needs --sheet"},
        {{"a.wif", "--fit"}, "--fit needs --convert, --render or --sheet"},
        {{"--paper", "A5"}, "--paper takes letter or a4"},
        {{"--paper"}, "--paper needs a value"},
        {{"--convert", "a.tvd", "b.wif", "--render", "a.tvd", "b.png"}, "--convert and --render cannot be used together"},
        {{"--render", "a.tvd", "b.png", "--convert", "a.tvd", "b.wif"}, "--convert and --render cannot be used together"},
        {{"--sheet", "a.tvd", "b.pdf", "--render", "a.tvd", "b.png"}, "--render and --sheet cannot be used together"},
        {{"--convert", "a.tvd", "b.wif", "--sheet", "a.tvd", "b.pdf"}, "--convert and --sheet cannot be used together"},
        {{"--scale", ""}, "--scale takes a whole number from 1 to 16, or fit"},
        {{"--scale", "99999999999999999999"}, "--scale takes a whole number from 1 to 16, or fit"},
    };
    // EXPECT lets the loop go on after a row fails, and the printed reason tells which row it was.
    for (const Case& c : cases) {
        Parsed parsed = parse(c.arguments);
        EXPECT_EQ(parsed.ok, 0) << c.reason;
        // find gives npos when the text does not occur, so a refusal for some other reason fails
        // here even though ok is 0.
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << parsed.error;
    }
}
