// The real program at start-up: headless runs with scripts, the draft named
// on the command line, the settings file beside the program, and a machine
// without any display.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../program_records.h"
#include "draft/draft.h"
#include "draft/draft_file.h"
#include "../test_support.h"
#include "program_copy.h"

namespace {

namespace fs = std::filesystem;

// Each case gets a directory of its own with a copy of the program in "bin"
// and a current directory "work", so the settings file the program writes
// beside itself and the marker files it takes from the current directory
// touch nothing else.
class StartupEndToEnd : public ::testing::Test {
protected:
    explicit StartupEndToEnd(ScratchPlace place = ScratchPlace::BUILD_TREE) : copy(place) {}

    std::string work(const std::string& name = "") const { return copy.work(name); }

    // Runs ../bin/tavelin ARGUMENTS in the work directory.
    ProgramRun run(const std::string& arguments, const Launch& launch = {}) const {
        return copy.run(arguments, launch);
    }

    // A headless run with this script; the screen is snapped at the first
    // wait for input into `snap`.
    ProgramRun runScript(const std::string& script, const std::string& arguments, const std::string& snap) const {
        return copy.runScript("snap " + snap + "\n" + script, arguments);
    }

    PaletteImage snapped(const std::string& name) const { return copy.snapped(name); }

    ProgramCopy copy;
};

// How many pixels of the view area (rows 32 and below) show a yarn colour.
int yarnPixels(const PaletteImage& image) {
    int count = 0;
    for (int y = 32; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) count += image.at(x, y) >= 8;
    }
    return count;
}

bool titleBarHasText(const PaletteImage& image) {
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y) != 0) return true;
        }
    }
    return false;
}

const char* const NO_GRAPHICS_TEXT =
    "SORRY - YOUR COMPUTER DOESN'T SUPPORT VGA GRAPHICS \n IN THE MANNER REQUIRED BY THIS PROGRAM";

TEST_F(StartupEndToEnd, AHeadlessRunStartsOnTheTitleScreenAndEndsWithThreeWhenTheScriptRunsOut) {
    ProgramRun outcome = runScript("", "", "start.png");
    EXPECT_EQ(outcome.status, 3);
    EXPECT_NE(outcome.errors.find("tavelin: the input script is exhausted while the program waits for input\n"),
              std::string::npos)
        << outcome.errors;

    PaletteImage screen = snapped("start.png");
    ASSERT_EQ(screen.width, 640);
    ASSERT_EQ(screen.height, 480);
    // The title bar was cleared with its grey (18 of 63 -> 73 of 255) and
    // written on; the woven title screen fills the view below it.
    EXPECT_EQ(screen.palette[0], 73);
    EXPECT_EQ(screen.palette[1], 73);
    EXPECT_EQ(screen.palette[2], 73);
    EXPECT_TRUE(titleBarHasText(screen));
    EXPECT_GT(yarnPixels(screen), 640 * 448 / 4);
}

TEST_F(StartupEndToEnd, WithoutAnyDisplayTheProgramSaysSorryAndEndsWithOne) {
    // Should a display be found after all, the window would wait for a user:
    // the time limit turns that into a failure instead of a hang.
    ProgramRun outcome =
        run("", {.environment = {"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER", "-XDG_RUNTIME_DIR"},
                 .wrapper = "timeout 30"});
    EXPECT_EQ(outcome.status, 1);
    // The program's own words, then one line that says what was missing;
    // nothing from the display libraries.
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(outcome.errors, std::string(NO_GRAPHICS_TEXT) +
                                  "\ntavelin: no display found (neither X11 nor Wayland); --headless runs without one\n");
    // Nothing was read or written: no settings file beside the program.
    EXPECT_FALSE(fs::exists(copy.path("bin/tavelin.ini")));
}

TEST_F(StartupEndToEnd, HelpAndVersionInLongAndShortFormsAndHelpSaysWhereTheSettingsAre) {
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        ProgramRun help = run(option);
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.output.rfind("usage: tavelin [OPTIONS] [DRAFT]\n", 0), 0u) << help.output;
        EXPECT_NE(help.output.find("\nsettings file: ../bin/tavelin.ini\n"), std::string::npos) << help.output;
    }
    for (const char* option : {"--version", "-V"}) {
        ProgramRun version = run(option);
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.output.rfind("tavelin ", 0), 0u) << version.output;
    }
}

TEST_F(StartupEndToEnd, AMissingDraftIsReportedAndTheTitleScreenShown) {
    runScript("", "", "plain.png");
    ProgramRun outcome = runScript("", "nothere.tvd", "missing.png");
    EXPECT_EQ(outcome.status, 3);
    EXPECT_NE(outcome.errors.find("\nUNABLE TO OPEN nothere.tvd"), std::string::npos) << outcome.errors;

    PaletteImage plain = snapped("plain.png");
    PaletteImage missing = snapped("missing.png");
    EXPECT_EQ(missing.pixels, plain.pixels);
    EXPECT_EQ(missing.palette, plain.palette);
}

TEST_F(StartupEndToEnd, AFifoOrADirectoryNamedAsTheDraftIsRefusedAtOnce) {
    // Nothing ever writes into the FIFO: a program that waited for a writer
    // would hang, and the time limit turns that into status 124.
    ASSERT_EQ(::mkfifo(work("pipe.tvd").c_str(), 0600), 0);
    fs::create_directory(work("folder.tvd"));
    runScript("", "", "plain.png");
    PaletteImage plain = snapped("plain.png");
    for (const std::string name : {"pipe.tvd", "folder.tvd"}) {
        SCOPED_TRACE(name);
        std::ofstream(work("script.txt")) << "snap refused.png\n";
        ProgramRun outcome = run("--headless --script script.txt " + name, {.wrapper = "timeout 30"});
        EXPECT_EQ(outcome.status, 3) << outcome.errors;
        EXPECT_NE(outcome.errors.find("\nUNABLE TO OPEN " + name), std::string::npos) << outcome.errors;

        PaletteImage refused = snapped("refused.png");
        EXPECT_EQ(refused.pixels, plain.pixels) << "the title screen is shown";
        EXPECT_EQ(refused.palette, plain.palette);
    }
}

TEST_F(StartupEndToEnd, OnlyTheFirstOfTwoPlainArgumentsIsRead) {
    // A small draft of one colour of its own, made by the program's own writer.
    resetProgramRecords();
    draftState.draft.palette[0] = {63, 0, 0};
    draftState.draft.threading = {2, 1, 2};  // two ends, on harnesses 1 and 2
    draftState.draft.tieUp[0][0] = 1;        // harness 1 tied to pedal 1
    draftState.draft.tieUp[1][1] = 1;
    draftState.draft.treadling[0][0] = 2;    // two picks, the first on pedal 1
    draftState.draft.treadling[1][1] = 1;
    ASSERT_EQ(saveDraftFile(work("cloth.tvd").c_str(), draftState.draft), DraftSave::SAVED);

    ProgramRun first = runScript("", "cloth.tvd missing.tvd", "cloth-first.png");
    EXPECT_EQ(first.status, 3);
    EXPECT_EQ(first.errors.find("UNABLE TO OPEN"), std::string::npos) << first.errors;
    PaletteImage cloth = snapped("cloth-first.png");
    // The draft's own warp colour is on the screen (index 8 at 63 -> 255 red).
    EXPECT_EQ(cloth.palette[8 * 3], 255);
    EXPECT_EQ(cloth.palette[8 * 3 + 1], 0);

    ProgramRun second = runScript("", "missing.tvd cloth.tvd", "cloth-second.png");
    EXPECT_EQ(second.status, 3);
    EXPECT_NE(second.errors.find("UNABLE TO OPEN missing.tvd"), std::string::npos) << second.errors;
    EXPECT_EQ(second.errors.find("cloth.tvd"), std::string::npos) << second.errors;
    PaletteImage title = snapped("cloth-second.png");
    EXPECT_NE(title.palette[8 * 3], 255);
    EXPECT_NE(title.pixels, cloth.pixels);
}

TEST_F(StartupEndToEnd, SettingsLiveBesideTheProgramAndMarkersInTheCurrentDirectory) {
    std::ofstream(work("hpgr_off.tvm")) << "";
    std::ofstream(copy.path("bin/wp_rgt.tvm")) << "";  // not the current directory: no effect
    std::ofstream(work("script.txt")) << "key Esc\nkey 'y'\n";
    ProgramRun outcome = run("--headless --script script.txt");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;

    std::string settings = textOfFile(copy.path("bin/tavelin.ini"));
    ASSERT_EQ(settings.size(), 20u);
    EXPECT_EQ(settings.substr(0, 7), "TV0.994");
    EXPECT_EQ(static_cast<uint8_t>(settings[10]), 0);    // hpCompatible: the marker was there
    EXPECT_EQ(static_cast<uint8_t>(settings[14]), 255);  // drawFromRight: no marker here
    EXPECT_FALSE(fs::exists(work("hpgr_off.tvm")));
    EXPECT_TRUE(fs::exists(copy.path("bin/wp_rgt.tvm")));
    EXPECT_FALSE(fs::exists(work("tavelin.ini")));

    // The next run reads the file and leaves a new marker alone.
    std::ofstream(work("wp_rgt.tvm")) << "";
    ASSERT_EQ(run("--headless --script script.txt").status, 0);
    EXPECT_EQ(textOfFile(copy.path("bin/tavelin.ini")), settings);
    EXPECT_TRUE(fs::exists(work("wp_rgt.tvm")));
}

TEST_F(StartupEndToEnd, StartedByItsFullPathItKeepsTheSettingsMenusChoicesBesideItself) {
    // HP on, numeric and weave sample on, graphic tie-up off, drawn from the
    // left, no multi colours, 70 pixels per inch.
    std::vector<char> record = {'T', 'V', '0', '.', '9', '9', '4', 0, 0, 0, 1, 1, 1, 0, 0, 0, 70, 0, 0, 0};
    std::ofstream(copy.path("bin/tavelin.ini"), std::ios::binary).write(record.data(), 20);
    std::ofstream(work("hpgr_off.tvm")) << "";
    std::ofstream(work("wp_rgt.tvm")) << "";
    // Settings: Draw from, Multi colors, then the printer settings: Weave
    // sample, HP compatible (the short form opens), oK; oK; the exit question.
    std::ofstream(work("script.txt")) << "key 's'\nkey 'd'\nkey 'm'\nkey 'p'\nkey 'w'\nkey 'h'\n"
                                         "key 'k'\nkey 'k'\nkey Esc\nkey 'y'\n";
    const int status = run("--headless --script script.txt", {.program = "'" + copy.program() + "'"}).status;
    ASSERT_NE(status, -1);
    ASSERT_EQ(status, 0) << copy.errors();

    // The toggles store 0 and 1; the calibration is kept as it was.
    record[10] = 0;  // hpCompatible
    record[12] = 0;  // weaveSampleOn
    record[14] = 1;  // drawFromRight
    record[15] = 1;  // multiColorsDefault
    EXPECT_EQ(textOfFile(copy.path("bin/tavelin.ini")), std::string(record.begin(), record.end()));
    EXPECT_FALSE(fs::exists(work("tavelin.ini")));
    // With a settings file, the marker files are neither read nor deleted.
    EXPECT_TRUE(fs::exists(work("hpgr_off.tvm")));
    EXPECT_TRUE(fs::exists(work("wp_rgt.tvm")));
}

// Cases run as the unprivileged user: their files lie in the system's
// temporary folder, which that user can reach wherever the checkout is.
class StartupAsAnotherUser : public StartupEndToEnd {
protected:
    StartupAsAnotherUser() : StartupEndToEnd(ScratchPlace::SYSTEM_TEMPORARY) {}
};

// An ordinary user running a program installed in a folder they cannot
// write: the settings go to the per-user folder and come back from it. Run as
// root, the test drops to the unprivileged "nobody" ids through setpriv.
TEST_F(StartupAsAnotherUser, AnOrdinaryUserKeepsTheSettingsInThePerUserFolder) {
    std::string asUser;
    if (::geteuid() == 0) {
        if (std::system("command -v setpriv > /dev/null 2>&1") != 0) GTEST_SKIP() << "setpriv is not installed";
        asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    fs::create_directories(copy.path("home"));
    fs::permissions(copy.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    // The program's folder: nobody may write it, not even its owner.
    fs::permissions(copy.path("bin"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    if (::geteuid() == 0) {
        for (const char* folder : {"home", "work"}) {
            ASSERT_EQ(::chown(copy.path(folder).c_str(), 65534, 65534), 0) << folder;
        }
    }
    std::ofstream(work("script.txt")) << "key Esc\nkey 'y'\n";
    const Launch asOrdinaryUser = {.environment = {"-XDG_CONFIG_HOME", "HOME=" + copy.path("home")}, .wrapper = asUser};
    ProgramRun first = run("--headless --script script.txt", asOrdinaryUser);
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(first.errors, "");
    const fs::path perUser = copy.path("home/.config/tavelin/tavelin.ini");
    std::string settings = textOfFile(perUser);
    ASSERT_EQ(settings.size(), 20u);
    EXPECT_EQ(settings.substr(0, 7), "TV0.994");
    EXPECT_FALSE(fs::exists(copy.path("bin/tavelin.ini")));
    EXPECT_FALSE(fs::exists(work("tavelin.ini")));
    struct stat owner {};
    ASSERT_EQ(::stat(perUser.c_str(), &owner), 0);
    EXPECT_EQ(owner.st_uid, ::geteuid() == 0 ? 65534u : ::geteuid()) << "written by the ordinary user";

    // The next start reads the file: a calibration put into it stays, and a
    // marker file is left alone.
    settings[16] = 99;
    std::ofstream(perUser, std::ios::binary) << settings;
    std::ofstream(work("wp_rgt.tvm")) << "";
    ProgramRun second = run("--headless --script script.txt", asOrdinaryUser);
    ASSERT_EQ(second.status, 0) << second.errors;
    EXPECT_EQ(textOfFile(perUser), settings);
    EXPECT_TRUE(fs::exists(work("wp_rgt.tvm")));
    // Put back what the scratch directory needs to be removed.
    fs::permissions(copy.path("bin"), fs::perms::owner_all);
}

// One run as root (sudo) of a copy installed for every user leaves a
// root-owned settings file beside the program. An ordinary user started
// afterwards keeps the settings in the per-user folder and leaves that file
// to its owner, as when there is none.
TEST_F(StartupEndToEnd, ASettingsFileBesideTheProgramThatTheUserCannotWriteIsLeftToItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "a settings file of another user can only be made as root";
    if (std::system("command -v setpriv > /dev/null 2>&1") != 0) GTEST_SKIP() << "setpriv is not installed";
    const std::string asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    fs::create_directories(copy.path("home"));
    const auto everyoneReads = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(copy.path(), everyoneReads);
    fs::permissions(copy.path("bin"), everyoneReads);
    std::vector<char> record = {'T', 'V', '0', '.', '9', '9', '4', 0, 0, 0, 1, 1, 1, 1, 0, 0, 99, 0, 0, 0};
    std::ofstream(copy.path("bin/tavelin.ini"), std::ios::binary).write(record.data(), 20);
    fs::permissions(copy.path("bin/tavelin.ini"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    for (const char* folder : {"home", "work"}) {
        ASSERT_EQ(::chown(copy.path(folder).c_str(), 65534, 65534), 0) << folder;
    }
    std::ofstream(work("script.txt")) << "key Esc\nkey 'y'\n";
    const ProgramRun outcome = run("--headless --script script.txt",
                                   {.environment = {"-XDG_CONFIG_HOME", "HOME=" + copy.path("home")}, .wrapper = asUser});
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors, "");
    const fs::path perUser = copy.path("home/.config/tavelin/tavelin.ini");
    EXPECT_EQ(textOfFile(perUser).size(), 20u);
    struct stat owner {};
    ASSERT_EQ(::stat(perUser.c_str(), &owner), 0);
    EXPECT_EQ(owner.st_uid, 65534u);
    EXPECT_EQ(textOfFile(copy.path("bin/tavelin.ini")), std::string(record.begin(), record.end()));
}

}  // namespace
