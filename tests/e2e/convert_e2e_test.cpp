// The real program converting draft files (--convert) and opening a WIF file
// named on the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "draft/draft.h"
#include "draft/draft_file.h"
#include "../test_support.h"
#include "../wif_samples.h"
#include "program_copy.h"

namespace {

namespace fs = std::filesystem;

// Each case has a directory of its own with a copy of the program in "bin"
// (a run that opens a window writes its settings beside it) and the current
// directory "work".
class ConvertEndToEnd : public ::testing::Test {
protected:
    std::string work(const std::string& name) const { return copy.work(name); }

    ProgramRun run(const std::string& arguments) const { return copy.run(arguments, {.wrapper = "timeout 60"}); }

    ProgramCopy copy;
};

}  // namespace

// The yarn sizes and the typed colour sequences come back too: WIF carries
// them as Spacing and Thickness in Units, and as one colour per thread.
TEST_F(ConvertEndToEnd, ADraftGoesToWifAndBackUnchangedWithoutAWindow) {
    const Draft original = sequencedDraft();
    ASSERT_EQ(saveDraftFile(work("start.tvd").c_str(), original), DraftSave::SAVED);

    ProgramRun there = run("--convert start.tvd middle.WIF");
    EXPECT_EQ(there.status, 0) << there.errors;
    EXPECT_EQ(there.errors, "");
    EXPECT_EQ(there.output, "");
    const std::string middle = textOfFile(work("middle.WIF"));
    EXPECT_EQ(middle.rfind("[WIF]\r\nVersion=1.1\r\n", 0), 0u);
    // 10 pixels of warp at the start-up calibration of 70 to the inch.
    EXPECT_NE(middle.find("[WARP]\r\nThreads=28\r\nColor=2\r\nUnits=Inches\r\nSpacing=0.142857\r\n"
                          "Thickness=0.085714\r\n"),
              std::string::npos);
    EXPECT_NE(middle.find("\r\nUnits=Inches\r\nSpacing=0.128571\r\nThickness=0.128571\r\n"), std::string::npos);

    ProgramRun back = run("--convert middle.WIF end.tvd");
    EXPECT_EQ(back.status, 0) << back.errors;
    Draft result{};
    ASSERT_EQ(loadDraftFile(work("end.tvd").c_str(), result), DraftLoad::READ);
    EXPECT_EQ(result, original);
    // No window was asked for, so no settings file was written either.
    EXPECT_FALSE(fs::exists(copy.path("bin/tavelin.ini")));
}

TEST_F(ConvertEndToEnd, EveryFailureEndsWithOneAndItsReasonOnOneLine) {
    ASSERT_EQ(saveDraftFile(work("good.tvd").c_str(), editedDraft()), DraftSave::SAVED);
    writeTextFile(work("junk.tvd"), "not a draft at all\n");
    writeTextFile(work("wide.wif"), "[WIF]\nVersion=1.1\n[WEAVING]\nShafts=24\n[THREADING]\n1=1\n2=20\n");
    writeTextFile(work("long.wif"), wifBeyondTheLimits());
    writeTextFile(work("kept.wif"), "already here");
    struct Case {
        const char* arguments;
        const char* errors;
    } cases[] = {
        {"--convert missing.tvd out.wif", "tavelin: cannot open missing.tvd\n"},
        {"--convert junk.tvd out.wif", "tavelin: junk.tvd is neither a Tavelin draft nor a WIF file\n"},
        {"--convert wide.wif out.tvd", "tavelin: wide.wif: shaft 20 is used; at most 16 shafts can be held\n"},
        {"--convert wide.wif out.tvd --fit", "tavelin: wide.wif: shaft 20 is used; at most 16 shafts can be held\n"},
        {"--convert long.wif out.tvd", "tavelin: long.wif: the draft has 675 ends; at most 254 can be held\n"},
        {"--convert good.tvd no/such/dir/out.wif", "tavelin: cannot write no/such/dir/out.wif\n"},
        {"--convert good.tvd out.txt", "tavelin: out.txt must end in .tvd or .wif\n"},
        {"--convert junk.tvd kept.wif", "tavelin: junk.tvd is neither a Tavelin draft nor a WIF file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        ProgramRun outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.errors, c.errors);
        EXPECT_FALSE(fs::exists(work("out.wif")));
        EXPECT_FALSE(fs::exists(work("out.tvd")));
        EXPECT_FALSE(fs::exists(work("out.txt")));
    }
    EXPECT_EQ(textOfFile(work("kept.wif")), "already here");

    ProgramRun incomplete = run("--convert good.tvd");
    EXPECT_EQ(incomplete.status, 2);
    EXPECT_EQ(incomplete.errors.rfind("tavelin: --convert needs the file to read and the file to write\n", 0), 0u);
    ProgramRun fitAlone = run("--fit long.wif");
    EXPECT_EQ(fitAlone.status, 2);
    EXPECT_EQ(fitAlone.errors.rfind("tavelin: --fit needs --convert, --render or --sheet\n", 0), 0u);
}

// --fit keeps whole repeats of a draft too large and says so on one line; a
// draft that fits is converted the same with it or without it.
TEST_F(ConvertEndToEnd, FitKeepsWholeRepeatsOfADraftTooLargeAndSaysWhatItKept) {
    writeTextFile(work("long.wif"), wifBeyondTheLimits());
    ProgramRun fitted = run("--convert long.wif long.tvd --fit");
    EXPECT_EQ(fitted.status, 0) << fitted.errors;
    EXPECT_EQ(fitted.errors, "tavelin: kept ends 1-240 of 675 (3 repeats of 80); picks 1-192 of 480 (2 repeats of 96)\n");
    Draft draft{};
    ASSERT_EQ(loadDraftFile(work("long.tvd").c_str(), draft), DraftLoad::READ);
    EXPECT_EQ(draft.threading[0], 240);
    EXPECT_EQ(draft.treadling[0][0], 192);
    // The repeats are the draft's colour sequences.
    EXPECT_EQ(draft.warpColors[0], 80);
    EXPECT_EQ(draft.weftColors[0], 96);

    writeTextFile(work("twill.wif"), WIF_TWILL);
    ASSERT_EQ(run("--fit --convert twill.wif plain.tvd").status, 0);
    ASSERT_EQ(run("--convert twill.wif same.tvd").status, 0);
    EXPECT_EQ(textOfFile(work("plain.tvd")), textOfFile(work("same.tvd")));
}

TEST_F(ConvertEndToEnd, AWifNamedOnTheCommandLineIsDrawnAsItsConvertedDraftIs) {
    writeTextFile(work("overshot.txt"), WIF_OVERSHOT);
    ASSERT_EQ(run("--convert overshot.txt overshot.tvd").status, 0);
    writeTextFile(work("script.txt"), "snap shown.png\n");
    auto shownWith = [&](const std::string& draft) {
        fs::remove(work("shown.png"));
        ProgramRun outcome = run("--headless --script script.txt " + draft);
        EXPECT_EQ(outcome.status, 3) << outcome.errors;
        PaletteImage image;
        EXPECT_TRUE(readPaletteImage(work("shown.png"), image)) << draft;
        return image;
    };
    PaletteImage fromWif = shownWith("overshot.txt");
    PaletteImage fromDraft = shownWith("overshot.tvd");
    PaletteImage title = shownWith("");
    ASSERT_FALSE(fromWif.pixels.empty());
    EXPECT_EQ(fromWif.pixels, fromDraft.pixels);
    EXPECT_EQ(fromWif.palette, fromDraft.palette);
    EXPECT_NE(fromWif.pixels, title.pixels);
}

TEST_F(ConvertEndToEnd, AWifTheDraftCannotHoldGivesItsReasonAndTheTitleScreen) {
    writeTextFile(work("wide.wif"), "[WIF]\nVersion=1.1\n[WEAVING]\nShafts=24\n[THREADING]\n1=1\n2=20\n");
    writeTextFile(work("script.txt"), "snap shown.png\n");
    ProgramRun title = run("--headless --script script.txt");
    PaletteImage titleScreen;
    ASSERT_TRUE(readPaletteImage(work("shown.png"), titleScreen));
    fs::remove(work("shown.png"));

    ProgramRun refused = run("--headless --script script.txt wide.wif");
    EXPECT_EQ(refused.status, 3);
    // The reason on one line of its own, named by the program and the file.
    EXPECT_EQ(refused.errors.rfind("tavelin: wide.wif: shaft 20 is used; at most 16 shafts can be held\n", 0), 0u)
        << refused.errors;
    PaletteImage shown;
    ASSERT_TRUE(readPaletteImage(work("shown.png"), shown));
    EXPECT_EQ(shown.pixels, titleScreen.pixels);
    EXPECT_EQ(title.status, 3);
}

// Every open in the program fits a draft too large: the cloth shown is the
// cloth of the draft --convert --fit keeps, and the program says what it kept.
TEST_F(ConvertEndToEnd, AWifTooLargeNamedOnTheCommandLineIsFittedAndShown) {
    writeTextFile(work("long.wif"), wifBeyondTheLimits());
    ASSERT_EQ(run("--convert long.wif long.tvd --fit").status, 0);
    writeTextFile(work("script.txt"), "snap shown.png\n");
    ProgramRun fromWif = run("--headless --script script.txt long.wif");
    EXPECT_EQ(fromWif.errors.rfind("tavelin: long.wif: kept ends 1-240 of 675 (3 repeats of 80); picks 1-192 of 480 "
                                   "(2 repeats of 96)\n",
                                   0),
              0u)
        << fromWif.errors;
    PaletteImage wifShown;
    ASSERT_TRUE(readPaletteImage(work("shown.png"), wifShown));
    fs::remove(work("shown.png"));
    run("--headless --script script.txt long.tvd");
    PaletteImage tvdShown;
    ASSERT_TRUE(readPaletteImage(work("shown.png"), tvdShown));
    EXPECT_EQ(wifShown.pixels, tvdShown.pixels);
    EXPECT_EQ(wifShown.palette, tvdShown.palette);
}
