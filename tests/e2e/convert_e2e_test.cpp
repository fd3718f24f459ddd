// The real program converting draft files (--convert) and opening a WIF file
// named on the command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "draft/draft.h"
#include "draft/draft_file.h"
#include "../test_support.h"
#include "../wif_samples.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string output;
    std::string errors;
};

std::string readText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Each case has a directory of its own with a copy of the program in "bin"
// (a run that opens a window writes its settings beside it) and the current
// directory "work".
class ConvertEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(scratch.path("bin"));
        fs::create_directories(scratch.path("work"));
        fs::copy_file(TAVELIN_BINARY, scratch.path("bin/tavelin"));
    }

    fs::path work(const std::string& name) const { return scratch.path("work/" + name); }

    Outcome run(const std::string& arguments) const {
        std::string command = "cd '" + scratch.path("work") + "' && timeout 60 ../bin/tavelin " + arguments +
                              " > ../output.txt 2> ../errors.txt < /dev/null";
        int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(scratch.path("output.txt")),
                readText(scratch.path("errors.txt"))};
    }

    ScratchDirectory scratch;
};

}  // namespace

TEST_F(ConvertEndToEnd, ADraftGoesToWifAndBackUnchangedWithoutAWindow) {
    const Draft original = editedDraft();
    ASSERT_EQ(saveDraftFile(work("start.tvd").c_str(), original), DraftSave::SAVED);

    Outcome there = run("--convert start.tvd middle.WIF");
    EXPECT_EQ(there.status, 0) << there.errors;
    EXPECT_EQ(there.errors, "");
    EXPECT_EQ(there.output, "");
    EXPECT_EQ(readText(work("middle.WIF")).rfind("[WIF]\r\nVersion=1.1\r\n", 0), 0u);

    Outcome back = run("--convert middle.WIF end.tvd");
    EXPECT_EQ(back.status, 0) << back.errors;
    Draft result{};
    ASSERT_EQ(loadDraftFile(work("end.tvd").c_str(), result), DraftLoad::READ);
    EXPECT_EQ(result, original);
    // No window was asked for, so no settings file was written either.
    EXPECT_FALSE(fs::exists(scratch.path("bin/tavelin.ini")));
}

TEST_F(ConvertEndToEnd, EveryFailureEndsWithOneAndItsReasonOnOneLine) {
    ASSERT_EQ(saveDraftFile(work("good.tvd").c_str(), editedDraft()), DraftSave::SAVED);
    writeText(work("junk.tvd"), "not a draft at all\n");
    writeText(work("wide.wif"), "[WIF]\nVersion=1.1\n[WEAVING]\nShafts=24\n");
    writeText(work("kept.wif"), "already here");
    struct Case {
        const char* arguments;
        const char* errors;
    } cases[] = {
        {"--convert missing.tvd out.wif", "tavelin: cannot open missing.tvd\n"},
        {"--convert junk.tvd out.wif", "tavelin: junk.tvd is neither a Tavelin draft nor a WIF file\n"},
        {"--convert wide.wif out.tvd", "tavelin: wide.wif: the draft has 24 shafts; at most 16 can be held\n"},
        {"--convert good.tvd no/such/dir/out.wif", "tavelin: cannot write no/such/dir/out.wif\n"},
        {"--convert good.tvd out.txt", "tavelin: out.txt must end in .tvd or .wif\n"},
        {"--convert junk.tvd kept.wif", "tavelin: junk.tvd is neither a Tavelin draft nor a WIF file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.errors, c.errors);
        EXPECT_FALSE(fs::exists(work("out.wif")));
        EXPECT_FALSE(fs::exists(work("out.tvd")));
        EXPECT_FALSE(fs::exists(work("out.txt")));
    }
    EXPECT_EQ(readText(work("kept.wif")), "already here");

    Outcome incomplete = run("--convert good.tvd");
    EXPECT_EQ(incomplete.status, 2);
    EXPECT_EQ(incomplete.errors.rfind("tavelin: --convert needs the file to read and the file to write\n", 0), 0u);
}

TEST_F(ConvertEndToEnd, AWifNamedOnTheCommandLineIsDrawnAsItsConvertedDraftIs) {
    writeText(work("overshot.txt"), WIF_OVERSHOT);
    ASSERT_EQ(run("--convert overshot.txt overshot.tvd").status, 0);
    writeText(work("script.txt"), "snap shown.png\n");
    auto shownWith = [&](const std::string& draft) {
        fs::remove(work("shown.png"));
        Outcome outcome = run("--headless --script script.txt " + draft);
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
    writeText(work("wide.wif"), "[WIF]\nVersion=1.1\n[WEAVING]\nShafts=24\n");
    writeText(work("script.txt"), "snap shown.png\n");
    Outcome title = run("--headless --script script.txt");
    PaletteImage titleScreen;
    ASSERT_TRUE(readPaletteImage(work("shown.png"), titleScreen));
    fs::remove(work("shown.png"));

    Outcome refused = run("--headless --script script.txt wide.wif");
    EXPECT_EQ(refused.status, 3);
    EXPECT_NE(refused.errors.find("\nwide.wif: the draft has 24 shafts; at most 16 can be held"), std::string::npos)
        << refused.errors;
    PaletteImage shown;
    ASSERT_TRUE(readPaletteImage(work("shown.png"), shown));
    EXPECT_EQ(shown.pixels, titleScreen.pixels);
    EXPECT_EQ(title.status, 3);
}
