// The warp and weft colour sequences, typed and confirmed through the Colors
// menu as the bar opens it: what ends up in the draft, the bells, the listing
// of an existing sequence and its pauses, the texts and bars on screen, the
// mouse areas, a working list that cannot be had, and the woven view showing
// a new sequence at its next redraw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colour/color_sequence.h"
#include "colour/colors_menu.h"
#include "colour/palette.h"
#include "draft/draft.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/memory.h"
#include "program_records.h"
#include "render/view_area.h"
#include "render/woven_view.h"
#include "render/yarn_menu.h"
#include "screen_checks.h"
#include "shell/menu_tables.h"
#include "test_support.h"
#include "ui/menu.h"
#include "ui/surface.h"
#include "ui/text_cells.h"
#include "ui/text_entry.h"

namespace {

constexpr int COLORS_ENTRY = 2;
constexpr int DISPLAY_ENTRY = 3;
// The Colors menu's box as the bar opens it.
constexpr int MENU_TOP = 2;
constexpr int MENU_LEFT = 28;
constexpr int MENU_BOTTOM = 21;
constexpr int MENU_RIGHT = 51;
// Entry n of a list stands on screen row ENTRY_ROW + n (up to the last row
// of the area, 29), its number at column 30, the colon at 33, the colour
// number at 35 and its two blocks at 37 and 38.
constexpr int ENTRY_ROW = 9;
constexpr int LAST_ENTRY_ROW = 29;

using Sequence = std::vector<int>;  // the entries, colour indices

Sequence sequenceOf(const uint8_t* cells) { return Sequence(cells + 1, cells + 1 + cells[0]); }
Sequence warpSequence() { return sequenceOf(draftState.draft.warpColors.data()); }
Sequence weftSequence() { return sequenceOf(draftState.draft.weftColors.data()); }

void setSequence(uint8_t* cells, const Sequence& entries) {
    cells[0] = static_cast<uint8_t>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) cells[i + 1] = static_cast<uint8_t>(entries[i]);
}

std::string keys(const std::string& typed) {
    std::string script;
    for (char key : typed) {
        if (key == '\r') script += "key Enter\n";
        else if (key == '\x1b') script += "key Esc\n";
        else script += std::string("key '") + key + "'\n";
    }
    return script;
}

// Pixel centre of the cell a key area's (row, column) names in the entry
// dialog (getKey's window two rows above the menu) and at the question
// (window at screen row 5, column 28).
std::string sequenceCell(int row, int column) {
    return std::to_string(8 * (column + 26) + 4) + " " + std::to_string(16 * (row - 2) + 8);
}
std::string questionCell(int row, int column) {
    return std::to_string(8 * (column + 26) + 4) + " " + std::to_string(16 * (row + 3) + 8);
}
std::string click(const std::string& at) { return "press " + at + "\nrelease " + at + "\n"; }

bool refuseTheWorkingList(std::size_t size) { return size != WORKING_LIST_CELLS; }

class ColorSequenceTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        setStartupPalette();
        draftState.draft.multiColors = 1;
    }

    void TearDown() override {
        platform::setAllocationHook(nullptr);
        HeadlessTest::TearDown();
    }

    // Opens the Colors menu from the bar with `script` as the input; the
    // script must close the menu.
    void runColorsMenu(const std::string& script) {
        feed(script);
        EXPECT_EQ(MainBar[COLORS_ENTRY].action(COLORS_ENTRY, 1, 1, 1, 80), 1);
    }
};

// Whether the two full blocks at columns 37 and 38 of `row` fill their cells
// with colour index `index` (the digit strings of cellsShow stop at 9).
bool blocksShown(const PaletteImage& image, int row, int index) {
    for (int y = (row - 1) * CELL_HEIGHT; y < row * CELL_HEIGHT; ++y)
        for (int x = 36 * CELL_WIDTH; x < 38 * CELL_WIDTH; ++x)
            if (image.at(x, y) != index) return false;
    return true;
}

// Whether entry `number` of a list shows colour index `index` on `row`.
bool entryShown(const PaletteImage& image, int row, int number, int index, const char* colon) {
    const std::string digits = std::to_string(number);
    const std::string colour = std::to_string(index - 7);
    return cellsShow(&image, row, 30, digits.c_str(), "4") && cellsShow(&image, row, 33, colon, "4") &&
           cellsShow(&image, row, 35, (colour + " ").c_str(), "4") && blocksShown(image, row, index);
}

TEST_F(ColorSequenceTest, TypedAndConfirmedSequencesBecomeTheDrafts) {
    const struct {
        const char* name;
        int which;
        Sequence before;
        const char* typed;  // after the item's hot key, up to the dialog's end
        Sequence after;
        int bells;
    } cases[] = {
        {"1, 3, Enter, Y", YARN_WARP, {}, "13\ry", {8, 10}, 0},
        {"the weft, answered with Enter", YARN_WEFT, {}, "825\r\r", {15, 9, 12}, 0},
        {"9, letters and 0 ring and add nothing", YARN_WARP, {}, "19xA03\rY", {8, 10}, 4},
        {"Enter with nothing typed starts again", YARN_WEFT, {}, "\r\r2\ry", {9}, 0},
        {"N throws the typed list away", YARN_WARP, {}, "12\rn4\ry", {11}, 0},
        {"an existing sequence kept with Y", YARN_WARP, {9, 15, 8}, "y", {9, 15, 8}, 0},
        {"an existing sequence replaced after N", YARN_WEFT, {9, 15, 8, 12}, "N7\ry", {14}, 0},
        {"Esc while typing keeps the old one", YARN_WARP, {9, 15, 8}, "n56\x1b", {9, 15, 8}, 0},
        {"Esc at once with nothing stored", YARN_WEFT, {}, "3\x1b", {}, 0},
        {"Esc at the question means yes", YARN_WARP, {}, "8\r\x1b", {15}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramRecords();
        draftState.draft.multiColors = 1;
        const Sequence other = {12, 13};
        uint8_t* edited = c.which == YARN_WARP ? draftState.draft.warpColors.data() : draftState.draft.weftColors.data();
        uint8_t* untouched = c.which == YARN_WARP ? draftState.draft.weftColors.data() : draftState.draft.warpColors.data();
        setSequence(edited, c.before);
        setSequence(untouched, other);
        const int bells = backend().bellCount();

        runColorsMenu(std::string("key '") + (c.which == YARN_WARP ? 'a' : 'e') + "'\n" + keys(c.typed) +
                      "key Esc\n");
        EXPECT_EQ(sequenceOf(edited), c.after);
        EXPECT_EQ(sequenceOf(untouched), other);
        EXPECT_EQ(backend().bellCount(), bells + c.bells);
        // A confirmed list goes over whole: nothing of a longer old sequence
        // stays behind the new count.
        if (c.after != c.before) {
            for (size_t cell = c.after.size() + 1; cell < WORKING_LIST_CELLS; ++cell) {
                ASSERT_EQ(edited[cell], 0) << cell;
            }
        }
    }
}

// The headless backend, noting at each wait for input whether the program
// then reads typed text.
class ReadingRecorder : public HeadlessBackend {
public:
    ReadingRecorder() : HeadlessBackend({}, false) {}
    void waitForInput() override {
        reading.push_back(readingTypedText());
        HeadlessBackend::waitForInput();
    }
    std::vector<int> reading;
};

TEST_F(ColorSequenceTest, TheColourNumbersAreReadAsTypedTextAndTheQuestionIsNot) {
    ReadingRecorder recorder;
    platform::install(&recorder);
    ASSERT_TRUE(setGraphicsMode());
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(parseScript("key 'a'\nkey '1'\nkey '3'\nkey Enter\nkey 'y'\nkey Esc\n", events, error)) << error;
    recorder.append(events);
    EXPECT_EQ(MainBar[COLORS_ENTRY].action(COLORS_ENTRY, 1, 1, 1, 80), 1);
    platform::install(&backend());
    // A wait for each key: the menu's, the three of the typed numbers and
    // Enter, the question's, the menu's again.
    EXPECT_EQ(recorder.reading, (std::vector<int>{0, 1, 1, 1, 0, 0}));
    EXPECT_EQ(readingTypedText(), 0);
    EXPECT_EQ(warpSequence(), (Sequence{8, 10}));
}

TEST_F(ColorSequenceTest, TwoHundredFiftyFourDigitsEndTheTypingByThemselves) {
    for (int which : {YARN_WARP, YARN_WEFT}) {
        SCOPED_TRACE(which);
        resetProgramRecords();
        draftState.draft.multiColors = 1;
        std::string typed;
        Sequence expected;
        for (int i = 0; i < MAX_COLOUR_ENTRIES; ++i) {
            typed += static_cast<char>('1' + i % 8);
            expected.push_back(FIRST_YARN_COLOUR + i % 8);
        }
        const int bells = backend().bellCount();
        // No Enter: the next key already answers the question.
        runColorsMenu(std::string("key '") + (which == YARN_WARP ? 'a' : 'e') + "'\n" + keys(typed) +
                      snapLine("full") + "key 'y'\nkey Esc\n");
        EXPECT_EQ(which == YARN_WARP ? warpSequence() : weftSequence(), expected);
        EXPECT_EQ(backend().bellCount(), bells);
        if (which == YARN_WARP) {
            EXPECT_EQ(draftState.draft.warpColors[255], 0);
        }
        // The listing ran down to the area's last row, where entry 254 stands
        // over the ones before it.
        const PaletteImage full = snapshot("full");
        EXPECT_TRUE(cellsShow(&full, 7, 30, "(Y)/N", "4"));
        EXPECT_TRUE(entryShown(full, LAST_ENTRY_ROW, 254, expected.back(), ":"));
    }
}

TEST_F(ColorSequenceTest, AStoredWarpOfTwoHundredFiftyFiveEntriesIsListedAndKeptAsTwoHundredFiftyFour) {
    // A draft file may hold one warp entry more than the dialog's list; the
    // list takes the first 254 and confirming stores those.
    Sequence stored;
    for (int i = 0; i < MAX_COLOUR_ENTRIES + 1; ++i) stored.push_back(FIRST_YARN_COLOUR + (i * 5) % 8);
    setSequence(draftState.draft.warpColors.data(), stored);
    runColorsMenu("key 'a'\n" + snapLine("listed") + "key 'y'\nkey Esc\n");
    const Sequence kept(stored.begin(), stored.begin() + MAX_COLOUR_ENTRIES);
    EXPECT_EQ(warpSequence(), kept);
    EXPECT_TRUE(entryShown(snapshot("listed"), LAST_ENTRY_ROW, 254, kept.back(), ": "));
}

TEST_F(ColorSequenceTest, TheDialogShowsItsColourListPromptsAndTypedEntries) {
    paintPattern();
    runColorsMenu("key 'a'\n" + snapLine("open") + "key '3'\nkey '8'\n" + snapLine("typed") + "key Enter\n" +
                  snapLine("question") + "key 'y'\nkey Esc\n");
    const PaletteImage open = snapshot("open");

    // The colour list: labels in colour 3, a bar of each colour in the gap
    // below its label, on the box's background.
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        const int row = 8 + 2 * k;
        const char number[] = {static_cast<char>('0' + k), '\0'};
        EXPECT_TRUE(cellsShow(&open, row, 43, " COLOR", "3", 14));
        EXPECT_TRUE(cellsShow(&open, row, 50, number, "3", 14));
        const int top = 158 + 32 * (k - 1);
        const int bottom = 170 + 32 * (k - 1);
        for (int y = top; y <= bottom; ++y)
            for (int x = 341; x <= 403; ++x) ASSERT_EQ(open.at(x, y), 7 + k) << x << ", " << y;
        for (int y = top; y <= bottom; ++y) {
            EXPECT_EQ(open.at(340, y), 0) << y;
            EXPECT_EQ(open.at(404, y), 0) << y;
        }
        for (int x = 341; x <= 403; ++x) EXPECT_EQ(open.at(x, bottom + 1), 0) << x;
    }
    // The prompts and the first entry line, with the menu dimmed behind.
    const struct {
        int row, column;
        const char* text;
    } prompts[] = {
        {5, 29, "PRESS ENTER WHEN DONE"}, {6, 29, " <esc> to cancel  "}, {8, 29, "WARP: COLOR"},
        {9, 29, "      NUMBER"},         {10, 30, "1"},                  {10, 33, ": _"},
    };
    for (const auto& p : prompts) EXPECT_TRUE(cellsShow(&open, p.row, p.column, p.text, "4")) << p.text;
    EXPECT_TRUE(cellsShow(&open, 2, 35, "wArp", "4", 12));
    EXPECT_TRUE(cellsShow(&open, 2, 41, "wEft", "1", 12));
    // The dialog's box reaches the last text row; left of it the screen is
    // untouched.
    EXPECT_EQ(open.at(300, 16 * 29), 3);
    EXPECT_EQ(open.at(200, 300), patternAt(200, 300));

    const PaletteImage typed = snapshot("typed");
    EXPECT_TRUE(entryShown(typed, 10, 1, 10, ": "));
    EXPECT_TRUE(entryShown(typed, 11, 2, 15, ": "));
    EXPECT_TRUE(cellsShow(&typed, 12, 30, "3", "4"));
    EXPECT_TRUE(cellsShow(&typed, 12, 33, ": _", "4"));

    // The review lists the typed entries and asks above them.
    const PaletteImage question = snapshot("question");
    EXPECT_TRUE(cellsShow(&question, 5, 30, "IS THAT             ", "4"));
    EXPECT_TRUE(cellsShow(&question, 6, 30, "CORRECT?            ", "4"));
    EXPECT_TRUE(cellsShow(&question, 7, 30, "(Y)/N               ", "4"));
    EXPECT_TRUE(entryShown(question, 10, 1, 10, ": "));
    EXPECT_TRUE(entryShown(question, 11, 2, 15, ": "));
    EXPECT_TRUE(cellsShow(&question, 12, 30, "   ", "0"));

    // Closing the menu gives back every pixel of the view the menu and the
    // dialog covered; the title bar is the main loop's to redraw.
    EXPECT_TRUE(patternIn(0, 32, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1));
    EXPECT_EQ(warpSequence(), (Sequence{10, 15}));
}

TEST_F(ColorSequenceTest, ALongListingPausesBeforeEveryEighteenthEntryAndEndsOnTheLastRow) {
    const struct {
        int entries;
        long pauses;
    } cases[] = {{1, 0}, {17, 0}, {18, 2}, {35, 2}, {36, 4}, {40, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        resetProgramRecords();
        draftState.draft.multiColors = 1;
        Sequence entries;
        for (int i = 0; i < c.entries; ++i) entries.push_back(FIRST_YARN_COLOUR + (i * 3) % 8);
        setSequence(draftState.draft.weftColors.data(), entries);
        const long before = backend().clockSeconds();
        runColorsMenu("key 'e'\n" + snapLine("listed") + "key 'y'\nkey Esc\n");
        EXPECT_EQ(backend().clockSeconds() - before, c.pauses);
        EXPECT_EQ(weftSequence(), entries);

        const PaletteImage listed = snapshot("listed");
        const int shown = std::min(c.entries, LAST_ENTRY_ROW - ENTRY_ROW);
        for (int n = 1; n < shown; ++n) EXPECT_TRUE(entryShown(listed, ENTRY_ROW + n, n, entries[n - 1], ": ")) << n;
        EXPECT_TRUE(entryShown(listed, ENTRY_ROW + shown, c.entries, entries.back(), ": "));
    }
}

TEST_F(ColorSequenceTest, TheMouseTypesThroughTheBarsAndAnswersThroughTheQuestion) {
    startMouse();
    const int bells = backend().bellCount();
    // The bars of colours 3, 8 and 1, the Enter prompt, then "N"; then the
    // bar of colour 5, Enter, and "Y".
    runColorsMenu("key 'a'\n" + click(sequenceCell(16, 17)) + click(sequenceCell(26, 24)) +
                  click(sequenceCell(12, 20)) + click(sequenceCell(6, 10)) + snapLine("question") +
                  click(questionCell(3, 7)) + click(sequenceCell(20, 16)) + click(sequenceCell(6, 19)) +
                  click(questionCell(3, 3)) + "key Esc\n");
    EXPECT_EQ(warpSequence(), (Sequence{12}));
    EXPECT_EQ(backend().bellCount(), bells);
    const PaletteImage question = snapshot("question");
    EXPECT_TRUE(entryShown(question, 10, 1, 10, ": "));
    EXPECT_TRUE(entryShown(question, 11, 2, 15, ": "));
    EXPECT_TRUE(entryShown(question, 12, 3, 8, ": "));

    // The Esc prompt cancels.
    runColorsMenu("key 'e'\n" + click(sequenceCell(14, 18)) + click(sequenceCell(7, 5)) + "key Esc\n");
    EXPECT_EQ(weftSequence(), Sequence{});
}

TEST_F(ColorSequenceTest, WithoutMemoryForTheWorkingListNothingChanges) {
    // The warp asks before it draws anything; the weft opens its box first
    // and says so inside it.
    const struct {
        int which;
        const char* message;
        int messageRow;
        bool boxOpened;
    } cases[] = {
        {YARN_WARP, "Not enough memory for warp colors", MENU_TOP, false},
        {YARN_WEFT, "Not enough memory for weft colors", MENU_TOP + 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        resetProgramRecords();
        draftState.draft.multiColors = 1;
        setSequence(draftState.draft.warpColors.data(), {9, 10});
        setSequence(draftState.draft.weftColors.data(), {11});
        const Draft before = draftState.draft;
        paintPattern();
        currentMenu = &ColorsMenuHue;
        clearBox(MENU_TOP, MENU_LEFT, MENU_BOTTOM, MENU_RIGHT);
        platform::setAllocationHook(refuseTheWorkingList);
        const long clock = backend().clockSeconds();
        const int item = c.which == YARN_WARP ? 1 : 2;
        EXPECT_EQ(editColorSequence(c.which, item, MENU_TOP, MENU_LEFT, MENU_BOTTOM, MENU_RIGHT), 1);
        EXPECT_EQ(backend().clockSeconds() - clock, 3);
        EXPECT_EQ(draftState.draft, before);
        // The message wraps at the window's right edge.
        const std::string message = c.message;
        EXPECT_TRUE(cellsShow(c.messageRow, MENU_LEFT, message.substr(0, 24).c_str(), "5"));
        EXPECT_TRUE(cellsShow(c.messageRow + 1, MENU_LEFT, (message.substr(24) + "        ").c_str(), "5"));
        if (c.boxOpened) {
            EXPECT_EQ(pixelAt(300, 16 * 29), 3);
        } else {
            EXPECT_TRUE(patternIn(8 * 27, 16 * 21, 8 * 52, SCREEN_HEIGHT - 1));
        }
    }

    // Through the menu the message passes and the menu stays open.
    platform::setAllocationHook(refuseTheWorkingList);
    runColorsMenu("key 'a'\nkey 'e'\nkey 'k'\n");
    platform::setAllocationHook(nullptr);
    EXPECT_EQ(warpSequence(), (Sequence{9, 10}));
}

TEST_F(ColorSequenceTest, TheMenuOffersHueOnlyWithMultiColorsAndWarpOpensTheSingleEditorWithout) {
    const struct {
        int multiColors;
        std::vector<std::pair<int, const char*>> labels;  // column, label on row 2
        const char* opened;                                // first line "wArp" shows, at row 4 or 5
        int openedRow, openedColumn;
    } cases[] = {
        {0, {{30, "wArp"}, {38, "wEft"}, {46, "oK"}}, "DECREASE - - - INCREASE", 4, 29},
        {1, {{28, " Hue"}, {35, "wArp"}, {41, "wEft"}, {47, "oK"}}, "PRESS ENTER WHEN DONE", 5, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiColors);
        resetProgramRecords();
        draftState.draft.multiColors = static_cast<uint8_t>(c.multiColors);
        runColorsMenu(snapLine("menu") + "key 'a'\n" + snapLine("opened") + "key Esc\nkey Esc\n");
        const PaletteImage menu = snapshot("menu");
        for (const auto& [column, label] : c.labels) {
            const bool shown = cellsShow(&menu, 2, column, label, normalLook(label), 12) ||
                               cellsShow(&menu, 2, column, label, "4", 12);
            EXPECT_TRUE(shown) << label;
        }
        if (c.multiColors == 0) {
            EXPECT_FALSE(cellsShow(&menu, 2, 28, " H", "34", 12));
        }
        const PaletteImage opened = snapshot("opened");
        EXPECT_TRUE(cellsShow(&opened, c.openedRow, c.openedColumn, c.opened, "4"));
        EXPECT_EQ(draftState.draft.palette, STARTUP_PALETTE);
        EXPECT_EQ(warpSequence(), Sequence{});
    }
}

// A cloth where every end lies on top of every pick, so each end's colour
// shows along its whole length.
void warpFacedDraft() {
    Draft& d = draftState.draft;
    d.threading[0] = 1;
    d.threading[1] = 1;
    d.tieUp[1][1] = 1;
    d.tieUp[0][0] = 1;
    d.treadling[0][0] = 1;
    d.treadling[1][1] = 1;
}

// The colours of the view's first pixel row at the middle of every end, or
// where they first differ from `expected(end)`.
template <typename Colour>
std::string endsShow(Colour expected) {
    const YarnGeometry& g = draftState.draft.yarn;
    const int pitch = g.warpWidth + g.warpGap;
    for (int end = 0; (end + 1) * pitch <= SCREEN_WIDTH; ++end) {
        const int x = end * pitch + g.warpWidth / 2;
        if (pixelAt(x, VIEW_TOP) != expected(end)) {
            return "end " + std::to_string(end) + " shows " + std::to_string(pixelAt(x, VIEW_TOP));
        }
    }
    return "";
}

TEST_F(ColorSequenceTest, TheClothShowsANewSequenceAtTheNextRedraw) {
    warpFacedDraft();
    showWovenCloth(draftState.draft.yarn, {viewState.backView != 0, viewState.drawFromRight != 0});
    ASSERT_EQ(endsShow([](int) { return DEFAULT_WARP_COLOUR; }), "");

    runColorsMenu("key 'a'\nkey '1'\nkey '3'\nkey Enter\nkey 'y'\nkey Esc\n");
    ASSERT_EQ(warpSequence(), (Sequence{8, 10}));
    // The menu gives the cloth back as it was.
    EXPECT_EQ(endsShow([](int) { return DEFAULT_WARP_COLOUR; }), "");

    // Front in the Display menu draws it anew, in the sequence from the left.
    feed("key 'f'\n");
    EXPECT_EQ(MainBar[DISPLAY_ENTRY].action(DISPLAY_ENTRY, 1, 1, 1, 80), 1);
    EXPECT_EQ(endsShow([](int end) { return end % 2 == 0 ? 8 : 10; }), "");
}

}  // namespace
