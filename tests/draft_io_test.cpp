// The program's draft to and from files with messages: what the weaver sees
// for each failure, and that a refused file leaves the draft as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "draft/draft.h"
#include "draft/draft_loader.h"
#include "draft_samples.h"
#include "files/draft_io.h"
#include "platform/memory.h"
#include "screen_checks.h"
#include "test_support.h"
#include "wif_samples.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

std::vector<uint8_t> screenPixels() {
    const uint8_t* first = &surface.screen.pixels[0][0];
    return std::vector<uint8_t>(first, first + sizeof surface.screen.pixels);
}

bool refuseEveryAllocation(std::size_t) { return false; }

class DraftIoTest : public HeadlessTest {
protected:
    void TearDown() override {
        platform::setAllocationHook(nullptr);
        HeadlessTest::TearDown();
    }

    std::string path(const std::string& name) const { return scratch.path(name); }

    // Runs `action` and returns the seconds the virtual clock moved on: one
    // per pause.
    long pausesDuring(const std::function<void()>& action) {
        long before = backend().clockSeconds();
        action();
        return backend().clockSeconds() - before;
    }

    // A fresh screen, as the program has it before anything is drawn.
    void freshScreen() {
        resetSurface();
        ASSERT_TRUE(setGraphicsMode());
    }

    // The screen the text operations give when drawn on a fresh screen, to
    // compare with what the code under test drew.
    std::vector<uint8_t> referenceScreen(const std::function<void()>& draw) {
        freshScreen();
        draw();
        return screenPixels();
    }

    ScratchDirectory scratch;
};

}  // namespace

// ---------------------------------------------------------------- reading

TEST_F(DraftIoTest, ADraftReadAndWrittenWithMessagesShowsNothing) {
    fillDraft(7, 13, 3, 5);
    Draft written = draftState.draft;
    std::vector<uint8_t> screen = screenPixels();
    int saved = -1;
    int read = -1;
    EXPECT_EQ(pausesDuring([&] { saved = saveDraftWithMessages(path("good.tvd").c_str()); }), 0);
    scrambleDraft();
    EXPECT_EQ(pausesDuring([&] { read = loadDraftWithMessages(path("good.tvd").c_str()); }), 0);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(read, 1);
    EXPECT_EQ(draftState.draft, written);
    EXPECT_EQ(screenPixels(), screen);
}

TEST_F(DraftIoTest, DamagedFileLeavesTheDraftAsItWasAndSaysSo) {
    // Not a draft at all, and drafts with one cell the program never writes;
    // each is refused the same way, and the weaver's draft survives it.
    constexpr int PICKS = 3, ENDS = 4, WARPS = 5, WEFTS = 6;
    const ListCells cells = listCellsFor(PICKS, ENDS, WARPS);
    struct Case {
        const char* what;
        int offset;
        uint8_t byte;
    } cases[] = {
        {"first letter X", 0, 'X'},
        {"harness 17 at the first end", cells.threading, 17},
        {"harness 255 at the first end", cells.threading, 255},
        {"harness 17 at the last end", cells.threading + ENDS - 1, 17},
        {"harness 255 at the last end", cells.threading + ENDS - 1, 255},
        {"warp colour 7", cells.warpColours, 7},
        {"warp colour 16", cells.warpColours + WARPS - 1, 16},
        {"weft colour 0", cells.weftColours, 0},
        {"weft colour 16", cells.weftColours + WEFTS - 1, 16},
        {"highest tied harness 17", DRAFT_TIE_UP_OFFSET, 17},
    };
    const std::vector<uint8_t> expected = referenceScreen([] {
        setTextColour(COLOUR_MESSAGE);
        printAt("INVALID ", 5, 1);
        printAt("TAVELIN FILE", 6, 1);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillDraft(PICKS, ENDS, WARPS, WEFTS);
        Bytes bytes = encoded();
        bytes[c.offset] = c.byte;
        writeFileBytes(path("bad.tvd"), bytes);
        fillDraft(5, 6, 7, 8);
        draftState.draft.palette[2] = {9, 9, 9};
        Draft before = draftState.draft;
        std::strcpy(draftState.fileName, "KEPT");
        freshScreen();

        int result = -1;
        EXPECT_EQ(pausesDuring([&] { result = loadDraftWithMessages(path("bad.tvd").c_str()); }), 2);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(draftState.draft, before);
        EXPECT_STREQ(draftState.fileName, "KEPT");

        EXPECT_EQ(getTextColour(), COLOUR_MESSAGE);
        EXPECT_TRUE(cellsShow(5, 1, "INVALID ", "5"));
        EXPECT_TRUE(cellsShow(6, 1, "TAVELIN FILE", "5"));
        EXPECT_EQ(screenPixels(), expected);
    }
}

TEST_F(DraftIoTest, MissingFileLeavesTheDraftUnchangedAndSaysSoOnTheConsole) {
    fillDraft(3, 3, 3, 3);
    Draft before = draftState.draft;
    std::string missing = path("nosuch.tvd");
    for (const std::string& name : {missing, scratch.path()}) {  // a directory cannot be read as a file either
        testing::internal::CaptureStderr();
        int result = -1;
        EXPECT_EQ(pausesDuring([&] { result = loadDraftWithMessages(name.c_str()); }), 3);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nUNABLE TO OPEN " + name);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(draftState.draft, before);
    }
}

TEST_F(DraftIoTest, NoMemoryToReadLeavesTheDraftUnchanged) {
    fillDraft(0, 0, 0, 0);
    ASSERT_EQ(saveDraftWithMessages(path("good.tvd").c_str()), 1);
    fillDraft(3, 3, 3, 3);
    Draft before = draftState.draft;
    freshScreen();

    platform::setAllocationHook(refuseEveryAllocation);
    int result = -1;
    EXPECT_EQ(pausesDuring([&] { result = loadDraftWithMessages(path("good.tvd").c_str()); }), 3);
    platform::setAllocationHook(nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(draftState.draft, before);
    std::vector<uint8_t> shown = screenPixels();
    EXPECT_EQ(shown, referenceScreen([] { showMessage("\nMemory problem\nsave buffer"); }));
}

// The draft named at start-up is first read whole into a buffer large enough
// for a WIF file, and a draft of our own then through the draft buffer: for
// want of either, the draft is left as it was with the memory message.
size_t refusedSize = 0;
bool refuseOneSize(std::size_t size) { return size != refusedSize; }

TEST_F(DraftIoTest, NoMemoryToReadTheStartUpDraftLeavesTheDraftUnchanged) {
    fillDraft(0, 0, 0, 0);
    ASSERT_EQ(saveDraftWithMessages(path("good.tvd").c_str()), 1);
    writeFileBytes(path("twill.wif"), Bytes(WIF_TWILL, WIF_TWILL + std::strlen(WIF_TWILL)));
    struct Case {
        const char* file;
        size_t refused;
    } cases[] = {
        {"good.tvd", static_cast<size_t>(MAX_WIF_FILE_LENGTH) + 1},
        {"good.tvd", DRAFT_BUFFER_SIZE},
        {"twill.wif", static_cast<size_t>(MAX_WIF_FILE_LENGTH) + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " without " + std::to_string(c.refused) + " bytes");
        fillDraft(3, 3, 3, 3);
        const Draft before = draftState.draft;
        freshScreen();
        refusedSize = c.refused;
        platform::setAllocationHook(refuseOneSize);
        int result = -1;
        EXPECT_EQ(pausesDuring([&] { result = loadStartupDraftWithMessages(path(c.file).c_str()); }), 3);
        platform::setAllocationHook(nullptr);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(draftState.draft, before);
        EXPECT_EQ(screenPixels(), referenceScreen([] { showMessage("\nMemory problem\nsave buffer"); }));
        // With the memory there, the same file is read.
        EXPECT_EQ(loadStartupDraftWithMessages(path(c.file).c_str()), 1);
    }
}

// A WIF named at start-up that the draft cannot hold is told on the screen
// in the program's message style, on the title bar's second row below the
// banner, and as "tavelin: FILE: REASON" on standard error; the draft stays.
TEST_F(DraftIoTest, AWifRefusedAtStartUpIsToldOnTheScreenAndOnStandardError) {
    scratch.enter("work");
    const std::string wide = "[WIF]\nVersion=1.1\n[WEAVING]\nShafts=24\n[THREADING]\n1=1\n2=20\n";
    writeFileBytes("wide.wif", Bytes(wide.begin(), wide.end()));
    fillDraft(3, 3, 3, 3);
    const Draft before = draftState.draft;
    freshScreen();
    clearTitleBar();
    setTextColour(3);
    printAt("banner", 1, 2);

    testing::internal::CaptureStderr();
    int result = -1;
    EXPECT_EQ(pausesDuring([&] { result = loadStartupDraftWithMessages("wide.wif"); }), 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tavelin: wide.wif: shaft 20 is used; at most 16 shafts can be held\n");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(draftState.draft, before);
    EXPECT_TRUE(cellsShow(1, 2, "banner", "3"));
    EXPECT_TRUE(cellsShow(2, 1, "wide.wif: shaft 20 is used; at most 16 shafts can be held", "5"));
    EXPECT_EQ(getTextColour(), COLOUR_MESSAGE);
}

// Every open in the program keeps what fits of a draft too large (here whole
// repeats of a threading of period 7) and says what it kept; each notice is
// shown in turn.
TEST_F(DraftIoTest, AWifFittedAtStartUpSaysWhatWasKeptAndEachNoticeIsShown) {
    scratch.enter("work");
    std::string big = "[WIF]\n[COLOR TABLE]\n1=0,0,0\n[WARP]\nThreads=300\nColor=1\n[WEFT]\nColor=4\n"
                      "[THREADING]\n";
    for (int end = 1; end <= 300; ++end) big += std::to_string(end) + "=" + std::to_string(end * end % 7 + 1) + "\n";
    big += "[TREADLING]\n1=1\n2=2\n[TIEUP]\n1=1,3\n2=2,4\n";
    writeFileBytes("big.wif", Bytes(big.begin(), big.end()));
    freshScreen();
    clearTitleBar();

    testing::internal::CaptureStderr();
    int result = -1;
    EXPECT_EQ(pausesDuring([&] { result = loadStartupDraftWithMessages("big.wif"); }), 6);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tavelin: big.wif: kept ends 1-252 of 300 (36 repeats of 7)\n"
              "tavelin: big.wif: colours the colour table lacks were replaced on 2 threads "
              "(the first, pick 1: colour 4 became colour 1)\n");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(draftState.draft.threading[0], 252);
    EXPECT_EQ(draftState.draft.treadling[0][0], 2);
    // The second line is longer than a row: it fills both rows of the title
    // bar, as text runs on in a text window, over the first.
    const std::string second =
        "big.wif: colours the colour table lacks were replaced on 2 threads (the first, pick 1: colour 4 became "
        "colour 1)";
    EXPECT_TRUE(cellsShow(1, 1, second.substr(0, TEXT_COLUMNS).c_str(), "5"));
    EXPECT_TRUE(cellsShow(2, 1, (second.substr(TEXT_COLUMNS) + "        ").c_str(), "5"));
}

// ---------------------------------------------------------------- writing

TEST_F(DraftIoTest, FailedSavesShowTheirMessageAndLeaveTheOldFile) {
    writeFileBytes(path("old.tvd"), Bytes(100, 0x42));
    struct Case {
        const char* what;
        std::string path;
        bool noMemory;
        const char* message;
    } cases[] = {
        {"into a missing directory", path("none/draft.tvd"), false, "problem opening file "},
        {"no memory for the buffer", path("old.tvd"), true, "memory problem \n saving file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshScreen();
        if (c.noMemory) platform::setAllocationHook(refuseEveryAllocation);
        int result = -1;
        EXPECT_EQ(pausesDuring([&] { result = saveDraftWithMessages(c.path.c_str()); }), 3);
        platform::setAllocationHook(nullptr);
        EXPECT_EQ(result, 0);
        std::vector<uint8_t> shown = screenPixels();
        EXPECT_EQ(shown, referenceScreen([&] { showMessage(c.message); }));
        EXPECT_EQ(readFileBytes(path("old.tvd")), Bytes(100, 0x42));
        EXPECT_TRUE(readFileBytes(path("none/draft.tvd")).empty());
    }
}
