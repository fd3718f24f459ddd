// Draft files: the byte layout, the decoder's checks, reading and writing
// files with the reason for each failure, refused reads that leave the draft
// as it was, and saves that fail without harming the old file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "draft/draft.h"
#include "draft/draft_file.h"
#include "draft_samples.h"
#include "platform/memory.h"
#include "program_records.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

class DraftFileTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        directory = scratch.path();
    }
    void TearDown() override {
        platform::setAllocationHook(nullptr);
        HeadlessTest::TearDown();
    }

    std::string path(const std::string& name) const { return scratch.path(name); }

    // What the directory holds, so a test sees any temporary file left behind.
    std::vector<std::string> entries() const { return directoryEntries(directory); }

    ScratchDirectory scratch;
    std::string directory;
};

bool refuseEveryAllocation(std::size_t) { return false; }

}  // namespace

// ---------------------------------------------------------------- layout

TEST_F(DraftFileTest, EmptyDraftIsWrittenByteForByte) {
    Draft& draft = draftState.draft;
    draft.multiColors = 1;
    draft.reserved = 200;
    draft.tieUp[0][0] = 5;
    draft.tieUp[5][2] = 1;
    draft.tieUp[16][16] = -1;
    draft.treadling[0][7] = 3;  // an unused cell of row 0 travels with the row

    ASSERT_EQ(saveDraftFile(path("empty.tvd").c_str(), draftState.draft), DraftSave::SAVED);
    Bytes bytes = readFileBytes(path("empty.tvd"));

    Bytes expected = {'T', 'V', '0', '.', '9', '9', '4', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 200};
    for (const PaletteEntry& entry : STARTUP_PALETTE) expected.insert(expected.end(), {entry.red, entry.green, entry.blue});
    Bytes tieUp(289, 0);
    tieUp[0] = 5;
    tieUp[17 * 5 + 2] = 1;
    tieUp[288] = 0xFF;
    expected.insert(expected.end(), tieUp.begin(), tieUp.end());
    Bytes rowZero(17, 0);
    rowZero[7] = 3;
    expected.insert(expected.end(), rowZero.begin(), rowZero.end());
    // Threading, warp colour and weft colour counts, then the trailer with
    // the start-up yarn: warp width 3, weft width 5, weft gap 2, warp gap 1.
    expected.insert(expected.end(), {0, 0, 0, 0, 3, 1, 5, 2, 1});

    ASSERT_EQ(bytes.size(), 357u);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes[18], 47);   // palette entry 0 red
    EXPECT_EQ(bytes[330], 0xFF);  // tie-up cell [16][16]
}

TEST_F(DraftFileTest, FullDraftPutsEveryBlockAtItsOffset) {
    fillDraft(254, 254, 254, 254);
    const Draft& draft = draftState.draft;
    Bytes bytes = encoded();
    ASSERT_EQ(bytes.size(), 5437u);

    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), std::string("TV0.994\0", 8));
    EXPECT_EQ(Bytes(bytes.begin() + 8, bytes.begin() + 16), Bytes(8, 0));
    EXPECT_EQ(bytes[16], 1);
    EXPECT_EQ(bytes[17], 0xA5);
    EXPECT_EQ(bytes[18 + 3 * 5 + 1], draft.palette[5].green);
    for (int harness = 0; harness <= 16; ++harness) {
        for (int pedal = 0; pedal <= 16; ++pedal) {
            ASSERT_EQ(bytes[42 + 17 * harness + pedal], uint8_t(draft.tieUp[harness][pedal])) << harness << "," << pedal;
        }
    }
    for (int row = 0; row <= 254; ++row) {
        ASSERT_EQ(Bytes(bytes.begin() + 331 + 17 * row, bytes.begin() + 348 + 17 * row),
                  Bytes(draft.treadling[row].begin(), draft.treadling[row].end()))
            << "row " << row;
    }
    EXPECT_EQ(bytes[331], 254);
    EXPECT_EQ(Bytes(bytes.begin() + 4666, bytes.begin() + 4921), Bytes(draft.threading.begin(), draft.threading.end() - 1));
    EXPECT_EQ(bytes[4666], 254);
    EXPECT_EQ(Bytes(bytes.begin() + 4921, bytes.begin() + 5176),
              Bytes(draft.warpColors.begin(), draft.warpColors.end() - 1));
    EXPECT_EQ(Bytes(bytes.begin() + 5176, bytes.begin() + 5431), Bytes(draft.weftColors.begin(), draft.weftColors.end()));
    EXPECT_EQ(Bytes(bytes.begin() + 5431, bytes.end()), (Bytes{0, 9, 1, 127, 0, 4}));
}

TEST_F(DraftFileTest, EveryFieldSurvivesASaveAndARead) {
    struct Counts {
        int picks, ends, warpColours, weftColours;
    } cases[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {7, 13, 3, 5}, {254, 254, 254, 254}, {254, 255, 255, 254}};
    for (const Counts& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picks << " picks, " << c.ends << " ends, " << c.warpColours << "/"
                                        << c.weftColours << " colours");
        fillDraft(c.picks, c.ends, c.warpColours, c.weftColours);
        Draft written = draftState.draft;
        ASSERT_EQ(saveDraftFile(path("round.tvd").c_str(), draftState.draft), DraftSave::SAVED);
        EXPECT_EQ(fs::file_size(path("round.tvd")),
                  uintmax_t(draftFileLength(c.picks, c.ends, c.warpColours, c.weftColours)));

        scrambleDraft();
        ASSERT_EQ(loadDraftFile(path("round.tvd").c_str(), draftState.draft), DraftLoad::READ);
        EXPECT_EQ(draftState.draft, written);
        EXPECT_EQ(draftState.draft.tieUp[0][0], 12);
        EXPECT_EQ(draftState.draft.reserved, 0xA5);
    }
}

TEST_F(DraftFileTest, CountsBeyondTheListsAreNeverWritten) {
    // No part of the program makes such a draft; the encoder still must not
    // read past the lists, and what it writes must read back.
    fillDraft(254, 3, 3, 254);
    draftState.draft.treadling[0][0] = 255;
    draftState.draft.weftColors[0] = 255;
    Bytes bytes = encoded();
    EXPECT_EQ(bytes.size(), size_t(draftFileLength(254, 3, 3, 254)));
    EXPECT_EQ(bytes[331], 254);
    EXPECT_EQ(decodeDraft(bytes.data(), int(bytes.size()), draftState.draft), int(bytes.size()));
    EXPECT_EQ(draftState.draft.weftColors[0], 254);
}

// ---------------------------------------------------------------- decoder

TEST_F(DraftFileTest, DecoderReadsWhatTheLayoutAllows) {
    struct Case {
        const char* what;
        int offset;
        uint8_t byte;
        std::function<bool()> check;
    } cases[] = {
        {"palette level 70 reads as 6", 18, 70, [] { return draftState.draft.palette[0].red == 6; }},
        {"palette level 255 reads as 63", 41, 255, [] { return draftState.draft.palette[7].blue == 63; }},
        {"tie-up byte 255 reads as -1", 42 + 17 * 3 + 4, 255, [] { return draftState.draft.tieUp[3][4] == -1; }},
        {"tie-up byte 128 reads as -128", 42 + 17 * 16 + 16, 128, [] { return draftState.draft.tieUp[16][16] == -128; }},
        {"another version: TX...", 1, 'X', [] { return true; }},
        {"bytes 8-15 are not examined", 12, 0xEE, [] { return true; }},
        {"the trailer's first byte is ignored", 351, 0x77, [] { return true; }},
        {"the trailer's third byte is ignored", 353, 0, [] { return true; }},
        {"widest warp", 352, 127, [] { return draftState.draft.yarn.warpWidth == 127; }},
        {"no weft gap", 355, 0, [] { return draftState.draft.yarn.weftGap == 0; }},
    };
    for (const Case& c : cases) {
        resetProgramRecords();
        Bytes bytes = encoded();
        bytes[c.offset] = c.byte;
        scrambleDraft();
        EXPECT_EQ(decodeDraft(bytes.data(), int(bytes.size()), draftState.draft), 357) << c.what;
        EXPECT_TRUE(c.check()) << c.what;
    }
}

TEST_F(DraftFileTest, DecoderRefusesDataThatAreNotADraftAndChangesNothing) {
    struct Case {
        const char* what;
        int offset;
        uint8_t byte;
    } cases[] = {
        {"first letter X", 0, 'X'},
        {"first letter lower-case t", 0, 't'},
        {"first byte 0", 0, 0},
        {"warp width 0", 352, 0},
        {"warp width -128", 352, 0x80},
        {"weft width 0", 354, 0},
        {"weft width -1", 354, 0xFF},
        {"weft gap -1", 355, 0xFF},
        {"warp gap -128", 356, 0x80},
        {"treadling count 255", 331, 255},
        {"weft colour count 255", 350, 255},
        {"threading count 1 with no cell for it", 348, 1},
        {"warp colour count 200 with no cells", 349, 200},
        {"weft colour count 254 with no cells", 350, 254},
        {"treadling count 1 with no row for it", 331, 1},
    };
    for (const Case& c : cases) {
        resetProgramRecords();
        Bytes bytes = encoded();
        bytes[c.offset] = c.byte;
        fillDraft(3, 4, 5, 6);
        Draft before = draftState.draft;
        EXPECT_EQ(decodeDraft(bytes.data(), int(bytes.size()), draftState.draft), 0) << c.what;
        EXPECT_TRUE(draftState.draft == before) << c.what;
    }
}

TEST_F(DraftFileTest, CellValuesTheProgramNeverWritesMakeTheFileDamaged) {
    // A draft with 3 picks, 4 ends, 5 warp and 6 weft colours, one cell of it
    // changed: harnesses above 16 and colour indices outside 8..15 are
    // refused in every cell a count covers, and so is a highest tied harness
    // outside 0..16; the values at each edge of those ranges are read.
    constexpr int PICKS = 3, ENDS = 4, WARPS = 5, WEFTS = 6;
    const ListCells cells = listCellsFor(PICKS, ENDS, WARPS);
    const int highestTiedHarness = DRAFT_TIE_UP_OFFSET;
    const int lastTieUpCell = DRAFT_TIE_UP_OFFSET + 17 * 16 + 16;
    struct Case {
        const char* what;
        int offset;
        uint8_t byte;
        bool refused;
    } cases[] = {
        {"harness 17 at the first end", cells.threading, 17, true},
        {"harness 255 at the first end", cells.threading, 255, true},
        {"harness 17 at the last end", cells.threading + ENDS - 1, 17, true},
        {"harness 255 at the last end", cells.threading + ENDS - 1, 255, true},
        {"warp colour 7 at the first entry", cells.warpColours, 7, true},
        {"warp colour 16 at the last entry", cells.warpColours + WARPS - 1, 16, true},
        {"warp colour 0 at the first entry", cells.warpColours, 0, true},
        {"weft colour 0 at the first entry", cells.weftColours, 0, true},
        {"weft colour 16 at the last entry", cells.weftColours + WEFTS - 1, 16, true},
        {"weft colour 7 at the last entry", cells.weftColours + WEFTS - 1, 7, true},
        {"highest tied harness 17", highestTiedHarness, 17, true},
        {"highest tied harness -1", highestTiedHarness, 255, true},
        {"highest tied harness -128", highestTiedHarness, 128, true},
        {"harness 16 at the last end", cells.threading + ENDS - 1, 16, false},
        {"no harness at the first end", cells.threading, 0, false},
        {"warp colour 8 at the last entry", cells.warpColours + WARPS - 1, 8, false},
        {"warp colour 15 at the first entry", cells.warpColours, 15, false},
        {"weft colour 8 at the first entry", cells.weftColours, 8, false},
        {"weft colour 15 at the last entry", cells.weftColours + WEFTS - 1, 15, false},
        {"highest tied harness 16", highestTiedHarness, 16, false},
        {"empty tie-up", highestTiedHarness, 0, false},
        {"tie-up cell [16][16] of 255 is a tie", lastTieUpCell, 255, false},
        {"tie-up cell [16][16] of 17", lastTieUpCell, 17, false},
    };
    for (const Case& c : cases) {
        fillDraft(PICKS, ENDS, WARPS, WEFTS);
        Bytes bytes = encoded();
        bytes[c.offset] = c.byte;
        fillDraft(7, 8, 9, 10);
        Draft before = draftState.draft;
        int consumed = decodeDraft(bytes.data(), int(bytes.size()), draftState.draft);
        if (c.refused) {
            EXPECT_EQ(consumed, 0) << c.what;
            EXPECT_EQ(draftState.draft, before) << c.what;
        } else {
            EXPECT_EQ(consumed, int(bytes.size())) << c.what;
            // The draft holds the changed value: it writes the same bytes.
            EXPECT_EQ(encoded(), bytes) << c.what;
        }
    }
}

TEST_F(DraftFileTest, CountsOf255FitOnlyInThreadingAndWarpColours) {
    // Threading and warp colours have room for 255 cells; with a full
    // treadling and weft this is the largest draft there is.
    fillDraft(254, 255, 255, 254);
    Bytes largest = encoded();
    ASSERT_EQ(largest.size(), size_t(DRAFT_BUFFER_SIZE));
    EXPECT_EQ(DRAFT_BUFFER_SIZE, 5439);
    Draft written = draftState.draft;
    scrambleDraft();
    EXPECT_EQ(decodeDraft(largest.data(), int(largest.size()), draftState.draft), DRAFT_BUFFER_SIZE);
    EXPECT_EQ(draftState.draft, written);

    // A treadling or weft count of 255, even with every byte it calls for.
    fillDraft(254, 1, 1, 254);
    Bytes tooManyPicks = encoded();
    tooManyPicks[331] = 255;
    tooManyPicks.insert(tooManyPicks.begin() + 331 + 17 * 255, 17, 0);
    Bytes tooManyWefts = encoded();
    tooManyWefts[draftFileLength(254, 1, 1, 0) - 7] = 255;
    tooManyWefts.insert(tooManyWefts.end() - 6, FIRST_YARN_COLOUR);  // a colour the list could hold
    for (const Bytes* bytes : {&tooManyPicks, &tooManyWefts}) {
        scrambleDraft();
        Draft before = draftState.draft;
        EXPECT_EQ(decodeDraft(bytes->data(), int(bytes->size()), draftState.draft), 0);
        EXPECT_TRUE(draftState.draft == before);
    }
}

TEST_F(DraftFileTest, ShortDataAreRefusedWhereverTheyEnd) {
    // Missing bytes count as 0: a count that falls beyond the data reads as
    // 0, and the data still fall short of the trailer that count puts after
    // it. A file cut anywhere, even inside its last byte, is no draft.
    fillDraft(254, 254, 254, 254);
    Bytes full = encoded();
    resetProgramRecords();
    Bytes empty = encoded();
    struct Case {
        const Bytes* bytes;
        int length;
    } cases[] = {{&empty, 0},    {&empty, 1},    {&empty, 17},   {&empty, 330},  {&empty, 331},  {&empty, 348},
                 {&empty, 351},  {&empty, 352},  {&empty, 354},  {&empty, 355},  {&empty, 356},  {&full, 332},
                 {&full, 4665},  {&full, 4666},  {&full, 4667},  {&full, 4920},  {&full, 5175},  {&full, 5176},
                 {&full, 5430},  {&full, 5431},  {&full, 5435},  {&full, 5436}};
    for (const Case& c : cases) {
        // Exactly the bytes of the short data, so a sanitizer sees any read past them.
        Bytes cut(c.bytes->begin(), c.bytes->begin() + c.length);
        scrambleDraft();
        Draft before = draftState.draft;
        EXPECT_EQ(decodeDraft(cut.data(), c.length, draftState.draft), 0) << c.bytes->size() << " bytes cut to " << c.length;
        EXPECT_TRUE(draftState.draft == before) << c.length;
    }
    EXPECT_EQ(decodeDraft(empty.data(), 357, draftState.draft), 357);
    EXPECT_EQ(decodeDraft(full.data(), 5437, draftState.draft), 5437);
}

TEST_F(DraftFileTest, DataAfterTheDraftAreIgnored) {
    fillDraft(20, 30, 8, 9);
    Draft written = draftState.draft;
    Bytes bytes = encoded();
    size_t length = bytes.size();
    bytes.resize(20000, 0xFF);
    scrambleDraft();
    clearDraft(draftState.draft);  // the decoder fills only the cells the counts name
    EXPECT_EQ(decodeDraft(bytes.data(), int(bytes.size()), draftState.draft), int(length));
    EXPECT_EQ(draftState.draft, written);
}

// ---------------------------------------------------------------- reading files

TEST_F(DraftFileTest, FileLongerThanAnyDraftIsReadUpToTheLargestDraft) {
    fillDraft(254, 255, 255, 254);
    Draft written = draftState.draft;
    Bytes bytes = encoded();
    bytes.resize(64 * 1024, 0xC3);
    writeFileBytes(path("long.tvd"), bytes);
    scrambleDraft();
    EXPECT_EQ(loadDraftFile(path("long.tvd").c_str(), draftState.draft), DraftLoad::READ);
    EXPECT_EQ(draftState.draft, written);

    // Garbage that starts like a draft is refused without touching anything
    // beyond the buffer.
    Bytes garbage(64 * 1024, 0xFE);
    garbage[0] = 'T';
    writeFileBytes(path("garbage.tvd"), garbage);
    EXPECT_EQ(loadDraftFile(path("garbage.tvd").c_str(), draftState.draft), DraftLoad::DAMAGED);
}

TEST_F(DraftFileTest, ReadingClearsTheListsBeforeTheFileFillsThem) {
    // Cells past each count of the file are those of an empty list, whatever
    // the draft held before; the palette and the rest come from the file.
    fillDraft(2, 3, 1, 1);
    Draft small = draftState.draft;
    ASSERT_EQ(saveDraftFile(path("small.tvd").c_str(), draftState.draft), DraftSave::SAVED);
    fillDraft(254, 255, 255, 254);
    Draft big = draftState.draft;
    ASSERT_EQ(loadDraftFile(path("small.tvd").c_str(), big), DraftLoad::READ);
    EXPECT_EQ(big, small);
}

TEST_F(DraftFileTest, RefusedReadsLeaveTheDraftExactlyAsItWas) {
    fillDraft(10, 10, 10, 10);
    Bytes truncated = encoded();
    truncated.pop_back();
    writeFileBytes(path("cut.tvd"), truncated);
    Bytes notADraft = encoded();
    notADraft[0] = 'X';
    writeFileBytes(path("bad.tvd"), notADraft);
    fillDraft(0, 0, 0, 0);
    ASSERT_EQ(saveDraftFile(path("good.tvd").c_str(), draftState.draft), DraftSave::SAVED);

    struct Case {
        const char* what;
        std::string path;
        bool noMemory;
        DraftLoad result;
    } cases[] = {
        {"truncated file", path("cut.tvd"), false, DraftLoad::DAMAGED},
        {"first letter X", path("bad.tvd"), false, DraftLoad::DAMAGED},
        {"missing file", path("nosuch.tvd"), false, DraftLoad::CANNOT_OPEN},
        {"a directory cannot be read as a file", directory, false, DraftLoad::CANNOT_OPEN},
        {"no memory for the buffer", path("good.tvd"), true, DraftLoad::NO_MEMORY},
    };
    for (const Case& c : cases) {
        fillDraft(3, 3, 3, 3);
        Draft before = draftState.draft;
        if (c.noMemory) platform::setAllocationHook(refuseEveryAllocation);
        DraftLoad result = loadDraftFile(c.path.c_str(), draftState.draft);
        platform::setAllocationHook(nullptr);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(draftState.draft, before) << c.what;
    }
}

// ---------------------------------------------------------------- writing files

TEST_F(DraftFileTest, SaveReplacesAnOldFileWholeAndKeepsItsPermissions) {
    Bytes old(6000, 0xEE);
    writeFileBytes(path("old.tvd"), old);
    ASSERT_EQ(chmod(path("old.tvd").c_str(), 0640), 0);

    EXPECT_EQ(saveDraftFile(path("old.tvd").c_str(), draftState.draft), DraftSave::SAVED);
    EXPECT_EQ(readFileBytes(path("old.tvd")), encoded());
    struct stat status;
    ASSERT_EQ(stat(path("old.tvd").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(), std::vector<std::string>{"old.tvd"});
}

TEST_F(DraftFileTest, SaveThroughALinkReplacesTheFileItNames) {
    writeFileBytes(path("real.tvd"), Bytes(10, 1));
    fs::create_symlink("real.tvd", path("link.tvd"));
    fillDraft(2, 2, 2, 2);
    EXPECT_EQ(saveDraftFile(path("link.tvd").c_str(), draftState.draft), DraftSave::SAVED);
    EXPECT_TRUE(fs::is_symlink(path("link.tvd")));
    EXPECT_EQ(readFileBytes(path("real.tvd")), encoded());
    EXPECT_EQ(entries(), (std::vector<std::string>{"link.tvd", "real.tvd"}));
}

TEST_F(DraftFileTest, SaveIntoAMissingDirectoryCannotWrite) {
    EXPECT_EQ(saveDraftFile(path("none/draft.tvd").c_str(), draftState.draft), DraftSave::CANNOT_WRITE);
    EXPECT_TRUE(entries().empty());
}

TEST_F(DraftFileTest, SaveOverADirectoryFailsAndLeavesNoTemporaryFile) {
    fs::create_directory(path("folder.tvd"));
    EXPECT_EQ(saveDraftFile(path("folder.tvd").c_str(), draftState.draft), DraftSave::CANNOT_WRITE);
    EXPECT_TRUE(fs::is_directory(path("folder.tvd")));
    EXPECT_EQ(entries(), std::vector<std::string>{"folder.tvd"});
}

TEST_F(DraftFileTest, SaveThatRunsOutOfSpaceKeepsTheOldFileIntact) {
    // The old file, then a save of a much larger draft while this process's
    // files may not grow past 1,000 bytes: the write fails halfway, as on a
    // full disk. Only the soft limit is lowered, so it can be put back.
    fillDraft(1, 1, 1, 1);
    ASSERT_EQ(saveDraftFile(path("keep.tvd").c_str(), draftState.draft), DraftSave::SAVED);
    Bytes old = readFileBytes(path("keep.tvd"));
    fillDraft(254, 254, 254, 254);

    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limited = saved;
    limited.rlim_cur = 1000;
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    DraftSave result = saveDraftFile(path("keep.tvd").c_str(), draftState.draft);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, DraftSave::CANNOT_WRITE);
    EXPECT_EQ(readFileBytes(path("keep.tvd")), old);
    EXPECT_EQ(entries(), std::vector<std::string>{"keep.tvd"});
}

TEST_F(DraftFileTest, NoMemoryToSaveLeavesTheOldFileAlone) {
    writeFileBytes(path("old.tvd"), Bytes(100, 0x42));
    platform::setAllocationHook(refuseEveryAllocation);
    DraftSave result = saveDraftFile(path("old.tvd").c_str(), draftState.draft);
    platform::setAllocationHook(nullptr);
    EXPECT_EQ(result, DraftSave::NO_MEMORY);
    EXPECT_EQ(readFileBytes(path("old.tvd")), Bytes(100, 0x42));
    EXPECT_EQ(entries(), std::vector<std::string>{"old.tvd"});
}

// ---------------------------------------------------------------- fuzzing seeds

// Writes the seed drafts of the decoder's fuzz target into the directory
// named by TAVELIN_SEED_CORPUS (tools/run-fuzz.sh sets it), or into the
// test's own directory, and checks that each reads back as it was written.
TEST_F(DraftFileTest, SeedDraftsReadBack) {
    const char* corpus = std::getenv("TAVELIN_SEED_CORPUS");
    std::string seeds = corpus != nullptr && corpus[0] != '\0' ? corpus : directory;
    fs::create_directories(seeds);
    struct Seed {
        const char* name;
        int picks, ends, warpColours, weftColours;
    } drafts[] = {{"empty.tvd", 0, 0, 0, 0},
                  {"typical.tvd", 8, 24, 4, 6},
                  {"full.tvd", 254, 254, 254, 254},
                  {"largest.tvd", 254, 255, 255, 254}};
    for (const Seed& seed : drafts) {
        fillDraft(seed.picks, seed.ends, seed.warpColours, seed.weftColours);
        Draft written = draftState.draft;
        std::string name = seeds + "/" + seed.name;
        ASSERT_EQ(saveDraftFile(name.c_str(), draftState.draft), DraftSave::SAVED) << name;
        scrambleDraft();
        EXPECT_EQ(loadDraftFile(name.c_str(), draftState.draft), DraftLoad::READ) << name;
        EXPECT_EQ(draftState.draft, written) << name;
    }
}
