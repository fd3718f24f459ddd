// The program shell: the critical-error handler, the banner, start-up in its
// order, the missing graphics mode, and shutdown. A tracing backend records
// what the program asks of the machine, with a description of the program's
// state at that moment, and prints the record where the program stops. Runs
// that end the process run as death tests; runs that stop when their script
// runs out stay in the test's own process.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <regex>
#include <string>
#include <vector>

#include "colour/palette.h"
#include "draft/draft.h"
#include "draft/draft_file.h"
#include "editor/draft_editor.h"
#include "editor/editor_state.h"
#include "files/kept_draft.h"
#include "platform/end_requests.h"
#include "platform/memory.h"
#include "platform/platform.h"
#include "platform/record_resets.h"
#include "print/printer_settings.h"
#include "program_records.h"
#include "render/calibration.h"
#include "render/interlacement.h"
#include "render/sample_buffer.h"
#include "render/view_state.h"
#include "render/woven_view.h"
#include "settings/settings_store.h"
#include "shell/banner.h"
#include "shell/critical_error.h"
#include "shell/key_guide.h"
#include "shell/menu_tables.h"
#include "shell/program.h"
#include "shell/program_reset.h"
#include "shell/shutdown.h"
#include "screen_checks.h"
#include "test_support.h"
#include "ui/input.h"
#include "ui/key_codes.h"
#include "ui/menu.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

// A headless backend that writes down each request of interest as
// "what(state); ", where the state is what `describe` says at that moment.
// When the program waits for input or gives the display back, the record so
// far is printed on standard error as one "trace: ..." line.
class TraceBackend : public HeadlessBackend {
public:
    TraceBackend(bool withMouse, bool display = true) : HeadlessBackend({}, withMouse), displayAvailable(display) {}

    std::function<std::string()> describe = [] { return std::string(); };
    // Runs at the first wait, before the record is printed.
    std::function<void()> atFirstWait;
    // Runs at every pause, after it is written down.
    std::function<void()> atPause;
    std::string record;

    bool enterGraphicsMode(const platform::FrameBuffer& frame) override {
        note("graphics");
        return displayAvailable && HeadlessBackend::enterGraphicsMode(frame);
    }
    void leaveGraphicsMode() override {
        note("restore");
        print();
        HeadlessBackend::leaveGraphicsMode();
    }
    int mouseReset() override {
        note("mouse reset");
        return HeadlessBackend::mouseReset();
    }
    void mouseShow() override {
        note("pointer shown");
        HeadlessBackend::mouseShow();
    }
    void sleepUntilNextSecond() override {
        note("pause");
        if (atPause) atPause();
        HeadlessBackend::sleepUntilNextSecond();
    }
    void consoleText(const char* text) override {
        std::string shown = text;
        for (char& c : shown) c = c == '\n' ? '/' : c;
        record += "console " + shown + "; ";
        HeadlessBackend::consoleText(text);
    }
    void waitForInput() override {
        if (waits++ == 0 && atFirstWait) atFirstWait();
        note("wait");
        print();
        HeadlessBackend::waitForInput();
    }

private:
    void note(const char* what) { record += std::string(what) + "(" + describe() + "); "; }
    void print() { std::fprintf(stderr, "trace: %s\n", record.c_str()); }

    bool displayAvailable;
    int waits = 0;
};

// The banner's colour, 15, in the digit string of cellsShow ('0' + 15).
const std::string BANNER_COLOUR(1, static_cast<char>('0' + 15));

std::string repeated(const std::string& entry, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += entry;
    return text;
}

// Whether the view area shows any yarn.
bool clothShown() {
    for (int y = 32; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            if (surface.screen.pixels[y][x] >= 8) return true;
        }
    }
    return false;
}

// Whether the critical-error handler is installed: only it answers a write
// fault with the error code instead of failing the operation. Asking clears
// printerOk, so it is put back.
int handlerInstalled() {
    uint8_t printerOk = printerStatus.printerOk;
    bool fails = platform::reportDeviceFault(DEVICE_WRITE_FAULT);
    printerStatus.printerOk = printerOk;
    return fails ? 0 : 1;
}

class ShellTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        fs::create_directory(scratch.path("prog"));
        scratch.enter("work");
        platform::setDeviceFaultHandler(nullptr);
        platform::resetEndRequests();
        // Settings the program folder cannot take would go to the per-user
        // folder: never the real one of whoever runs the tests.
        configHome.set("XDG_CONFIG_HOME", scratch.path("config").c_str());
    }
    void TearDown() override {
        platform::setAllocationHook(nullptr);
        platform::setDeviceFaultHandler(nullptr);
        platform::resetEndRequests();
        HeadlessTest::TearDown();
    }

    std::string programPath() const { return scratch.path("prog/tavelin"); }

    // Runs `steps` (which install a backend of their own) in this process
    // until the program waits with its script exhausted, and answers what was
    // written on standard error meanwhile. The fixture's backend is put back.
    std::string errorsUntilTheScriptRunsOut(const std::function<void()>& steps) {
        testing::internal::CaptureStderr();
        bool exhausted = stopsOnExhaustedScript(steps);
        std::string errors = testing::internal::GetCapturedStderr();
        platform::install(&backend());
        EXPECT_TRUE(exhausted) << errors;
        return errors;
    }
    fs::path settingsFile() const { return scratch.path("prog/tavelin.ini"); }

    ScratchDirectory scratch;
    ScopedEnvironment configHome;
};

// --- resetting the program --------------------------------------------------------

TEST_F(ShellTest, ResettingTheProgramPutsEveryRecordBackLayerByLayer) {
    // Every record the program holds registered its reset, in the order in
    // which they run.
    const std::vector<std::string> records = {
        "end requests", "image slots", "input", "menus",  "surface", "text entry", "draft",
        "calibration", "interlacement", "sample buffer", "view", "editor", "kept draft", "printer settings",
        "printer status", "settings", "settings store", "menu bar",
    };
    EXPECT_EQ(platform::recordResets().names(), records);

    // Each of them away from its start value...
    std::strcpy(draftState.fileName, "DIRTY");
    draftState.draft.threading[0] = 9;
    viewState = {1, 1, 5, 5, 1, 1};
    screenCalibration.pixelsPerInch = 33;
    printerSettings = {1, 0, 0, 0};
    printerStatus.printerOk = 0;
    settingsState.multiColorsDefault = 1;
    editor.shedCount = 3;
    keepDraftAsItIs();
    draftState.draft.threading[1] = 4;
    ASSERT_EQ(draftChangedSinceKept(), 1);
    menuBar = nullptr;
    currentMenu = &FilesMenu;
    input.pressLatch = 1;
    surface.graphicsColour = 3;
    drawnEndCount = 12;
    ASSERT_TRUE(allocateSampleBuffer());
    platform::requestClose();
    loadSettings(programPath().c_str());

    // ... and all back.
    resetProgram();
    EXPECT_STREQ(draftState.fileName, "");
    EXPECT_EQ(draftState.draft, startupDraft());
    EXPECT_EQ(viewState.backView + viewState.shownBack + viewState.zoom + viewState.shownZoom +
                  viewState.drawingWeave + viewState.drawFromRight,
              0);
    EXPECT_EQ(screenCalibration.pixelsPerInch, 70);
    EXPECT_EQ(printerSettings.hpCompatible, 0);
    EXPECT_EQ(printerSettings.weaveSampleOn + printerSettings.graphicTieUpOn + printerSettings.numericTieUpOn, 3);
    EXPECT_EQ(printerStatus.printerOk, 1);
    EXPECT_EQ(settingsState.multiColorsDefault, 0);
    EXPECT_EQ(editor.shedCount, 8);
    EXPECT_EQ(draftChangedSinceKept(), 0) << "no draft is kept";
    EXPECT_EQ(menuBar, MainBar);
    EXPECT_EQ(currentMenu, nullptr);
    EXPECT_EQ(input.pressLatch, 0);
    EXPECT_EQ(surface.graphicsColour, 15);
    EXPECT_EQ(drawnEndCount, 0);
    EXPECT_EQ(SampleBuffer, nullptr);
    EXPECT_FALSE(platform::closeRequested());
    // The settings store forgot the file it read: nothing is written.
    saveSettings();
    EXPECT_FALSE(fs::exists(settingsFile()));
}

// --- critical-error handler ------------------------------------------------------

TEST_F(ShellTest, CriticalErrorHandlerAnswersByDeviceErrorCode) {
    struct Case {
        int code;
        bool fails;         // the operation fails (else error 10 returns)
        uint8_t printerOk;  // afterwards
        const char* console;
    };
    const Case cases[] = {
        {10, false, 0, ""},
        {12, true, 1, ""},
        {2, true, 1, "\rUNKNOWN\n\rERROR\n"},
        {11, true, 1, "\rUNKNOWN\n\rERROR\n"},
        {13, true, 1, "\rUNKNOWN\n\rERROR\n"},
    };
    TraceBackend teletype(true);
    platform::install(&teletype);
    ASSERT_TRUE(setGraphicsMode());
    for (const Case& row : cases) {
        SCOPED_TRACE(row.code);
        teletype.record.clear();
        printerStatus.printerOk = 1;
        installCriticalErrorHandler();
        openBox(10, 10, 15, 40);
        setTextColour(COLOUR_TEXT);

        testing::internal::CaptureStderr();
        EXPECT_EQ(platform::reportDeviceFault(row.code), row.fails);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), row.console);
        EXPECT_EQ(printerStatus.printerOk, row.printerOk);
        // The notice goes out one character at a time, as the video BIOS
        // teletype takes it, and shows at the text position.
        std::string expected;
        for (const char* c = row.console; *c != '\0'; ++c) {
            expected += "console ";
            expected += *c == '\n' ? '/' : *c;
            expected += "; ";
        }
        EXPECT_EQ(teletype.record, expected);
        bool noticeShown = cellsShow(10, 10, "UNKNOWN", "4") && cellsShow(11, 10, "ERROR", "4");
        EXPECT_EQ(noticeShown, row.console[0] != '\0');
    }
    platform::install(&backend());
}

// --- banner --------------------------------------------------------------------

TEST_F(ShellTest, BannerClearsTheTitleBarAndWritesAtRowOneColumnTwoInTheModesTextColour) {
    fillRectangle(0, 0, 639, 479);  // graphics colour 15 everywhere
    setTextColour(COLOUR_MESSAGE);  // what a message before it leaves
    showBanner();
    EXPECT_EQ(surface.screen.palette[0][0], 18);
    EXPECT_EQ(surface.screen.palette[0][1], 18);
    EXPECT_EQ(surface.screen.palette[0][2], 18);
    EXPECT_TRUE(cellsShow(1, 1, " ", BANNER_COLOUR));
    EXPECT_TRUE(cellsShow(1, 2, BANNER_TEXT, BANNER_COLOUR));
    std::string blankRow(80, ' ');
    EXPECT_TRUE(cellsShow(2, 1, blankRow.c_str(), BANNER_COLOUR));
    int bannerLength = static_cast<int>(std::string(BANNER_TEXT).size());
    EXPECT_TRUE(cellsShow(1, 2 + bannerLength, blankRow.substr(0, 79 - bannerLength).c_str(), BANNER_COLOUR));
    EXPECT_EQ(pixelAt(0, 32), 15);  // the view below is left alone
    EXPECT_EQ(surface.windowTop, 1);
    EXPECT_EQ(surface.windowBottom, 2);
}

// --- shutdown ------------------------------------------------------------------

TEST_F(ShellTest, ShutdownWritesTheSettingsBeforeTheDisplayIsGivenBackAndExitsWithZero) {
    loadSettings(programPath().c_str());
    ASSERT_TRUE(allocateSampleBuffer());
    screenCalibration.pixelsPerInch = 99;
    auto run = [&] {
        TraceBackend machine(true);
        platform::install(&machine);
        machine.describe = [&] {
            return "settings " + std::to_string(readFileBytes(settingsFile()).size()) + " buffer " +
                   std::to_string(SampleBuffer != nullptr);
        };
        EXPECT_TRUE(setGraphicsMode());
        shutdown();
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0),
                "trace: graphics\\(settings 0 buffer 1\\); restore\\(settings 20 buffer 0\\); \n");
    Bytes written = readFileBytes(settingsFile());
    ASSERT_EQ(written.size(), 20u);
    EXPECT_EQ(written[16], 99);
}

TEST_F(ShellTest, EscThenYesWritesTheSettingsFileBeforeTheDisplayIsGivenBack) {
    auto run = [&] {
        TraceBackend machine(true);
        std::vector<ScriptEvent> answers;
        std::string error;
        if (!parseScript("key Esc\nkey 'y'\n", answers, error)) std::abort();
        machine.append(answers);
        platform::install(&machine);
        machine.describe = [&] { return std::to_string(readFileBytes(settingsFile()).size()); };
        runProgram(programPath().c_str(), "");
    };
    // The bar and the exit question wait with no file yet; the display goes
    // back only once the whole record is on the disk.
    EXPECT_EXIT(run(), testing::ExitedWithCode(0),
                "wait\\(0\\); pointer shown\\(0\\); wait\\(0\\); restore\\(20\\); \n");
    EXPECT_EQ(readFileBytes(settingsFile()).size(), 20u);
}

TEST_F(ShellTest, ASecondSignalWhileShutdownReportsATroubleEndsAtOnce) {
    // A FIFO nobody reads: the settings can be neither read nor written.
    ASSERT_EQ(::mkfifo(settingsFile().c_str(), 0600), 0);
    loadSettings(programPath().c_str());
    auto run = [&] {
        TraceBackend machine(true);
        platform::install(&machine);
        EXPECT_TRUE(setGraphicsMode());
        platform::setTerminationHandler(shutdown);
        platform::installTerminationSignals();
        machine.atPause = [] { std::raise(SIGTERM); };
        shutdown();
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "trace: graphics\\(\\); pause\\(\\); restore\\(\\); \n");
}

// --- start-up ------------------------------------------------------------------

TEST_F(ShellTest, WithoutAGraphicsModeTheProgramSaysSorryAndEndsWithOne) {
    std::ofstream("hpgr_off.tvm").put('x');
    TraceBackend noDisplay(true, false);
    platform::install(&noDisplay);
    testing::internal::CaptureStderr();
    int status = runProgram(programPath().c_str(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "SORRY - YOUR COMPUTER DOESN'T SUPPORT VGA GRAPHICS \n IN THE MANNER REQUIRED BY THIS PROGRAM\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(noDisplay.record,
              "mouse reset(); graphics(); console SORRY - YOUR COMPUTER DOESN'T SUPPORT VGA GRAPHICS / IN THE "
              "MANNER REQUIRED BY THIS PROGRAM; console /; ");
    EXPECT_NE(input.mousePresent, 0);
    // Nothing else was done: no settings read or written, no marker taken.
    EXPECT_TRUE(fs::exists("hpgr_off.tvm"));
    EXPECT_TRUE(fs::is_empty(scratch.path("prog")));
    platform::install(&backend());
}

TEST_F(ShellTest, StartUpRunsItsStepsInOrderEvenWhenEachOneFails) {
    ASSERT_EQ(::mkfifo(settingsFile().c_str(), 0600), 0);  // there, but it cannot be opened
    auto run = [&] {
        TraceBackend machine(true);
        platform::install(&machine);
        platform::setAllocationHook([](std::size_t size) { return size != SAMPLE_BYTES; });
        machine.describe = [&] {
            return "handler " + std::to_string(handlerInstalled()) + " palette " +
                   std::to_string(surface.screen.palette[4][0]) + " buffer " +
                   std::to_string(SampleBuffer != nullptr) + " banner " +
                   std::to_string(cellsShow(1, 2, BANNER_TEXT, BANNER_COLOUR)) + " cloth " +
                   std::to_string(clothShown());
        };
        runProgram(programPath().c_str(), "missing.tvd");
    };
    std::string settingsPauses = repeated("pause\\(handler 1 palette 0 buffer 0 banner 0 cloth 0\\); ", 3);
    std::string bufferPauses = repeated("pause\\(handler 1 palette 63 buffer 0 banner 0 cloth 0\\); ", 3);
    std::string draftPauses = repeated("pause\\(handler 1 palette 63 buffer 0 banner 1 cloth 0\\); ", 3);
    std::string errors = errorsUntilTheScriptRunsOut(run);
    EXPECT_TRUE(std::regex_search(
        errors, std::regex("trace: mouse reset\\(handler 0 palette 0 buffer 0 banner 0 cloth 0\\); "
                           "graphics\\(handler 0 palette 0 buffer 0 banner 0 cloth 0\\); " +
                           settingsPauses + bufferPauses + "console /UNABLE TO OPEN missing.tvd; " + draftPauses +
                           "mouse reset\\(handler 1 palette 63 buffer 0 banner 1 cloth 1\\); "
                           "pointer shown\\(handler 1 palette 63 buffer 0 banner 1 cloth 1\\); "
                           // the main loop's own requests before it waits
                           "(.*; )?wait\\(handler 1 palette 63 buffer 0 banner 0 cloth 1\\); \n")))
        << errors;
}

TEST_F(ShellTest, WithoutAMouseDriverNoMouseFunctionIsCalledAfterTheFirstReset) {
    auto run = [&] {
        TraceBackend machine(false);
        platform::install(&machine);
        machine.describe = [&] { return std::to_string(machine.mouseCalls()); };
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_TRUE(parseScript("key Right\nkey Left\nkey 'x'\nkey Esc\nkey 'n'\nclick 10 10\n", events, error)) << error;
        machine.append(events);
        runProgram(programPath().c_str(), "");
    };
    // The count of driver calls is written down at every request; the last
    // record before the script runs out still shows the one reset.
    std::string errors = errorsUntilTheScriptRunsOut(run);
    EXPECT_TRUE(std::regex_search(
        errors, std::regex("trace: mouse reset\\(0\\); graphics\\(1\\); ((wait|pause)\\(1\\); )+\n$")))
        << errors;
}

TEST_F(ShellTest, ADraftNamedAtStartIsShownBareWithItsColoursAndStaysUntitled) {
    // A draft whose cloth is not symmetric, in colours of its own.
    draftState.draft.multiColors = 1;
    draftState.draft.palette[0] = {1, 2, 3};
    draftState.draft.threading = {3, 1, 2, 2};  // count, then the harness of each end
    draftState.draft.tieUp[0][0] = 1;           // harness 1 tied to pedal 1
    draftState.draft.tieUp[1][1] = 1;
    draftState.draft.treadling[0][0] = 1;       // one pick, on pedal 1
    draftState.draft.treadling[1][1] = 1;
    draftState.draft.warpColors = {2, 8, 12};
    ASSERT_EQ(saveDraftFile("cloth.tvd", draftState.draft), DraftSave::SAVED);
    resetProgramRecords();
    // Settings that draw from the right: the cloth at start is not mirrored.
    Bytes settings = {'T', 'V', '0', '.', '9', '9', '4', 0, 0, 0, 1, 1, 1, 1, 1, 0, 70, 0, 0, 0};
    writeFileBytes(settingsFile(), settings);

    auto run = [&] {
        TraceBackend machine(true);
        platform::install(&machine);
        std::vector<uint8_t> shownView;
        std::vector<uint8_t> bareView;
        machine.atFirstWait = [&] {
            const uint8_t* view = &surface.screen.pixels[32][0];
            shownView.assign(view, view + 448 * SCREEN_WIDTH);
            setViewport(0, 32, 639, 479);
            clearViewport();
            setViewport(0, 0, 639, 479);
            drawWovenViewBare(mirroredWhileDrawing(viewState));
            bareView.assign(view, view + 448 * SCREEN_WIDTH);
        };
        machine.describe = [&] {
            const uint8_t* warp = surface.screen.palette[8];
            return "colour " + std::to_string(warp[0]) + "," + std::to_string(warp[1]) + "," +
                   std::to_string(warp[2]) + " name '" + draftState.fileName + "' shown " +
                   std::to_string(viewState.shownBack) + "," + std::to_string(viewState.shownZoom) + "," +
                   std::to_string(viewState.drawingWeave) + " right " + std::to_string(viewState.drawFromRight) +
                   " bare " + std::to_string(!shownView.empty() && shownView == bareView) + " changed " +
                   std::to_string(draftChangedSinceKept());
        };
        runProgram(programPath().c_str(), "cloth.tvd");
    };
    std::string errors = errorsUntilTheScriptRunsOut(run);
    EXPECT_TRUE(std::regex_search(errors, std::regex("wait\\(colour 1,2,3 name '' shown 0,0,0 right 1 bare 1 changed 0\\); \n")))
        << errors;
}

TEST_F(ShellTest, ADamagedDraftNamedAtStartIsRefusedAndTheTitleScreenShown) {
    // A draft with an end on harness 17, which no draft of the program has:
    // the reader's two pauses for a damaged file, no cloth of it, the title
    // screen in its place and the empty draft of the start.
    draftState.draft.threading = {2, 1, 17};
    ASSERT_EQ(saveDraftFile("damaged.tvd", draftState.draft), DraftSave::SAVED);
    resetProgramRecords();

    auto run = [&] {
        TraceBackend machine(true);
        platform::install(&machine);
        machine.describe = [&] {
            return "cloth " + std::to_string(clothShown()) + " ends " + std::to_string(draftState.draft.threading[0]);
        };
        runProgram(programPath().c_str(), "damaged.tvd");
    };
    std::string errors = errorsUntilTheScriptRunsOut(run);
    EXPECT_TRUE(std::regex_search(errors, std::regex("graphics\\(cloth 0 ends 0\\); pause\\(cloth 0 ends 0\\); "
                                                     "pause\\(cloth 0 ends 0\\); mouse reset\\(cloth 1 ends 0\\); ")))
        << errors;
}

TEST_F(ShellTest, ATerminationSignalEndsTheProgramInOrderWithStatusZero) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        auto run = [&] {
            TraceBackend machine(true);
            platform::install(&machine);
            machine.describe = [&] { return std::to_string(readFileBytes(settingsFile()).size()); };
            machine.atFirstWait = [signal] { std::raise(signal); };
            runProgram(programPath().c_str(), "");
        };
        // The signal only leaves a note; the program ends at the wait that
        // follows, with the settings written before the display goes back.
        EXPECT_EXIT(run(), testing::ExitedWithCode(0), "wait\\(0\\); \ntrace: .*restore\\(20\\); \n");
        EXPECT_EQ(readFileBytes(settingsFile()).size(), 20u);
        fs::remove(settingsFile());
    }
}

TEST_F(ShellTest, AClosedWindowAsksTheExitQuestionAndASecondCloseAnswersYes) {
    auto run = [&] {
        TraceBackend machine(true);
        std::vector<ScriptEvent> requests;
        std::string error;
        if (!parseScript("close\nkey 'n'\nclose\nclose\n", requests, error)) std::abort();
        machine.append(requests);
        platform::install(&machine);
        machine.describe = [&] { return std::to_string(readFileBytes(settingsFile()).size()); };
        runProgram(programPath().c_str(), "");
    };
    // The bar, the question, the bar again after "n", the question again;
    // the second close while it stands ends the program.
    EXPECT_EXIT(run(), testing::ExitedWithCode(0),
                "wait\\(0\\); pointer shown\\(0\\); wait\\(0\\); .*wait\\(0\\); .*wait\\(0\\); "
                "restore\\(20\\); \n");
    EXPECT_EQ(readFileBytes(settingsFile()).size(), 20u);
}

TEST(KeyGuide, ListsTheBarTheMenusAndTheEditorFromTheProgramsOwnTables) {
    std::map<std::string, std::vector<std::string>> sections;
    std::vector<std::string> order;
    std::istringstream lines(keyGuideText());
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t first = line.find('\t');
        const std::size_t second = line.find('\t', first + 1);
        ASSERT_NE(second, std::string::npos) << line;
        const std::string section = line.substr(0, first);
        const std::string key = line.substr(first + 1, second - first - 1);
        const std::string what = line.substr(second + 1);
        ASSERT_FALSE(key.empty() || what.empty()) << line;
        if (sections.find(section) == sections.end()) order.push_back(section);
        sections[section].push_back(key + " " + what);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Menu bar", "Yarn", "Colors", "Display", "Settings", "Printer settings",
                                               "Files", "Tie up"}));
    // Each menu's items in their order, named up to the state a label shows.
    EXPECT_EQ(sections["Menu bar"],
              (std::vector<std::string>{"T Tie up", "Y Yarn", "C Colors", "D Display", "S Settings", "F Files"}));
    EXPECT_EQ(sections["Settings"], (std::vector<std::string>{"P Printer settings", "M Multi colors", "D Draw from",
                                                              "C Calibrate", "K oK"}));
    EXPECT_EQ(sections["Files"],
              (std::vector<std::string>{"N New", "O Open", "S Save", "P Print", "K oK", "X eXit Tavelin"}));
    EXPECT_EQ(sections["Colors"], (std::vector<std::string>{"H Hue", "A wArp", "E wEft", "K oK"}));
    EXPECT_EQ(sections["Printer settings"].front(), "H HP compatible");
    EXPECT_EQ(sections["Display"].size(), 6u);
    EXPECT_EQ(sections["Yarn"].size(), 3u);
    // Every key the editor answers, by its name.
    const std::vector<std::string>& editor = sections["Tie up"];
    ASSERT_EQ(editor.size(), static_cast<std::size_t>(EDITOR_KEY_COUNT));
    for (const char* name : {"Esc ", "Tab ", "Enter ", "Space ", "Up ", "Left ", "Right ", "Down ", "Home ", "End ",
                             "Ins ", "Del "}) {
        EXPECT_EQ(std::count_if(editor.begin(), editor.end(), [&](const std::string& entry) { return entry.rfind(name, 0) == 0; }),
                  1)
            << name;
    }
}

TEST(KeyGuide, TheKeyListedForAMenuItemIsTheKeyThatRunsIt) {
    for (const ListedMenu& listed : ListedMenus) {
        const MenuItem* items = listed.menu->items;
        const int count = menuItemCount(items);
        for (int i = 0; i < count; ++i) {
            const std::string shown = keyCodeName(hotKeyOf(items[i].label));
            ASSERT_EQ(shown.size(), 1u) << items[i].label;
            EXPECT_EQ(itemWithHotKey(items, count, lowerCaseKey(shown[0])), i) << items[i].label;
        }
    }
}

TEST(KeyGuide, ALabelIsNamedWithoutItsSpacesAndTheStateItShows) {
    const struct {
        const char* label;
        const char* name;
    } cases[] = {
        {" Multi colors    OFF ", "Multi colors"}, {" HP compatible   x   ", "HP compatible"},
        {" Draw from     Right", "Draw from"},      {"eXit Tavelin", "eXit Tavelin"},
        {"oK    ", "oK"},                           {" Tie up     ", "Tie up"},
        {"   ", ""},                                {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(labelName(c.label), c.name) << '"' << c.label << '"';
}

}  // namespace
