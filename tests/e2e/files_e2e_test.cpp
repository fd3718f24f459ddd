// The real program's Files menu, headless: drafts saved under the names
// typed, the replace question, New, and the file list paged and clicked.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../screen_checks.h"
#include "../draft_samples.h"
#include "../test_support.h"
#include "../wif_samples.h"
#include "draft/draft.h"
#include "draft/draft_file.h"
#include "program_copy.h"

namespace {

namespace fs = std::filesystem;

// A 6-bit colour level as the snapshot's palette holds it.
int eightBit(int level) { return (level * 255 + 31) / 63; }

// A draft that the Files menu offers Save for, in colours of its own; `seed`
// makes drafts that differ.
Draft sampleDraft(int seed) {
    Draft draft{};
    draft.multiColors = 1;
    for (int entry = 0; entry < PALETTE_ENTRIES; ++entry)
        draft.palette[entry] = {uint8_t((entry * 9 + seed) % 64), uint8_t(entry * 5 % 64), uint8_t(63 - entry)};
    draft.threading[0] = static_cast<uint8_t>(4 + seed % 5);
    for (int end = 1; end <= draft.threading[0]; ++end) draft.threading[end] = static_cast<uint8_t>(1 + end % 2);
    draft.tieUp[0][0] = 2;
    draft.tieUp[1][1] = 1;
    draft.tieUp[2][2] = 1;
    draft.treadling[0][0] = 2;
    draft.treadling[1][1] = 1;
    draft.treadling[2][2] = 1;
    draft.warpColors[0] = 2;
    draft.warpColors[1] = 9;
    draft.warpColors[2] = 12;
    draft.yarn = {1, 3, 2, 5};
    return draft;
}

// Pixel of a click on row `row`, column `column` of the file dialogs' box
// (rows 2..27, columns 64..79).
std::string clickInBox(int row, int column) {
    return "click " + std::to_string(8 * (column + 62) + 3) + " " + std::to_string(16 * row + 5) + "\n";
}

class FilesEndToEnd : public ::testing::Test {
protected:
    std::string work(const std::string& name) const { return copy.work(name); }

    // Runs the program headless in the work directory with this script and
    // these arguments; returns its exit status. The script ends by running
    // out, which ends the program with status 3.
    int run(const std::string& script, const std::string& arguments = "") const {
        return copy.runScript(script, arguments).status;
    }

    PaletteImage snapped(const std::string& name) const { return copy.snapped(name); }

    void writeDraft(const std::string& name, const Draft& draft) const { writeFileBytes(work(name), encoded(draft)); }

    static PaletteImage readSnap(const std::string& path) {
        PaletteImage image;
        EXPECT_TRUE(readPaletteImage(path, image)) << path;
        return image;
    }

    ProgramCopy copy;
};

TEST_F(FilesEndToEnd, SaveStoresTheDraftUnderTheUpperCaseNameAndTheTitleLineShowsIt) {
    const Draft draft = sampleDraft(1);
    writeDraft("start.tvd", draft);
    EXPECT_EQ(run("key 'f'\nkey 's'\ntype mine\nkey Enter\nsnap after.png\n", "start.tvd"), 3);
    EXPECT_EQ(readFileBytes(work("MINE.tvd")), encoded(draft));
    EXPECT_FALSE(fs::exists(work("mine.tvd")));
    PaletteImage after = snapped("after.png");
    EXPECT_TRUE(cellsShow(&after, 2, 37, "[MINE]", "3"));
}

TEST_F(FilesEndToEnd, SavingOverAFileAsksEnterReplacesItAndNKeepsIt) {
    const Draft draft = sampleDraft(2);
    writeDraft("start.tvd", draft);
    const Bytes old(60, 'T');
    struct Case {
        const char* answer;
        bool replaced;
        const char* title;
    } cases[] = {
        {"key Enter\n", true, "[OLD]"},
        {"key 'n'\n", false, "[untitled]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        writeFileBytes(work("OLD.tvd"), old);
        const std::string script = std::string("key 'f'\nkey 's'\ntype old\nkey Enter\nsnap question.png\n") +
                                   c.answer + "key Esc\nsnap after.png\n";
        EXPECT_EQ(run(script, "start.tvd"), 3);
        PaletteImage question = snapped("question.png");
        EXPECT_TRUE(cellsShow(&question, 6, 64, " REPLACE       ", "4"));
        EXPECT_TRUE(cellsShow(&question, 7, 64, " OLD?     (Y)/N", "4"));
        EXPECT_EQ(readFileBytes(work("OLD.tvd")), c.replaced ? encoded(draft) : old);
        PaletteImage after = snapped("after.png");
        EXPECT_TRUE(cellsShow(&after, 2, 37, c.title, "3"));
    }
}

TEST_F(FilesEndToEnd, OpenOfAMissingNameOrOfAFileThatIsNoDraftKeepsTheDraft) {
    writeDraft("start.tvd", sampleDraft(4));
    Bytes damaged(400, 0);
    damaged[0] = 'V';
    writeFileBytes(work("BAD.tvd"), damaged);
    // Both refusals keep the menu open; the Display menu's Front draws the
    // draft before and after them, and it must be the same cloth.
    EXPECT_EQ(run("key 'd'\nkey 'f'\nsnap before.png\nkey 'f'\nkey 'o'\ntype gone\nkey Enter\nkey 'o'\ntype bad\nkey Enter\n"
                  "key Esc\nkey 'd'\nkey 'f'\nsnap after.png\n",
                  "start.tvd"),
              3);
    PaletteImage before = snapped("before.png");
    PaletteImage after = snapped("after.png");
    EXPECT_TRUE(cellsShow(&after, 2, 37, "[untitled]", "3"));
    const size_t view = 32 * 640;
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    EXPECT_TRUE(std::equal(after.pixels.begin() + view, after.pixels.end(), before.pixels.begin() + view));
}

TEST_F(FilesEndToEnd, NewKeepsThePaletteAndStartsAnUntitledDraft) {
    Draft draft = sampleDraft(3);
    draft.palette[0] = {50, 10, 20};
    writeDraft("start.tvd", draft);
    EXPECT_EQ(run("key 'f'\nkey 's'\ntype kept\nkey Enter\nkey 'f'\nkey 'n'\nsnap new.png\nkey 'f'\n"
                  "snap menu.png\n",
                  "start.tvd"),
              3);
    PaletteImage fresh = snapped("new.png");
    EXPECT_TRUE(cellsShow(&fresh, 2, 37, "[untitled]", "3"));
    // Colour index 8 still shows the draft's first colour (50, 10, 20 of 63).
    EXPECT_EQ(fresh.palette[3 * 8 + 0], eightBit(50));
    EXPECT_EQ(fresh.palette[3 * 8 + 1], eightBit(10));
    EXPECT_EQ(fresh.palette[3 * 8 + 2], eightBit(20));
    // The emptied draft is incomplete: the Files menu shows Save dimmed.
    PaletteImage menu = snapped("menu.png");
    EXPECT_TRUE(cellsShow(&menu, 5, 64, " Save ", "1"));
}

TEST_F(FilesEndToEnd, TwentyDraftsPageAsOneToSeventeenThenFourToTwenty) {
    for (int files : {20, 17}) {
        SCOPED_TRACE(files);
        for (const auto& entry : fs::directory_iterator(copy.path("work"))) fs::remove(entry.path());
        std::vector<std::string> names;
        for (int i = 1; i <= files; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "D%02d", i);
            names.push_back(name);
            writeDraft(names.back() + ".tvd", sampleDraft(i));
        }
        EXPECT_EQ(run("key 'f'\nkey 'o'\nsnap first.png\nkey PgDn\nsnap second.png\n"), 3);
        const int secondFirst = files - 17;
        const PaletteImage pages[] = {snapped("first.png"), snapped("second.png")};
        for (int page = 0; page < 2; ++page) {
            SCOPED_TRACE(page);
            const PaletteImage& image = pages[page];
            const int first = page == 0 ? 0 : secondFirst;
            EXPECT_TRUE(cellsShow(&image, 8, 66, "File List", "4"));
            for (int i = 0; i < 17; ++i)
                EXPECT_TRUE(cellsShow(&image, 9 + i, 67, names[static_cast<size_t>(first + i)].c_str(), "3")) << i;
            EXPECT_TRUE(cellsShow(&image, 26, 64, "more", "3"));
            EXPECT_EQ(cellsShow(&image, 26, 68, "<PgUp>", "3"), page == 1);
            EXPECT_EQ(cellsShow(&image, 26, 74, "<PgDn>", "3"), page == 0);
        }
    }
}

TEST_F(FilesEndToEnd, AClickOnANameAndASecondInTheSameSecondOpenThatDraft) {
    for (int i = 1; i <= 5; ++i) writeDraft("D0" + std::to_string(i) + ".tvd", sampleDraft(i));
    // The third name is on row 10 of the box; the second click, at the same
    // place, comes before the clock moves on.
    EXPECT_EQ(run("key 'f'\nkey 'o'\n" + clickInBox(10, 5) + "snap picked.png\n" + clickInBox(10, 5) +
                  "snap opened.png\n"),
              3);
    PaletteImage picked = snapped("picked.png");
    EXPECT_TRUE(cellsShow(&picked, 4, 66, "D03", "4"));
    PaletteImage opened = snapped("opened.png");
    EXPECT_TRUE(cellsShow(&opened, 2, 37, "[D03]", "3"));
    const Draft d03 = sampleDraft(3);
    // Its colours are on the screen: those of the fifth draft were not.
    EXPECT_EQ(opened.palette[3 * 8], eightBit(d03.palette[0].red));
    EXPECT_NE(eightBit(d03.palette[0].red), eightBit(sampleDraft(5).palette[0].red));
}

TEST_F(FilesEndToEnd, NamesThatDifferOnlyInCaseEachOpenTheirOwnFileAndSaveWritesTheUpperCaseName) {
    writeDraft("demo.tvd", sampleDraft(1));
    writeDraft("DEMO.tvd", sampleDraft(2));
    writeDraft("Solo.tvd", sampleDraft(3));
    // The list reads "DEMO", "Solo", "demo" from row 8 of the box. Each way
    // of naming a draft is followed by a snapshot of what it opened.
    const std::string open = "key 'f'\nkey 'o'\n";
    const std::string script = open + clickInBox(8, 5) + "key Enter\nsnap first.png\n" +   // the entry "DEMO"
                               open + clickInBox(10, 5) + "key Enter\nsnap third.png\n" +  // the entry "demo"
                               open + "type Demo\nkey Enter\nsnap mixed.png\n" +
                               open + "type SOLO\nkey Enter\nsnap solo.png\n" +
                               open + "type demo\nkey Enter\nsnap lower.png\n" +
                               // Save of what demo.tvd held, under the name it shows.
                               "key 'f'\nkey 's'\nkey Enter\nkey Enter\nsnap saved.png\n";
    EXPECT_EQ(run(script), 3);
    struct Case {
        const char* snap;
        int seed;  // the draft whose colours the screen shows
        const char* title;
    } cases[] = {
        {"first.png", 2, "[DEMO]"}, {"third.png", 1, "[DEMO]"}, {"mixed.png", 2, "[DEMO]"},
        {"solo.png", 3, "[SOLO]"},  {"lower.png", 1, "[DEMO]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.snap);
        const PaletteImage opened = snapped(c.snap);
        EXPECT_TRUE(cellsShow(&opened, 2, 37, c.title, "3"));
        EXPECT_EQ(opened.palette[3 * 8], eightBit(sampleDraft(c.seed).palette[0].red));
    }
    EXPECT_EQ(readFileBytes(work("DEMO.tvd")), encoded(sampleDraft(1)));
    EXPECT_EQ(readFileBytes(work("demo.tvd")), encoded(sampleDraft(1)));
    EXPECT_EQ(directoryEntries(copy.path("work")),
              (std::vector<std::string>{"DEMO.tvd", "Solo.tvd", "demo.tvd", "first.png", "lower.png", "mixed.png",
                                        "saved.png", "script.txt", "solo.png", "third.png"}));
}

// A file manager starts the program with --open on a file in a folder of its
// own: the program works in that folder, and nothing lands in the folder it
// was started in.
TEST_F(FilesEndToEnd, OpenMakesTheFilesFolderTheWorkingFolderSoSaveWritesBesideTheFile) {
    const fs::path weaving = copy.path("weaving");
    fs::create_directories(weaving);
    writeFileBytes(weaving / "twill.tvd", encoded(sampleDraft(1)));
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    fs::last_write_time(weaving / "twill.tvd", longAgo);
    std::ofstream(weaving / "Plain Weave.wif", std::ios::binary) << WIF_TWILL;
    const std::string snaps = copy.path("snaps");
    fs::create_directories(snaps);
    const std::string exitQuestion = "key Esc\nkey 'y'\n";

    // A draft name: it is opened as Files, Open opens it, so Save (Enter on
    // the name it offers) asks to replace the very file, and Enter does.
    EXPECT_EQ(run("snap " + snaps + "/draft.png\nkey 'f'\nkey 's'\nkey Enter\nsnap " + snaps +
                      "/question.png\nkey Enter\n" + exitQuestion,
                  "--open ../weaving/twill.tvd"),
              0);
    const PaletteImage draft = readSnap(snaps + "/draft.png");
    EXPECT_TRUE(cellsShow(&draft, 2, 37, "[TWILL]", "3"));
    EXPECT_EQ(draft.palette[3 * 8], eightBit(sampleDraft(1).palette[0].red));
    const PaletteImage question = readSnap(snaps + "/question.png");
    EXPECT_TRUE(cellsShow(&question, 7, 64, " TWILL?   (Y)/N", "4"));
    EXPECT_GT(fs::last_write_time(weaving / "twill.tvd"), longAgo) << "the file it came from was saved over";
    EXPECT_EQ(readFileBytes((weaving / "twill.tvd").string()), encoded(sampleDraft(1)));
    // The settings are still found beside the program, which was started by
    // a path relative to the first working folder.
    EXPECT_TRUE(fs::exists(copy.path("bin/tavelin.ini")));

    // A WIF file opens as a plain argument does: untitled, and Save writes
    // the name typed beside it.
    EXPECT_EQ(run("snap " + snaps + "/wif.png\nkey 'f'\nkey 's'\ntype plain\nkey Enter\n" + exitQuestion,
                  "--open '../weaving/Plain Weave.wif'"),
              0);
    const PaletteImage wif = readSnap(snaps + "/wif.png");
    EXPECT_TRUE(cellsShow(&wif, 2, 37, "[untitled]", "3"));
    EXPECT_TRUE(fs::exists(weaving / "PLAIN.tvd"));

    // A file that cannot be read: the message the command line's draft gets,
    // then the title screen.
    EXPECT_EQ(run("snap " + snaps + "/plain.png\n"), 3);
    EXPECT_EQ(run("snap " + snaps + "/gone.png\n", "--open ../weaving/gone.tvd"), 3);
    const Bytes errors = readFileBytes(copy.path("errors.txt"));
    EXPECT_NE(std::string(errors.begin(), errors.end()).find("\nUNABLE TO OPEN gone.tvd"), std::string::npos);
    EXPECT_EQ(readSnap(snaps + "/gone.png").pixels, readSnap(snaps + "/plain.png").pixels);

    EXPECT_EQ(directoryEntries(weaving.string()),
              (std::vector<std::string>{"PLAIN.tvd", "Plain Weave.wif", "twill.tvd"}));
    EXPECT_EQ(directoryEntries(copy.path("work")), (std::vector<std::string>{"script.txt"}));
}

}  // namespace
