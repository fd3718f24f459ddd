// The settings store: the 20-byte settings file beside the program, the
// marker files of the current directory, and what a damaged or missing file
// gives. Every case runs in a fresh temporary directory with a "prog" and a
// "work" directory; the current directory is "work" while it runs.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

#include "draft/draft.h"
#include "draft/draft_file.h"
#include "draft_samples.h"
#include "files/draft_io.h"
#include "print/printer_settings.h"
#include "program_records.h"
#include "render/calibration.h"
#include "render/view_state.h"
#include "settings/settings_store.h"
#include "shell/menu_tables.h"
#include "screen_checks.h"
#include "test_support.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

class SettingsTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        fs::create_directory(programDirectory());
        scratch.enter("work");
        // A settings file the program folder cannot take goes to the
        // per-user folder: never the real one of whoever runs the tests.
        configHome.set("XDG_CONFIG_HOME", scratch.path("config").c_str());
    }

    fs::path programDirectory() const { return scratch.path("prog"); }
    fs::path workDirectory() const { return scratch.path("work"); }
    std::string programPath() const { return scratch.path("prog/tavelin"); }
    fs::path settingsFile() const { return scratch.path("prog/tavelin.ini"); }

    // A fresh run: nothing read yet, every setting at its start value.
    void startAgain() {
        resetProgramRecords();
        resetSettingsStore();
    }

    ScratchDirectory scratch;
    ScopedEnvironment configHome;
};

// The whole record with the given bytes 10 to 16 and the given tag.
Bytes record(const Bytes& settings, const char* tag = "TV0.994") {
    Bytes bytes(tag, tag + 7);
    bytes.insert(bytes.end(), 3, 0);
    bytes.insert(bytes.end(), settings.begin(), settings.end());
    bytes.insert(bytes.end(), 3, 0);
    return bytes;
}

// Bytes 10 to 16 as the settings hold them now.
Bytes heldSettingBytes() {
    return {printerSettings.hpCompatible,  printerSettings.numericTieUpOn,     printerSettings.weaveSampleOn, printerSettings.graphicTieUpOn,
            viewState.drawFromRight, settingsState.multiColorsDefault, screenCalibration.pixelsPerInch};
}

void touch(const fs::path& path) { writeFileBytes(path, {}); }

TEST_F(SettingsTest, AFirstRunTakesTheMarkerDefaultsAndWritesTheRecordBesideTheProgram) {
    // Marker files count only in the current directory.
    touch(programDirectory() / "hpgr_off.tvm");
    loadSettings(programPath().c_str());
    EXPECT_EQ(heldSettingBytes(), (Bytes{255, 1, 1, 1, 255, 0, 70}));
    EXPECT_EQ(draftState.draft.multiColors, 0);
    EXPECT_TRUE(fs::exists(programDirectory() / "hpgr_off.tvm"));

    saveSettings();
    EXPECT_EQ(readFileBytes(settingsFile()), record({255, 1, 1, 1, 255, 0, 70}));
    EXPECT_FALSE(fs::exists(workDirectory() / "tavelin.ini"));
}

TEST_F(SettingsTest, MarkerFilesDecideOnceWithoutASettingsFileAndAreThenGone) {
    struct Case {
        const char* hpMarker;     // name to create, or nullptr
        const char* rightMarker;  // name to create, or nullptr
        uint8_t hpCompatible, drawFromRight;
    };
    const Case cases[] = {
        {"hpgr_off.tvm", nullptr, 0, 255},
        {nullptr, "wp_rgt.tvm", 255, 0},
        {"HPGR_OFF.TVM", "Wp_Rgt.tvm", 0, 0},  // names of the current directory have no case
    };
    for (const Case& markers : cases) {
        SCOPED_TRACE(std::string(markers.hpMarker ? markers.hpMarker : "-") + " " +
                     (markers.rightMarker ? markers.rightMarker : "-"));
        fs::remove(settingsFile());
        startAgain();
        if (markers.hpMarker) touch(markers.hpMarker);
        if (markers.rightMarker) touch(markers.rightMarker);

        loadSettings(programPath().c_str());
        EXPECT_EQ(printerSettings.hpCompatible, markers.hpCompatible);
        EXPECT_EQ(viewState.drawFromRight, markers.drawFromRight);
        EXPECT_TRUE(fs::is_empty(workDirectory()));

        saveSettings();
        Bytes written = readFileBytes(settingsFile());
        ASSERT_EQ(written.size(), 20u);
        EXPECT_EQ(written[10], markers.hpCompatible);
        EXPECT_EQ(written[14], markers.drawFromRight);
    }
}

TEST_F(SettingsTest, ASettingsFileIsReadWhateverItsTagAndTheMarkersAreLeftAlone) {
    writeFileBytes(settingsFile(), record({7, 0, 0, 0, 9, 1, 96}, "XXXXXXX"));
    touch("hpgr_off.tvm");
    touch("wp_rgt.tvm");

    loadSettings(programPath().c_str());
    EXPECT_EQ(heldSettingBytes(), (Bytes{7, 0, 0, 0, 9, 1, 96}));
    EXPECT_EQ(draftState.draft.multiColors, 1);
    EXPECT_TRUE(fs::exists("hpgr_off.tvm"));
    EXPECT_TRUE(fs::exists("wp_rgt.tvm"));

    // Values go back as they are held, under the record's own tag.
    saveSettings();
    EXPECT_EQ(readFileBytes(settingsFile()), record({7, 0, 0, 0, 9, 1, 96}));
}

TEST_F(SettingsTest, TheFileKeepsTheSettingsMenusChoiceNotTheOpenDraftsColours) {
    writeFileBytes(settingsFile(), record({1, 1, 1, 1, 0, 0, 70}));
    loadSettings(programPath().c_str());
    draftState.draft.multiColors = 1;  // a draft with colour sequences was opened
    screenCalibration.pixelsPerInch = 80;     // and the screen calibrated
    saveSettings();
    EXPECT_EQ(readFileBytes(settingsFile()), record({1, 1, 1, 1, 0, 0, 80}));
}

TEST_F(SettingsTest, TheFileKeepsTheChoiceMadeInTheSettingsMenuWhateverDraftIsReadAfterIt) {
    struct Case {
        uint8_t before;       // the multi-colour choice the settings file gave
        uint8_t draftColors;  // the draft read after the choice was toggled
    } cases[] = {{0, 0}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        startAgain();
        writeFileBytes(settingsFile(), record({1, 1, 1, 1, 0, c.before, 70}));
        fillDraft(4, 4, 2, 2);
        draftState.draft.multiColors = c.draftColors;
        ASSERT_EQ(saveDraftFile("draft.tvd", draftState.draft), DraftSave::SAVED);
        draftState.draft = Draft{};

        loadSettings(programPath().c_str());
        feed("key 'm'\nkey Esc\n");
        MainBar[4].action(4, 1, 1, 1, 80);
        ASSERT_EQ(settingsState.multiColorsDefault, c.before == 0 ? 1 : 0);
        ASSERT_EQ(loadDraftWithMessages("draft.tvd"), 1);
        EXPECT_EQ(draftState.draft.multiColors, c.draftColors);

        saveSettings();
        EXPECT_EQ(readFileBytes(settingsFile())[15], c.before == 0 ? 1 : 0);
    }
}

TEST_F(SettingsTest, AShortFileSetsOnlyTheSettingsWhoseBytesItHas) {
    const Bytes full = record({2, 3, 4, 5, 6, 7, 100});
    const Bytes startValues = {0, 1, 1, 1, 0, 0, 70};
    for (size_t length : {0u, 10u, 11u, 14u, 16u, 17u}) {
        SCOPED_TRACE(length);
        startAgain();
        writeFileBytes(settingsFile(), Bytes(full.begin(), full.begin() + static_cast<long>(length)));
        touch("hpgr_off.tvm");

        loadSettings(programPath().c_str());
        Bytes expected = startValues;
        for (size_t offset = 10; offset < length && offset <= 16; ++offset) expected[offset - 10] = full[offset];
        EXPECT_EQ(heldSettingBytes(), expected);
        EXPECT_EQ(draftState.draft.multiColors, expected[5]);
        // A settings file was there, however short: the markers are not used.
        EXPECT_TRUE(fs::exists("hpgr_off.tvm"));
    }
}

TEST_F(SettingsTest, APixelsPerInchOutsideTheCalibrationRangeIsBroughtToTheNearestBound) {
    const int cases[][2] = {{24, 24}, {119, 119}, {70, 70}, {23, 24}, {120, 119}, {0, 24}, {255, 119}};
    for (const auto& value : cases) {
        SCOPED_TRACE(value[0]);
        startAgain();
        writeFileBytes(settingsFile(), record({1, 1, 1, 1, 1, 1, static_cast<uint8_t>(value[0])}));
        loadSettings(programPath().c_str());
        EXPECT_EQ(screenCalibration.pixelsPerInch, value[1]);
        EXPECT_EQ(printerSettings.hpCompatible, 1);
    }
}

TEST_F(SettingsTest, TheCalibrationAloneIsReadForCommandsAndNothingElseIsTouched) {
    // No file: the start-up calibration, and the markers stay.
    touch("hpgr_off.tvm");
    touch("wp_rgt.tvm");
    EXPECT_EQ(storedPixelsPerInch(programPath().c_str()), 70);
    Bytes short16 = record({0, 0, 0, 0, 0, 0, 100});
    short16.resize(16);
    const struct Case {
        Bytes file;
        int pixelsPerInch;
    } cases[] = {
        {record({0, 0, 0, 0, 0, 0, 100}), 100},
        {record({0, 0, 0, 0, 0, 0, 200}), 119},
        {record({0, 0, 0, 0, 0, 0, 3}), 24},
        {short16, 70},  // ends just before the calibration's byte
    };
    for (const Case& c : cases) {
        writeFileBytes(settingsFile(), c.file);
        EXPECT_EQ(storedPixelsPerInch(programPath().c_str()), c.pixelsPerInch) << c.file.size() << " bytes";
        EXPECT_EQ(readFileBytes(settingsFile()), c.file);
    }
    EXPECT_EQ(screenCalibration.pixelsPerInch, 70) << "the program's own calibration is not changed";
    EXPECT_TRUE(fs::exists("hpgr_off.tvm"));
    EXPECT_TRUE(fs::exists("wp_rgt.tvm"));
}

TEST_F(SettingsTest, TheFileLivesInTheDirectoryOfTheProgramsPath) {
    struct Case {
        std::string programPath;
        fs::path settingsFile;
    };
    const Case cases[] = {
        {"tavelin", workDirectory() / "tavelin.ini"},                           // no directory: current one
        {"../prog/tavelin", programDirectory() / "tavelin.ini"},                // relative
        {programPath(), programDirectory() / "tavelin.ini"},                    // absolute
        // Up to the last '\\': a folder named so is not there here, and the
        // file goes to the per-user folder instead.
        {"..\\prog\\TAVELIN.EXE", scratch.path("config/tavelin/tavelin.ini")},
    };
    ScopedEnvironment environment;
    environment.set("XDG_CONFIG_HOME", scratch.path("config").c_str());
    environment.set("PATH", "/nonexistent");
    for (const Case& where : cases) {
        SCOPED_TRACE(where.programPath);
        startAgain();
        loadSettings(where.programPath.c_str());
        saveSettings();
        EXPECT_EQ(readFileBytes(where.settingsFile).size(), 20u);
        fs::remove(where.settingsFile);
        fs::remove_all(scratch.path("config"));
        EXPECT_TRUE(fs::is_empty(programDirectory()));
        EXPECT_TRUE(fs::is_empty(workDirectory()));
    }
}

TEST_F(SettingsTest, AProgramFolderThatCannotTakeTheFileSendsItToThePerUserFolder) {
    ScopedEnvironment environment;
    environment.set("XDG_CONFIG_HOME", scratch.path("config").c_str());
    // A program folder no file can be made in (here: one that is not there;
    // the end-to-end tests run an ordinary user against a read-only one).
    const std::string program = scratch.path("gone/tavelin");
    EXPECT_EQ(settingsFilePath(program.c_str()), scratch.path("config/tavelin/tavelin.ini"));
    loadSettings(program.c_str());
    screenCalibration.pixelsPerInch = 77;
    saveSettings();
    const fs::path perUser = scratch.path("config/tavelin/tavelin.ini");
    ASSERT_EQ(readFileBytes(perUser).size(), 20u);
    EXPECT_EQ(readFileBytes(perUser)[16], 77);
    EXPECT_FALSE(cellsShow(1, 1, "UNABLE TO OPEN TAVELIN.INI", "5"));

    // The next start reads it back, whatever case it is written in, and the
    // marker files are left alone.
    fs::rename(perUser, scratch.path("config/tavelin/Tavelin.INI"));
    touch("wp_rgt.tvm");
    startAgain();
    loadSettings(program.c_str());
    EXPECT_EQ(screenCalibration.pixelsPerInch, 77);
    EXPECT_TRUE(fs::exists("wp_rgt.tvm"));
}

TEST_F(SettingsTest, AFileBesideTheProgramOrAWritableFolderKeepsTheFileThere) {
    ScopedEnvironment environment;
    environment.set("XDG_CONFIG_HOME", scratch.path("config").c_str());
    EXPECT_EQ(settingsFilePath(programPath().c_str()), settingsFile().string());
    writeFileBytes(programDirectory() / "TAVELIN.INI", record({0, 0, 1, 0, 0, 0, 50}));
    EXPECT_EQ(settingsFilePath(programPath().c_str()), (programDirectory() / "TAVELIN.INI").string());
    // Without any per-user folder the file stays beside the program.
    environment.set("XDG_CONFIG_HOME", nullptr);
    environment.set("HOME", nullptr);
    EXPECT_EQ(settingsFilePath(scratch.path("gone/tavelin").c_str()), scratch.path("gone/tavelin.ini"));
    EXPECT_FALSE(fs::exists(scratch.path("config")));
}

TEST_F(SettingsTest, TheSettingsFileIsFoundWithoutRegardToCase) {
    writeFileBytes(programDirectory() / "TAVELIN.INI", record({0, 0, 1, 0, 0, 0, 50}));
    loadSettings(programPath().c_str());
    EXPECT_EQ(heldSettingBytes(), (Bytes{0, 0, 1, 0, 0, 0, 50}));
    printerSettings.weaveSampleOn = 0;
    saveSettings();
    // The same file is written again, not a second one beside it.
    EXPECT_EQ(readFileBytes(programDirectory() / "TAVELIN.INI"), record({0, 0, 0, 0, 0, 0, 50}));
    EXPECT_FALSE(fs::exists(settingsFile()));
}

TEST_F(SettingsTest, ASettingsFileThatCannotBeOpenedIsReportedAndTheMarkersDecide) {
    // A FIFO with no writer: this user may write it, yet it holds no record
    // to read, and without a reader it takes none either.
    ASSERT_EQ(::mkfifo(settingsFile().c_str(), 0600), 0);
    touch("wp_rgt.tvm");
    long before = backend().clockSeconds();

    loadSettings(programPath().c_str());
    EXPECT_TRUE(cellsShow(1, 1, "UNABLE TO OPEN TAVELIN.INI        ", "5"));
    EXPECT_EQ(backend().clockSeconds() - before, 3);
    EXPECT_EQ(printerSettings.hpCompatible, 255);
    EXPECT_EQ(viewState.drawFromRight, 0);
    EXPECT_FALSE(fs::exists("wp_rgt.tvm"));

    // Nor can a file be written in its place: the message again, and the
    // program goes on with nothing lost but this run's settings.
    clearBox(1, 1, 30, 80);
    saveSettings();
    EXPECT_TRUE(cellsShow(1, 1, "UNABLE TO OPEN TAVELIN.INI        ", "5"));
    EXPECT_TRUE(fs::is_fifo(settingsFile()));
    EXPECT_EQ(std::distance(fs::directory_iterator(programDirectory()), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(scratch.path("config")));
}

TEST_F(SettingsTest, AWriteThatFailsHalfwayKeepsThePreviousFileWhole) {
    const Bytes previous = record({1, 0, 1, 0, 1, 0, 60});
    writeFileBytes(settingsFile(), previous);
    loadSettings(programPath().c_str());
    printerSettings.hpCompatible = 0;
    screenCalibration.pixelsPerInch = 90;

    // A file size limit below the record's length makes the write stop after
    // its first bytes, as a full disk would; the signal the limit raises is
    // ignored so that the write itself reports the failure.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit tight = before;
    tight.rlim_cur = 10;
    void (*previousHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const long pausedFrom = backend().clockSeconds();
    saveSettings();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(cellsShow(1, 1, "UNABLE TO OPEN TAVELIN.INI        ", "5"));
    EXPECT_EQ(backend().clockSeconds() - pausedFrom, 3);
    EXPECT_EQ(readFileBytes(settingsFile()), previous);
    EXPECT_EQ(directoryEntries(programDirectory()), std::vector<std::string>{"tavelin.ini"});
}

TEST_F(SettingsTest, SettingsThatWereNeverReadAreNeverWritten) {
    writeFileBytes(settingsFile(), record({9, 9, 9, 9, 9, 9, 99}));
    saveSettings();
    EXPECT_EQ(readFileBytes(settingsFile()), record({9, 9, 9, 9, 9, 9, 99}));
    EXPECT_TRUE(fs::is_empty(workDirectory()));
}

TEST_F(SettingsTest, AChangedSettingIsWrittenAtOnceQuietlyAndTheExitStillWrites) {
    writeFileBytes(settingsFile(), record({1, 0, 1, 0, 1, 0, 60}));
    loadSettings(programPath().c_str());
    // Nothing changed: nothing written, even over a file that differs.
    writeFileBytes(settingsFile(), record({9, 9, 9, 9, 9, 9, 99}));
    EXPECT_EQ(saveSettingsIfChanged(), SettingsKept::UNCHANGED);
    EXPECT_EQ(readFileBytes(settingsFile()), record({9, 9, 9, 9, 9, 9, 99}));

    // A changed setting: written once, without a word on the screen. An
    // open draft's own multiColors is not a setting.
    viewState.drawFromRight = 0;
    draftState.draft.multiColors = 1;
    const std::vector<uint8_t> screen(&surface.screen.pixels[0][0], &surface.screen.pixels[0][0] + 640 * 480);
    EXPECT_EQ(saveSettingsIfChanged(), SettingsKept::WRITTEN);
    EXPECT_EQ(readFileBytes(settingsFile()), record({1, 0, 1, 0, 0, 0, 60}));
    EXPECT_EQ(std::vector<uint8_t>(&surface.screen.pixels[0][0], &surface.screen.pixels[0][0] + 640 * 480), screen);
    EXPECT_EQ(saveSettingsIfChanged(), SettingsKept::UNCHANGED);

    // The exit writes under the same name as ever.
    screenCalibration.pixelsPerInch = 80;
    saveSettings();
    EXPECT_EQ(readFileBytes(settingsFile()), record({1, 0, 1, 0, 0, 0, 80}));
    EXPECT_EQ(directoryEntries(programDirectory()), std::vector<std::string>{"tavelin.ini"});
    // After the exit the name is gone and nothing more is written.
    printerSettings.hpCompatible = 0;
    EXPECT_EQ(saveSettingsIfChanged(), SettingsKept::UNCHANGED);
    EXPECT_EQ(readFileBytes(settingsFile()), record({1, 0, 1, 0, 0, 0, 80}));
}

TEST_F(SettingsTest, AQuietWriteThatFailsIsNotTriedAgainUntilTheSettingsChangeOnceMore) {
    loadSettings(programPath().c_str());
    // A folder where the file should be: every write fails.
    fs::create_directory(settingsFile());
    printerSettings.hpCompatible = 0;
    EXPECT_EQ(saveSettingsIfChanged(), SettingsKept::FAILED);
    EXPECT_EQ(saveSettingsIfChanged(), SettingsKept::UNCHANGED);
    printerSettings.weaveSampleOn = 0;
    EXPECT_EQ(saveSettingsIfChanged(), SettingsKept::FAILED);
    EXPECT_TRUE(fs::is_directory(settingsFile()));
    EXPECT_TRUE(fs::is_empty(settingsFile()));
}

TEST_F(SettingsTest, SettingsThatWereNeverReadAreNeverWrittenQuietlyEither) {
    writeFileBytes(settingsFile(), record({9, 9, 9, 9, 9, 9, 99}));
    printerSettings.hpCompatible = 0;
    EXPECT_EQ(saveSettingsIfChanged(), SettingsKept::UNCHANGED);
    EXPECT_EQ(readFileBytes(settingsFile()), record({9, 9, 9, 9, 9, 9, 99}));
}

}  // namespace
