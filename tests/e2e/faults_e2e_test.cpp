// The real program meeting faults of the machine: a draft folder it may not
// write, a file-size limit too small for a draft or a printout, a settings
// file that cannot be written at exit, and drafts named on the command line
// that are empty or noise. Each time the program says so, goes on or ends
// normally, and every file that was there before is left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "../print_jobs.h"
#include "../screen_checks.h"
#include "../test_support.h"
#include "draft/draft.h"
#include "draft/draft_file.h"
#include "program_copy.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

Bytes encodedDraft(const Draft& draft) {
    Bytes bytes(DRAFT_BUFFER_SIZE);
    bytes.resize(static_cast<size_t>(encodeDraft(draft, bytes.data())));
    return bytes;
}

// The largest draft there is, 5,437 bytes: more than a 4,096-byte file-size
// limit lets through.
Draft largestDraft() {
    Draft draft{};
    draft.palette = STARTUP_PALETTE;
    draft.yarn = {1, 1, 1, 1};
    setStraightDraft(draft, 254, 254);
    return draft;
}

// Leaves the folder's contents to be read and searched by anyone, so that a
// run as the unprivileged user can read the program, the draft and the script.
void openToEveryone(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
}

class FaultsEndToEnd : public ::testing::Test {
protected:
    explicit FaultsEndToEnd(ScratchPlace place = ScratchPlace::BUILD_TREE) : copy(place) {}

    void SetUp() override {
        writeFileBytes(work("START.tvd"), encodedDraft(largestDraft()));
        Draft old{};
        old.palette = STARTUP_PALETTE;
        old.yarn = {1, 3, 2, 5};
        setStraightDraft(old, 6, 6);
        oldBytes = encodedDraft(old);
        writeFileBytes(work("OLD.tvd"), oldBytes);
    }

    std::string work(const std::string& name = "") const { return copy.work(name); }

    // Runs the program headless in the work directory: `prefix` is shell text
    // run before it (a ulimit), `wrapper` a command that runs it (timeout).
    int run(const std::string& script, const std::string& arguments, const std::string& prefix = "",
            const std::string& wrapper = "") const {
        return copy.runScript(script, arguments, {.before = prefix, .wrapper = wrapper}).status;
    }

    std::string errors() const { return copy.errors(); }

    PaletteImage snapped(const std::string& name) const { return copy.snapped(name); }

    // The work directory holds exactly these names: no temporary file of a
    // failed save was left behind, and nothing else was made.
    void expectOnly(std::vector<std::string> names) const {
        std::sort(names.begin(), names.end());
        EXPECT_EQ(directoryEntries(work()), names);
    }

    ProgramCopy copy;
    Bytes oldBytes;
};

// Saves the loaded draft over OLD (Enter answers the replace question) and
// as the new BIG, snaps the open Files menu after each, and prints once;
// then ends through the exit question.
const std::string SAVE_TWICE_AND_PRINT =
    "key 'f'\nkey 's'\ntype old\nkey Enter\nkey Enter\nsnap replace.png\n"
    "key 's'\ntype big\nkey Enter\nsnap new.png\n"
    "key 'p'\nkey Esc\nkey Esc\nkey 'y'\n";

// A refused save leaves the Files menu open (a save closes it) and the
// draft untitled (a save names it); the message it showed on the way is
// gone by the next wait for input, so its words are checked where the
// message is made.
void expectNotSaved(const PaletteImage& image, const char* name) {
    EXPECT_TRUE(cellsShow(&image, 2, 37, "[untitled]", "3")) << name;
    EXPECT_TRUE(cellsShow(&image, 5, 64, " Save ", "4") || cellsShow(&image, 5, 64, " Save ", normalLook(" Save ")))
        << name;
}

// Cases run as the unprivileged user: their files lie in the system's
// temporary folder, which that user can reach wherever the checkout is.
class FaultsAsAnotherUser : public FaultsEndToEnd {
protected:
    FaultsAsAnotherUser() : FaultsEndToEnd(ScratchPlace::SYSTEM_TEMPORARY) {}
};

TEST_F(FaultsAsAnotherUser, SavingIntoAFolderThatCannotBeWrittenKeepsTheOldFileAndGoesOn) {
    std::string asUser;
    if (::geteuid() == 0) {
        if (std::system("command -v setpriv > /dev/null 2>&1") != 0) GTEST_SKIP() << "setpriv is not installed";
        asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    openToEveryone(copy.path());
    openToEveryone(copy.path("bin"));
    // The snapshots need a place of their own: the work folder is read-only.
    fs::create_directories(copy.path("snaps"));
    fs::permissions(copy.path("snaps"), fs::perms::all);
    const std::string script = "key 'f'\nkey 's'\ntype old\nkey Enter\nkey Enter\nsnap ../snaps/replace.png\n"
                               "key 's'\ntype big\nkey Enter\nsnap ../snaps/new.png\nkey Esc\nkey Esc\nkey 'y'\n";
    writeTextFile(work("script.txt"), script);
    fs::permissions(work("script.txt"), fs::perms::others_read, fs::perm_options::add);
    fs::permissions(work(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Nor can the per-user folder for the settings be made.
    const int status = copy.run("--headless --script script.txt START.tvd",
                                {.environment = {"XDG_CONFIG_HOME=" + copy.path("config")}, .wrapper = asUser})
                           .status;
    fs::permissions(work(), fs::perms::owner_all);
    ASSERT_NE(status, -1);
    // The settings cannot be written either (the program's folder belongs to
    // someone else); that too ends normally.
    EXPECT_EQ(status, 0) << errors();
    EXPECT_EQ(errors(), "");
    EXPECT_EQ(readFileBytes(work("OLD.tvd")), oldBytes);
    expectOnly({"OLD.tvd", "START.tvd", "script.txt"});
    PaletteImage replace, fresh;
    ASSERT_TRUE(readPaletteImage(copy.path("snaps/replace.png"), replace));
    ASSERT_TRUE(readPaletteImage(copy.path("snaps/new.png"), fresh));
    expectNotSaved(replace, "OLD");
    expectNotSaved(fresh, "BIG");
}

TEST_F(FaultsEndToEnd, AFileSizeLimitTooSmallForTheDraftFailsTheSaveAndThePrintoutAndTheProgramGoesOn) {
    // 8 blocks of 512 bytes: the settings file and the script's messages fit,
    // the largest draft and its printout do not. A write past the limit
    // raises SIGXFSZ, which would end the program unless it lets the write
    // fail instead.
    std::vector<uint8_t> settings = {'T', 'V', '0', '.', '9', '9', '4', 0, 0, 0, 1, 1, 1, 1, 0, 0, 70, 0, 0, 0};
    writeFileBytes(copy.path("bin/tavelin.ini"), settings);
    EXPECT_EQ(run(SAVE_TWICE_AND_PRINT, "--printer out.prn START.tvd", "ulimit -f 8"), 0) << errors();
    EXPECT_EQ(errors(), "");
    EXPECT_EQ(readFileBytes(work("OLD.tvd")), oldBytes);
    // The printout was cut at the limit; nothing more than that reached it.
    EXPECT_LE(fs::file_size(work("out.prn")), 4096u);
    expectOnly({"OLD.tvd", "START.tvd", "out.prn", "new.png", "replace.png", "script.txt"});
    expectNotSaved(snapped("replace.png"), "OLD");
    expectNotSaved(snapped("new.png"), "BIG");
    EXPECT_EQ(readFileBytes(copy.path("bin/tavelin.ini")), settings);
}

TEST_F(FaultsEndToEnd, SettingsThatCannotBeWrittenAtExitKeepTheOldFileAndTheProgramEndsNormally) {
    const std::vector<uint8_t> settings = {'T', 'V', '0', '.', '9', '9', '4', 0, 0, 0, 0, 1, 1, 1, 0, 1, 99, 0, 0, 0};
    // Settings: Multi colors changes what the file would hold. A limit of no
    // bytes at all makes the write fail; a FIFO that nobody reads, in the
    // file's place, takes nothing and stays a FIFO.
    const std::string script = "key 's'\nkey 'm'\nkey Esc\nkey Esc\nkey 'y'\n";
    writeFileBytes(copy.path("bin/tavelin.ini"), settings);
    EXPECT_EQ(run(script, "", "ulimit -f 0"), 0);
    EXPECT_EQ(readFileBytes(copy.path("bin/tavelin.ini")), settings);
    EXPECT_EQ(directoryEntries(copy.path("bin")), (std::vector<std::string>{"tavelin", "tavelin.ini"}));

    fs::remove(copy.path("bin/tavelin.ini"));
    ASSERT_EQ(::mkfifo(copy.path("bin/tavelin.ini").c_str(), 0600), 0);
    EXPECT_EQ(run(script + "", ""), 0) << errors();
    EXPECT_EQ(errors(), "");
    EXPECT_TRUE(fs::is_fifo(copy.path("bin/tavelin.ini")));
    EXPECT_EQ(directoryEntries(copy.path("bin")), (std::vector<std::string>{"tavelin", "tavelin.ini"}));
}

TEST_F(FaultsEndToEnd, AnEmptyFileOrNoiseNamedAsTheDraftIsRefusedAndTheTitleScreenShown) {
    ASSERT_EQ(run("snap plain.png\n", ""), 3);
    const PaletteImage plain = snapped("plain.png");
    std::mt19937 noise(20261216);
    Bytes megabyte(1 << 20);
    for (uint8_t& byte : megabyte) byte = static_cast<uint8_t>(noise());
    struct Case {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases = {{"empty.tvd", {}}, {"noise.tvd", megabyte}};
    // Noise that starts as a draft does, and noise behind a WIF heading.
    megabyte[0] = 'T';
    cases.push_back({"tnoise.tvd", megabyte});
    const std::string wif = "[WIF]\n";
    std::copy(wif.begin(), wif.end(), megabyte.begin());
    cases.push_back({"wnoise.wif", megabyte});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes(work(c.name), c.bytes);
        EXPECT_EQ(run("snap refused.png\nkey Esc\nkey 'y'\n", c.name, "", "timeout 60"), 0) << errors();
        const PaletteImage refused = snapped("refused.png");
        EXPECT_EQ(refused.pixels, plain.pixels) << "the title screen is shown";
        EXPECT_EQ(readFileBytes(work(c.name)), c.bytes);
    }
}

}  // namespace
