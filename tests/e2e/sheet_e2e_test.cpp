// The real program's --sheet: the draft sheet of a draft file written as the
// output's extension says, without a window; its failures; the sett from the
// calibration in the settings file, read without touching anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../test_support.h"
#include "../wif_samples.h"
#include "draft/draft.h"
#include "draft/draft_file.h"
#include "program_copy.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A 2/2 twill on four shafts, eight ends and picks, the start-up yarn.
Draft twill() {
    Draft draft = startupDraft();
    // Element 0 of the threading and cell [0][0] of the treadling hold the counts of ends and
    // picks, so the entries themselves start at 1.
    draft.threading[0] = 8;
    draft.treadling[0][0] = 8;
    for (int i = 1; i <= 8; ++i) {
        // The step runs 1, 2, 3, 4 and starts again, so i = 6 gives step 2: end 6 goes on harness
        // 2, pick 6 presses pedal 2, and pedal 2 lifts harnesses 2 and 3. At step 4 the remainder
        // wraps, and pedal 4 lifts harnesses 4 and 1. Rounds 5 to 8 set the same tie-up cells
        // again, which changes nothing.
        const int step = (i - 1) % 4 + 1;
        draft.threading[i] = static_cast<uint8_t>(step);
        draft.treadling[i][step] = 1;
        draft.tieUp[step][step] = 1;
        draft.tieUp[step % 4 + 1][step] = 1;
    }
    // Cell [0][0] of the tie-up holds the highest harness in use, which has to agree with the
    // cells set above.
    draft.tieUp[0][0] = 4;
    return draft;
}

void writeDraft(const std::string& path, const Draft& draft) {
    // The buffer starts at the full size, since the encoder writes through a bare pointer, and is
    // then cut to the length the encoder returns.
    Bytes bytes(DRAFT_BUFFER_SIZE);
    bytes.resize(static_cast<size_t>(encodeDraft(draft, bytes.data())));
    writeFileBytes(path, bytes);
}

// A settings file that holds the calibration `pixelsPerInch`.
Bytes settingsWithCalibration(int pixelsPerInch) {
    Bytes record = {'T', 'V', '0', '.', '9', '9', '4', 0, 0, 0, 255, 1, 1, 1, 0, 0, 0, 0, 0, 0};
    // Byte 16 of the 20-byte record is the calibration. It is a single byte, so only values from 0
    // to 255 survive the cast.
    record[16] = static_cast<uint8_t>(pixelsPerInch);
    return record;
}

}  // namespace

TEST(SheetEndToEnd, FailuresEndWithAOneLineReasonAndLeaveNothingBehind) {
    const ProgramCopy copy;
    writeDraft(copy.work("twill.tvd"), twill());
    writeFileBytes(copy.work("junk.tvd"), Bytes{'X', 'Y', 'Z', 0, 1, 2, 3});
    // The first two cases name this file as their output, so a draft that cannot be read must not
    // cost the user an earlier sheet.
    writeFileBytes(copy.work("kept.pdf"), Bytes{'o', 'l', 'd'});
    // The folder carries an accepted extension, so its case gets past the extension check and
    // fails on writing.
    fs::create_directory(copy.work("folder.svg"));
    // Status 1 goes with a file that cannot be read or written or has an unusable name, status 2
    // with a command line that is itself wrong.
    const struct Case {
        const char* arguments;
        int status;
        const char* reason;
    } cases[] = {
        {"--sheet missing.tvd kept.pdf", 1, "cannot open missing.tvd"},
        {"--sheet junk.tvd kept.pdf", 1, "junk.tvd is neither a Tavelin draft nor a WIF file"},
        {"--sheet twill.tvd sheet.txt", 1, "sheet.txt must end in .pdf, .svg or .png"},
        {"--sheet twill.tvd no-such-folder/sheet.pdf", 1, "cannot write no-such-folder/sheet.pdf"},
        {"--sheet twill.tvd folder.svg", 1, "cannot write folder.svg"},
        {"--sheet twill.tvd ''", 1, "the output file name is empty"},
        {"--sheet twill.tvd", 2, "--sheet needs a draft and the file to write"},
        {"--sheet twill.tvd sheet.pdf --float-limit 300", 2, "--float-limit takes a whole number from 0 to 254"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = copy.run(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        // Only the first line of the errors is compared, so further lines may follow it. If there
        // is no line break at all, npos + 1 wraps to 0, the substring is empty and the comparison
        // fails.
        EXPECT_EQ(run.errors.substr(0, run.errors.find('\n') + 1), std::string("tavelin: ") + c.reason + "\n")
            << c.arguments;
    }
    // Checked once after the loop, as the cases share one work folder: a stray output or temporary
    // file from any of them would show up here.
    EXPECT_EQ(directoryEntries(copy.work()),
              (std::vector<std::string>{"folder.svg", "junk.tvd", "kept.pdf", "twill.tvd"}));
    EXPECT_EQ(readFileBytes(copy.work("kept.pdf")), (Bytes{'o', 'l', 'd'}));
    EXPECT_TRUE(fs::is_empty(copy.work("folder.svg")));
}

TEST(SheetEndToEnd, WritesTheFormatTheExtensionNamesForAWifDraft) {
    const ProgramCopy copy;
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // the program runs.
    std::ofstream(copy.work("Twill.wif")) << WIF_TWILL;
    // The upper-case extension has to be recognised like the lower-case one.
    ASSERT_EQ(copy.run("--sheet Twill.wif SHEET.PDF").status, 0);
    const std::string text = commandOutput("pdftotext -layout '" + copy.work("SHEET.PDF") + "' -");
    EXPECT_NE(text.find("Twill: 8 ends x 8 picks, 4 shafts, 4 treadles, rising shed"), std::string::npos) << text;
    EXPECT_NE(text.find("Ends 1-8, picks 1-8. End 1 at the right, pick 1 at the top."), std::string::npos) << text;
    // No limit was given on the command line, so 7 is the default. The run below with a limit of 0
    // drops this line but still reports the longest float.
    EXPECT_NE(text.find("Floats longer than 7: none."), std::string::npos) << text;
    const std::string info = commandOutput("pdfinfo '" + copy.work("SHEET.PDF") + "'");
    // Letter is the paper used when --paper is not given.
    EXPECT_NE(info.find("(letter)"), std::string::npos) << info;
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;

    ASSERT_EQ(copy.run("--paper a4 --sheet Twill.wif a4.pdf --float-limit 0").status, 0);
    const std::string a4 = commandOutput("pdfinfo '" + copy.work("a4.pdf") + "'");
    EXPECT_NE(a4.find("(A4)"), std::string::npos) << a4;
    const std::string unlimited = commandOutput("pdftotext '" + copy.work("a4.pdf") + "' -");
    EXPECT_NE(unlimited.find("Longest float: warp"), std::string::npos) << unlimited;
    EXPECT_EQ(unlimited.find("Floats longer"), std::string::npos) << unlimited;

    // "-" is the standard output, which gets the PDF document.
    int status = -1;
    // A shell pipeline normally ends with the status of its last command, so the status tells
    // whether pdfinfo could read what came through the pipe.
    const std::string piped =
        commandOutput("cd '" + copy.work() + "' && ../bin/tavelin --sheet Twill.wif - | pdfinfo - 2>&1", &status);
    EXPECT_EQ(status, 0) << piped;
    EXPECT_NE(piped.find("Pages:           1\n"), std::string::npos) << piped;

    ASSERT_EQ(copy.run("--sheet Twill.wif sheet.svg").status, 0);
    // The echo runs only if xmllint succeeds, and its messages join the output, so an exact match
    // means well-formed and without complaints.
    EXPECT_EQ(commandOutput("xmllint --noout '" + copy.work("sheet.svg") + "' 2>&1 && echo well-formed"),
              "well-formed\n");
    ASSERT_EQ(copy.run("--sheet Twill.wif sheet.png").status, 0);
    PaletteImage image;
    ASSERT_TRUE(readPaletteImage(copy.work("sheet.png"), image));
    // Colour type 3 is PNG's indexed colour.
    EXPECT_EQ(image.colourType, 3);
    EXPECT_GT(image.width, 0);
    EXPECT_LT(image.width, 4000);
    EXPECT_LT(image.height, 4000);
}

TEST(SheetEndToEnd, AWifTooLargeIsRefusedUnlessFittedAndThenSaysWhatItKept) {
    const ProgramCopy copy;
    std::ofstream(copy.work("long.wif")) << wifBeyondTheLimits();
    const ProgramRun refused = copy.run("--sheet long.wif long.pdf");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.errors, "tavelin: long.wif: the draft has 675 ends; at most 254 can be held\n");
    EXPECT_FALSE(fs::exists(copy.work("long.pdf")));

    const ProgramRun fitted = copy.run("--sheet long.wif long.svg --fit");
    ASSERT_EQ(fitted.status, 0) << fitted.errors;
    // Whole repeats are kept as far as they fit in 254: three of 80 ends make 240, a fourth would
    // make 320; two of 96 picks make 192, a third would make 288.
    EXPECT_EQ(fitted.errors,
              "tavelin: kept ends 1-240 of 675 (3 repeats of 80); picks 1-192 of 480 (2 repeats of 96)\n");
    std::ifstream svg(copy.work("long.svg"));
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("240 ends x 192 picks"), std::string::npos);
}

TEST(SheetEndToEnd, SettFollowsTheCalibrationKeptInTheSettingsFileWhichStaysAsItWas) {
    const ProgramCopy copy;
    writeDraft(copy.work("twill.tvd"), twill());
    // Two programs of their own, one with a settings file beside it holding
    // a calibration of 100 pixels per inch and one without any.
    for (const char* folder : {"calibrated", "fresh"}) {
        fs::create_directory(copy.work(folder));
        // Both links lead to the same program, so the differing results below depend on the
        // settings being looked up beside the link, not beside its target.
        fs::create_symlink(copy.program(), copy.work(std::string(folder) + "/tavelin"));
    }
    const Bytes settings = settingsWithCalibration(100);
    writeFileBytes(copy.work("calibrated/tavelin.ini"), settings);
    // An older marker file that the program itself would act on once.
    writeFileBytes(copy.work("hpgr_off.tvm"), Bytes{});
    // The sett is the calibration divided by the pitch, rounded to the nearest whole number: 100 /
    // 4 = 25 and 100 / 7 = 14.3, shown as 14; 70 / 4 = 17.5, shown as 18, and 70 / 7 = 10. Without
    // a settings file the calibration is 70.
    const struct Case {
        const char* program;
        const char* sett;
    } cases[] = {
        // Yarn pitches 1 + 3 and 2 + 5 pixels.
        {"calibrated/tavelin", "Sett: 25 ends per inch, 14 picks per inch (screen calibration 100 pixels per inch)"},
        {"fresh/tavelin", "Sett: 18 ends per inch, 10 picks per inch (screen calibration 70 pixels per inch)"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = copy.run("--sheet twill.tvd sheet.pdf", {.program = copy.work(c.program)});
        // Both cases write the same sheet.pdf, so a failed run must stop the test here, or the
        // sheet of the case before would be read.
        ASSERT_EQ(run.status, 0) << c.program << ": " << run.errors;
        const std::string text = commandOutput("pdftotext '" + copy.work("sheet.pdf") + "' -");
        EXPECT_NE(text.find(c.sett), std::string::npos) << c.program << ": " << text;
    }
    // A conversion to WIF measures the yarn at the same calibration: the
    // warp's pitch of 4 pixels is 0.04 inch at 100 pixels per inch.
    ASSERT_EQ(copy.run("--convert twill.tvd twill.wif", {.program = copy.work("calibrated/tavelin")}).status, 0);
    std::ifstream wif(copy.work("twill.wif"));
    const std::string wifText((std::istreambuf_iterator<char>(wif)), std::istreambuf_iterator<char>());
    // The line ending is part of the match, so a longer value such as 0.045 does not pass. The
    // weft's pitch of 7 pixels would be 0.07, so this line can only come from the warp.
    EXPECT_NE(wifText.find("Spacing=0.04\r\n"), std::string::npos) << wifText;
    // Neither the sheet nor the conversion may rewrite the settings, create them where there were
    // none, or use up the marker file.
    EXPECT_EQ(readFileBytes(copy.work("calibrated/tavelin.ini")), settings);
    EXPECT_FALSE(fs::exists(copy.work("fresh/tavelin.ini")));
    EXPECT_TRUE(fs::exists(copy.work("hpgr_off.tvm")));
}
