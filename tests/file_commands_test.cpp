// The Files menu's New, Open and Save with their dialogs, and the file list:
// what is listed and how it pages, what each dialog shows and does to the
// draft and to the files, and what comes back on the screen afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "draft/draft.h"
#include "draft_samples.h"
#include "files/file_commands.h"
#include "files/file_dialogs.h"
#include "files/file_list.h"
#include "files/kept_draft.h"
#include "platform/memory.h"
#include "render/view_state.h"
#include "render/woven_view.h"
#include "screen_checks.h"
#include "shell/menu_tables.h"
#include "test_support.h"
#include "ui/menu.h"
#include "ui/screen_images.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

namespace fs = std::filesystem;

// The dialogs' box: rows 2..27, columns 64..79. Row r, column c of the box
// is screen row r + 1, column c + 63.
constexpr int TOP = 2;
// Text columns are numbered from 1 and are eight pixels wide, so column 64 starts at pixel 504 and
// column 79 ends at 631. The tests below check x from 503 to 632, one pixel more on either side.
constexpr int LEFT = 64;
constexpr int RIGHT = 79;
// Box rows and columns count from 1 as well, so box row 1 is screen row 2 and box row 5 is screen
// row 6.
int screenRow(int row) { return row + TOP - 1; }
int screenColumn(int column) { return column + LEFT - 1; }

int allocationsLeft = -1;  // allocations still granted; -1: all of them
// Stands in for the memory check while it is set as the allocation hook. With allocationsLeft at 2
// it grants two requests and refuses the third and all later ones, because the count stays at 0.
// The value -1 never runs out.
bool grantCounted(std::size_t) {
    if (allocationsLeft == 0) return false;
    if (allocationsLeft > 0) --allocationsLeft;
    return true;
}

// Returns a copy, so a picture taken now can be compared with what is drawn later.
std::vector<uint8_t> screenPixels() {
    const uint8_t* first = &surface.screen.pixels[0][0];
    return std::vector<uint8_t>(first, first + sizeof surface.screen.pixels);
}

// A complete draft, so that the Files menu offers Save.
void makeCompleteDraft() {
    fillDraft(6, 9, 4, 5);
    draftState.draft.tieUp[0][0] = 3;
    draftState.draft.yarn = {1, 3, 2, 5};
}

// Runs each test in a scratch directory of its own, since the commands name files relative to the
// current directory. The allocation hook and the list page outlive a test, so SetUp and TearDown
// put them back.
class FileCommandsTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scratch.enter("work");
        // The page is remembered from one list to the next, so a test that pages must start from a
        // known one.
        listPage = 0;
    }
    void TearDown() override {
        // The hook goes first: left in place with its count at 0, it would refuse memory to the
        // next test.
        platform::setAllocationHook(nullptr);
        allocationsLeft = -1;
        freeFileList(0);
        HeadlessTest::TearDown();
    }

    // Writes D01.tvd, D02.tvd and so on, holding the present draft. The two digits make the order
    // by bytes the same as the order by number, up to 99 files.
    void makeDrafts(int count) {
        for (int i = 1; i <= count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "D%02d.tvd", i);
            writeFileBytes(name, encoded());
        }
    }

    // Takes the seconds by which the backend's clock moves on during the action as its pauses.
    // Tests use the number to tell which messages were shown, because each holds the screen for a
    // fixed time.
    long pausesDuring(const std::function<void()>& action) {
        long before = backend().clockSeconds();
        action();
        return backend().clockSeconds() - before;
    }

    ScratchDirectory scratch;
};

// ---------------------------------------------------------------- the list

TEST_F(FileCommandsTest, TheListHoldsTheDraftsTheDialogsCanNameSortedByteByByte) {
    // Five names qualify: up to eight letters, digits, hyphens or underscores before the
    // extension, whose case doesn't matter. The others fail by having nine characters, a dot, a
    // space, another extension or no name at all.
    for (const char* name : {"b.tvd", "A.TVD", "c.Tvd", "Z9.tvd", "x-_1.tVD", "TOOLONGNM.tvd", "a.b.tvd",
                             "my draft.tvd", "notes.txt", ".tvd"})
        writeFileBytes(name, {'T'});
    // A directory with a draft's extension must not be listed.
    fs::create_directory("DIR.tvd");
    const int count = loadFileList();
    ASSERT_EQ(count, 5);
    // By byte value capitals come before small letters, so Z9 stands ahead of b.
    EXPECT_EQ(fileList, (std::vector<std::string>{"A", "Z9", "b", "c", "x-_1"}));
    freeFileList(count);
    EXPECT_TRUE(fileList.empty());
}

TEST_F(FileCommandsTest, NoMemoryForTheListShowsWhyAndLeavesNoList) {
    makeDrafts(3);
    struct Case {
        // Three files take four allocations, one for the pointers and one for each name. Granting
        // 2 or 3 therefore fails on the second or third name, which have a message of their own.
        int granted;  // allocations that succeed before one fails
        const char* message;
    } cases[] = {
        {0, "Couldn't allocate file pointers"},
        {1, "Couldn't allocate file name"},
        {2, "Couldn't allocate file name - findnext"},
        {3, "Couldn't allocate file name - findnext"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.granted);
        resetSurface();
        ASSERT_TRUE(setGraphicsMode());
        allocationsLeft = c.granted;
        platform::setAllocationHook(grantCounted);
        int count = -1;
        EXPECT_EQ(pausesDuring([&] { count = loadFileList(); }), 3);
        platform::setAllocationHook(nullptr);
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(fileList.empty());
        const std::vector<uint8_t> shown = screenPixels();
        // The expected picture is the message alone on a fresh screen, so the comparison also
        // shows that the failed load drew nothing else.
        resetSurface();
        ASSERT_TRUE(setGraphicsMode());
        showMessage(c.message);
        EXPECT_EQ(shown, screenPixels());
    }
}

TEST_F(FileCommandsTest, TheListPagesSeventeenNamesAndTheLastPageShowsTheLastSeventeen) {
    struct Case {
        int files;
        // Moves the page by this much from where the previous case left it, so the order of the
        // cases matters.
        int step;
        // The last page is filled up from the end. With 20 files the second page starts at 20 - 17
        // = 3 and not at 17, and with 40 files the third starts at 23 and not at 34.
        int first;       // index of the first name shown
        int shown;       // names shown
        bool more, pgUp, pgDn;
    } cases[] = {
        {3, 0, 0, 3, false, false, false},
        {3, 1, 0, 3, false, false, false},
        {20, 0, 0, 17, true, false, true},
        {20, 1, 3, 17, true, true, false},
        {20, 1, 3, 17, true, true, false},   // no page after the last
        {20, -1, 0, 17, true, false, true},
        {20, -1, 0, 17, true, false, true},  // none before the first
        {17, 0, 0, 17, true, false, true},
        {17, 1, 0, 17, true, true, false},   // the same seventeen again
        {40, 1, 23, 17, true, true, false},  // the page carries over: 1 + 1
        {40, -1, 17, 17, true, true, true},
        {3, 0, 0, 3, false, false, false},   // a shorter list brings the page back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.files) + " files, step " + std::to_string(c.step));
        // Files of an earlier, longer case would otherwise still be listed and spoil the count.
        for (const auto& entry : fs::directory_iterator(".")) fs::remove(entry.path());
        makeDrafts(c.files);
        const int count = loadFileList();
        ASSERT_EQ(count, c.files);
        openBox(TOP, LEFT, TOP + 25, RIGHT);
        EXPECT_EQ(showFileList(7, 4, c.step, count), c.first);
        EXPECT_TRUE(cellsShow(screenRow(7), screenColumn(3), "File List", "4"));
        // Seventeen names fill box rows 8 to 24, between the heading on row 7 and the paging line
        // on row 25.
        for (int i = 0; i < c.shown; ++i) {
            EXPECT_TRUE(cellsShow(screenRow(8 + i), screenColumn(3), (std::string(" ") + fileList[c.first + i] +
                                                                      "       ").c_str(), "3"))
                << i;
        }
        // "<PgUp>" writes over the space after "more".
        EXPECT_EQ(cellsShow(screenRow(25), screenColumn(1), "more", "3"), c.more);
        EXPECT_EQ(cellsShow(screenRow(25), screenColumn(5), "<PgUp>", "3"), c.pgUp);
        EXPECT_EQ(cellsShow(screenRow(25), screenColumn(11), "<PgDn>", "3"), c.pgDn);
        freeFileList(count);
    }
}

// ---------------------------------------------------------------- names

TEST_F(FileCommandsTest, ANameBecomesAnUpperCaseDraftInTheCurrentDirectoryOrNothing) {
    writeFileBytes("kept.TVD", {'T'});
    struct Case {
        const char* name;
        // 1 comes with a path and 0 with an empty one. Refusing dots and slashes in a name keeps
        // the path inside the current directory.
        int result;
        const char* path;
    } cases[] = {
        {"abc", 1, "ABC.tvd"},
        {"Ab-_9", 1, "AB-_9.tvd"},
        {"ABCDEFGH", 1, "ABCDEFGH.tvd"},
        {"KEPT", 1, "kept.TVD"},  // the file already there under another case
        {"", 0, ""},
        {"ABCDEFGHI", 0, ""},
        {"../x", 0, ""},
        {"a/b", 0, ""},
        {"/etc", 0, ""},
        {"a.b", 0, ""},
        {"a b", 0, ""},
        {"..", 0, ""},
    };
    for (const Case& c : cases) {
        std::string path;
        EXPECT_EQ(draftPathOf(c.name, path), c.result) << c.name;
        EXPECT_EQ(path, c.path) << c.name;
    }
}

// ---------------------------------------------------------------- Save

TEST_F(FileCommandsTest, SaveStoresTheDraftUnderTheUpperCaseNameAndSaysSo) {
    makeCompleteDraft();
    const Bytes bytes = encoded();
    // The keys are queued before the call, because the dialog doesn't return until it has been
    // answered.
    feed("type abc\nkey Enter\n");
    int result = -1;
    EXPECT_EQ(pausesDuring([&] { result = saveDialog(TOP, LEFT, RIGHT); }), 1);
    // The dialog returns 0 when the draft was written and 1 when it was not, whether through Esc,
    // a declined replacement or a failure.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(directoryEntries("."), (std::vector<std::string>{"ABC.tvd"}));
    EXPECT_EQ(readFileBytes("ABC.tvd"), bytes);
    EXPECT_STREQ(draftState.fileName, "ABC");
    EXPECT_TRUE(cellsShow(screenRow(1), screenColumn(1), "FILE TO BE SAVED", "4"));
    EXPECT_TRUE(cellsShow(screenRow(5), screenColumn(1), " ABC           ", "3"));
    EXPECT_TRUE(cellsShow(screenRow(6), screenColumn(1), " has been saved ", "3"));
}

TEST_F(FileCommandsTest, SavingOverAFileAsksAndOnlyNoOrEscKeepsIt) {
    // The " REPLACE" answers: Y is at box row 6, columns 12..13, N at 15..16.
    const std::string clickY = "click " + std::to_string(8 * (12 + LEFT - 2) + 3) + " 101\n";
    // Box column 15 is screen column 78, which starts at pixel 616, so the click at 619 falls
    // inside N. The same sum gives 595 for Y, and height 101 lies in screen row 7, pixels 96 to
    // 111.
    const std::string clickN = "click " + std::to_string(8 * (15 + LEFT - 2) + 3) + " 101\n";
    struct Case {
        const char* what;
        // Y is the default, so Enter and unrelated keys replace the file as well, and only n, N,
        // Esc or a click on N keeps it.
        std::string answer;
        bool replaced;
    } cases[] = {
        {"Enter", "key Enter\n", true},
        {"y", "key 'y'\n", true},
        {"any other key", "key 'q'\n", true},
        {"a click on Y", clickY, true},
        {"n", "key 'n'\n", false},
        {"N", "key 'N'\n", false},
        {"Esc", "key Esc\n", false},
        {"a click on N", clickN, false},
    };
    startMouse();
    makeCompleteDraft();
    const Bytes bytes = encoded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is on disk in small letters while OLD is typed. The dialog must find it all the
        // same and write to that file, not put an OLD.tvd beside it.
        writeFileBytes("old.tvd", Bytes(50, 'T'));
        // A case that replaced the file leaves OLD here, and the cases that keep it check that the
        // name is still empty.
        draftState.fileName[0] = '\0';
        resetSurface();
        ASSERT_TRUE(setGraphicsMode());
        // The snapshot is taken between the name and the answer, the one moment when the question
        // is on the screen.
        feed("type OLD\nkey Enter\n" + snapLine("question") + c.answer);
        int result = -1;
        EXPECT_EQ(pausesDuring([&] { result = saveDialog(TOP, LEFT, RIGHT); }), 1);
        PaletteImage question = snapshot("question");
        EXPECT_TRUE(cellsShow(&question, screenRow(5), screenColumn(1), " REPLACE       ", "4"));
        EXPECT_TRUE(cellsShow(&question, screenRow(6), screenColumn(1), " OLD?     (Y)/N", "4"));
        EXPECT_EQ(directoryEntries("."), (std::vector<std::string>{"old.tvd"}));
        if (c.replaced) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(readFileBytes("old.tvd"), bytes);
            EXPECT_STREQ(draftState.fileName, "OLD");
        } else {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(readFileBytes("old.tvd"), Bytes(50, 'T'));
            EXPECT_STREQ(draftState.fileName, "");
            EXPECT_TRUE(cellsShow(screenRow(5), screenColumn(2), "OLD has", "5"));
            EXPECT_TRUE(cellsShow(screenRow(6), screenColumn(2), "NOT been saved", "5"));
        }
    }
}

TEST_F(FileCommandsTest, EscInTheSaveDialogSavesNothingAndSaysNothing) {
    makeCompleteDraft();
    std::strcpy(draftState.fileName, "MINE");
    feed("type abc\nkey Esc\n");
    int result = -1;
    // No pause means that no message was shown, although a name had already been typed.
    EXPECT_EQ(pausesDuring([&] { result = saveDialog(TOP, LEFT, RIGHT); }), 0);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(directoryEntries(".").empty());
    EXPECT_STREQ(draftState.fileName, "MINE");
}

TEST_F(FileCommandsTest, AFailedSaveShowsTheWritersMessageAndNotBeenSaved) {
    makeCompleteDraft();
    allocationsLeft = 1;  // the list's pointers, then nothing for the buffer
    platform::setAllocationHook(grantCounted);
    feed("type abc\nkey Enter\n");
    int result = -1;
    // A save that isn't made takes one pause to say so, as when a replacement is declined. The
    // other three belong to the writer's own message.
    EXPECT_EQ(pausesDuring([&] { result = saveDialog(TOP, LEFT, RIGHT); }), 4);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(directoryEntries(".").empty());
    EXPECT_STREQ(draftState.fileName, "");
    EXPECT_TRUE(cellsShow(screenRow(5), screenColumn(2), "ABC has", "5"));
    EXPECT_TRUE(cellsShow(screenRow(6), screenColumn(2), "NOT been saved", "5"));
}

// ---------------------------------------------------------------- Open

TEST_F(FileCommandsTest, OpenOfAMissingNameSaysNotFoundAndChangesNothing) {
    makeCompleteDraft();
    // The whole draft is copied, so the comparison afterwards would show a change in any part of
    // it.
    const Draft before = draftState.draft;
    std::strcpy(draftState.fileName, "MINE");
    feed("type gone\nkey Enter\n");
    int result = -1;
    EXPECT_EQ(pausesDuring([&] { result = openDialog(TOP, LEFT, RIGHT); }), 3);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(draftState.draft, before);
    EXPECT_STREQ(draftState.fileName, "MINE");
    EXPECT_TRUE(cellsShow(screenRow(1), screenColumn(1), "FILE TO RETRIEVE", "4"));
    EXPECT_TRUE(cellsShow(screenRow(5), screenColumn(1), "GONE           ", "4"));
    EXPECT_TRUE(cellsShow(screenRow(6), screenColumn(1), "   NOT FOUND   ", "4"));
}

TEST_F(FileCommandsTest, OpenOfAFileThatIsNoDraftRefusesItAndKeepsTheDraft) {
    Bytes damaged = Bytes(400, 0);
    damaged[0] = 'X';
    writeFileBytes("BAD.tvd", damaged);
    makeCompleteDraft();
    const Draft before = draftState.draft;
    feed("type bad\nkey Enter\n");
    int result = -1;
    // The reader's two pauses, then three.
    EXPECT_EQ(pausesDuring([&] { result = openDialog(TOP, LEFT, RIGHT); }), 5);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(draftState.draft, before);
    EXPECT_STREQ(draftState.fileName, "");
    // The name and " UNABLE TO RETRIEVE" run on from row 5 into row 6 over
    // the reader's "TAVELIN FILE", in the reader's colour.
    EXPECT_TRUE(cellsShow(screenRow(5), screenColumn(1), "BAD UNABLE TO RE", "5"));
    // The box is 16 columns wide, so "BAD UNABLE TO RE" fills row 5 and "TRIEVE" goes on in row 6.
    // It covers the first six letters of "TAVELIN FILE" and leaves "N FILE" standing.
    EXPECT_TRUE(cellsShow(screenRow(6), screenColumn(1), "TRIEVEN FILE", "5"));
}

TEST_F(FileCommandsTest, OpenReadsTheDraftShowsItsColoursAndDrawsIt) {
    makeCompleteDraft();
    draftState.draft.palette[0] = {1, 2, 3};
    const Draft saved = draftState.draft;
    writeFileBytes("cloth.tvd", encoded());  // found under its lower-case spelling
    // The draft in memory is emptied after the file is written, so that what is compared later can
    // only have come from the file.
    draftState.draft = Draft{};
    draftState.draft.yarn = {1, 3, 2, 5};
    // Starts from another zoom, so that the zeros checked after the Open show that it was reset.
    viewState.zoom = 4;
    viewState.backView = 0;
    paintPattern();
    feed("key 'o'\ntype cloth\nkey Enter\n");
    EXPECT_EQ(openFilesMenu(5, FilesMenu, FilesMenuShort), 1);
    EXPECT_EQ(draftState.draft, saved);
    EXPECT_STREQ(draftState.fileName, "CLOTH");
    EXPECT_EQ(viewState.zoom, 0);
    EXPECT_EQ(viewState.shownZoom, 0);
    // The draft's first colour is entry 8 of the screen's palette.
    EXPECT_EQ(surface.screen.palette[8][0], 1);
    EXPECT_EQ(surface.screen.palette[8][1], 2);
    EXPECT_EQ(surface.screen.palette[8][2], 3);
    // The cloth covers the menu and the dialog: what drawing the draft gives.
    const std::vector<uint8_t> shown = screenPixels();
    // Drawing the same draft once more must change no pixel, which shows that nothing of the menu
    // or dialog was left on top of the cloth.
    drawWovenViewBare(mirroredWhileDrawing(viewState));
    EXPECT_EQ(screenPixels(), shown);
    EXPECT_FALSE(patternIn(503, 32, 632, 432));
}

TEST_F(FileCommandsTest, ACancelledOpenPutsTheScreenBackAndKeepsTheMenu) {
    makeCompleteDraft();
    paintPattern();
    // The first Esc leaves the dialog and the second the menu. The snapshot between them catches
    // the menu as it stands after the cancelled Open.
    feed("key 'o'\nkey Esc\n" + snapLine("menu") + "key Esc\n");
    EXPECT_EQ(openFilesMenu(5, FilesMenu, FilesMenuShort), 1);
    PaletteImage menu = snapshot("menu");
    // The menu is drawn again over the dialog's upper part, the rest comes
    // back from the short image.
    EXPECT_TRUE(cellsShow(&menu, 3, 64, " New ", normalLook(" New ")));
    EXPECT_TRUE(cellsShow(&menu, 4, 64, " Open ", "4"));
    // Below the menu's own lines, from pixel row 161 down, the pattern must already be back while
    // the menu is still open.
    for (int y = 161; y <= 432; ++y)
        for (int x = 503; x <= 632; ++x) ASSERT_EQ(menu.at(x, y), patternAt(x, y)) << x << "," << y;
    EXPECT_TRUE(patternIn(503, 32, 632, 432));
}

TEST_F(FileCommandsTest, ASavedDraftClosesTheMenuAndPutsTheWholeScreenBack) {
    makeCompleteDraft();
    paintPattern();
    // No Esc follows the save, because the menu has to close by itself once the draft is written.
    feed("key 's'\ntype web\nkey Enter\n");
    EXPECT_EQ(openFilesMenu(5, FilesMenu, FilesMenuShort), 1);
    EXPECT_EQ(menuItem, 0);
    EXPECT_TRUE(fs::exists("WEB.tvd"));
    EXPECT_TRUE(patternIn(503, 32, 632, 432));
}

// ---------------------------------------------------------------- New

TEST_F(FileCommandsTest, NewEmptiesTheDraftButKeepsItsColoursYarnAndMultiColors) {
    makeCompleteDraft();
    draftState.draft.palette[3] = {60, 1, 30};
    draftState.draft.multiColors = 1;
    draftState.draft.yarn = {3, 4, 5, 6};
    std::strcpy(draftState.fileName, "OLD");
    // Zoom and back view start away from 0, so that New is seen to reset them.
    viewState.zoom = -3;
    viewState.backView = 1;
    Draft expected = draftState.draft;
    // The expected draft is made by the same clearing function the program has, so the palette
    // entry is also checked against its own numbers below.
    clearDraft(expected);
    EXPECT_EQ(newCommand(0, TOP, LEFT, 10, RIGHT), 0);
    EXPECT_EQ(draftState.draft, expected);
    EXPECT_EQ(draftState.draft.palette[3], (PaletteEntry{60, 1, 30}));
    EXPECT_STREQ(draftState.fileName, "");
    EXPECT_EQ(viewState.zoom, 0);
    EXPECT_EQ(viewState.backView, 0);
    EXPECT_EQ(viewState.shownZoom, 0);
    EXPECT_EQ(viewState.shownBack, 0);
    EXPECT_EQ(viewState.drawingWeave, 0);
    const std::vector<uint8_t> shown = screenPixels();
    // As with Open, a second drawing must give the same pixels as the one New left.
    drawWovenViewBare(mirroredWhileDrawing(viewState));
    EXPECT_EQ(screenPixels(), shown);
}

// ---------------------------------------------------------------- The kept draft

TEST_F(FileCommandsTest, TheDraftKeptIsTheOneLastSavedOpenedOrBegunWithNew) {
    // The commands run as the Files menu runs them; each step is an action
    // and whether the draft then differs from the one kept.
    makeCompleteDraft();
    keepDraftAsItIs();
    EXPECT_EQ(draftChangedSinceKept(), 0);
    const int16_t tie = draftState.draft.tieUp[2][2];
    // Switches one cell between 0 and 1, so that the draft differs from the kept one whatever the
    // cell held before.
    const auto change = [] { draftState.draft.tieUp[2][2] = static_cast<int16_t>(draftState.draft.tieUp[2][2] != 0 ? 0 : 1); };
    const auto restore = [tie] { draftState.draft.tieUp[2][2] = tie; };
    const auto save = [&](const std::string& answer) {
        feed(answer);
        saveCommand(0, TOP, LEFT, 10, RIGHT);
    };
    const struct {
        const char* what;
        std::function<void()> step;
        // The steps build on one another. The wider yarn stays unsaved through the cancelled,
        // failed and declined saves, so these must report 1 until the save that succeeds. Putting
        // the cell back gives 0, because the contents are compared and not the fact that an edit
        // was made.
        int changed;
    } steps[] = {
        {"a tie-up cell set", change, 1},
        {"the cell as it was again", restore, 0},
        {"the yarn made wider", [] { ++draftState.draft.yarn.warpWidth; }, 1},
        {"Esc in the Save dialog", [&] { save("type abc\nkey Esc\n"); }, 1},
        {"a save that fails", [&] {
             allocationsLeft = 1;  // the list's pointers, then nothing for the buffer
             platform::setAllocationHook(grantCounted);
             save("type abc\nkey Enter\n");
             // The steps after this one need memory again, so the hook is removed here and not
             // left to TearDown.
             platform::setAllocationHook(nullptr);
             allocationsLeft = -1;
         }, 1},
        {"a save declined at the replace question", [&] {
             // The file has to exist, or no question would be asked and the n would have nothing
             // to answer.
             writeFileBytes("OLD.tvd", Bytes(40, 'T'));
             save("type old\nkey Enter\nkey 'n'\n");
         }, 1},
        {"a save", [&] { save("type abc\nkey Enter\n"); }, 0},
        {"the palette changed", [] { draftState.draft.palette[0].red ^= 1; }, 1},
        {"a cancelled Open", [&] { feed("type abc\nkey Esc\n"); openCommand(0, TOP, LEFT, 10, RIGHT); }, 1},
        {"an Open", [&] { feed("type abc\nkey Enter\n"); openCommand(0, TOP, LEFT, 10, RIGHT); }, 0},
        {"multi colors switched", [] { draftState.draft.multiColors ^= 1; }, 1},
        {"New", [] { newCommand(0, TOP, LEFT, 10, RIGHT); }, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.step();
        EXPECT_EQ(draftChangedSinceKept(), s.changed);
    }
}

}  // namespace
