// The name entry field: editing keys, the replace flag, clicks on the field
// and on the list, double clicks, paging, and what the field shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "screen_checks.h"
#include "test_support.h"
#include "ui/input.h"
#include "ui/name_field.h"
#include "ui/surface.h"
#include "ui/text_cells.h"
#include "ui/text_entry.h"

namespace {

// The file dialogs' box: rows 2..27, columns 64..79.
constexpr int BOX_TOP = 2;
constexpr int BOX_LEFT = 64;

// A list of twenty names whose second page starts at the fourth name, as
// the file list pages twenty names; the steps it was asked for are kept.
const char* const NAMES[] = {"ALPHA", "BETA", "GAMMA", "DELTA", "EPSILON", "ZETA", "ETA", "THETA", "IOTA", "KAPPA",
                             "LAMBDA", "MU", "NU", "XI", "OMICRON", "PI", "RHO", "SIGMA", "TAU", "UPSILON"};
std::vector<int> pageSteps;
// Whether the program read typed text at each call for a page.
std::vector<int> readingAtPaging;
int fakePage = 0;
int showFakePage(int step) {
    pageSteps.push_back(step);
    readingAtPaging.push_back(readingTypedText());
    fakePage = std::max(0, std::min(1, fakePage + step));
    return fakePage == 0 ? 0 : 3;
}
const char* fakeName(int index) { return NAMES[index]; }
const NameList FAKE_LIST = {showFakePage, fakeName, nullptr};

// Screen pixels of a click on row `row`, column `column` of the box.
std::string clickLine(int row, int column) {
    return "click " + std::to_string(8 * (column + BOX_LEFT - 2) + 3) + " " +
           std::to_string(16 * (row + BOX_TOP - 2) + 5) + "\n";
}
std::string clickCell(int k) { return clickLine(NAME_FIELD_ROW, 3 + k); }
std::string clickListRow(int r) { return clickLine(8 + r, 4); }

class NameFieldTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        startMouse();
        pageSteps.clear();
        readingAtPaging.clear();
        fakePage = 0;
        openBox(BOX_TOP, BOX_LEFT, BOX_TOP + 25, 79);
        setColour(COLOUR_TEXT);
    }

    // Runs the field on `start` with `count` names and returns the text.
    std::string edit(const char* start, const std::string& script, int count = 3) {
        std::memset(text, 0x55, sizeof text);
        std::memset(text, 0, 10);
        std::strcpy(text, start);
        // A new second: no click of an earlier run makes a double click.
        feed("tick\n" + script);
        editName(9, text, count, BOX_TOP, BOX_LEFT, FAKE_LIST);
        return text;
    }

    char text[16];
};

TEST_F(NameFieldTest, KeysAndClicksEditTheName) {
    struct Case {
        const char* what;
        const char* start;
        std::string script;
        const char* expected;
        int bells;
    } cases[] = {
        {"typing on a three-letter name replaces it", "ABC", "key 'x'\nkey Enter\n", "x", 0},
        {"End then a letter appends", "ABC", "key End\nkey 'x'\nkey Enter\n", "ABCx", 0},
        {"a ninth character beeps", "ABCDEFGH", "key End\nkey 'x'\nkey Enter\n", "ABCDEFGH", 1},
        {"Esc empties", "ABC", "type xy\nkey Esc\n", "", 0},
        {"Backspace at 0 removes the first letter", "ABC", "key Home\nkey Backspace\nkey 'z'\nkey Enter\n", "zBC", 0},
        {"Backspace removes the letter before the cursor", "ABCD", "key Left\nkey Left\nkey Backspace\nkey Enter\n",
         "ACD", 0},
        {"Backspace past the last letter leaves nothing", "AB", "key Backspace\nkey Backspace\nkey Backspace\n"
                                                                "type cd\nkey Enter\n", "cd", 0},
        {"Del at the end changes nothing", "ABC", "key Del\nkey End\nkey 'z'\nkey Enter\n", "ABCz", 0},
        {"Del removes the letter at the cursor", "ABCD", "key Home\nkey Del\nkey Enter\n", "BCD", 0},
        {"Home inserts at the start", "ABC", "key Home\nkey 'z'\nkey Enter\n", "zABC", 0},
        {"Left stops at the start", "AB", "key Left\nkey Left\nkey Left\nkey 'z'\nkey Enter\n", "zAB", 0},
        {"Right stops at the end", "AB", "key Home\nkey Right\nkey Right\nkey Right\nkey 'z'\nkey Enter\n", "ABz", 0},
        {"an empty field takes what is typed", "", "type a-_9\nkey Enter\n", "a-_9", 0},
        {"a full stop and a space are ignored", "ABC", "key '.'\nkey ' '\nkey '/'\nkey Enter\n", "ABC", 0},
        {"a key the field does not use clears the replace flag", "ABC", "key Up\nkey 'z'\nkey Enter\n", "ABCz", 0},
        {"PgDn sets the replace flag again", "ABC", "key End\nkey PgDn\nkey 'z'\nkey Enter\n", "z", 0},
        {"PgUp sets the replace flag again", "ABC", "key End\nkey PgUp\nkey 'z'\nkey Enter\n", "z", 0},
        {"a click below the last name does nothing", "ABC", clickListRow(3) + "key 'z'\nkey Enter\n", "ABCz", 0},
        {"a click on a name puts it in the field", "ABC", clickListRow(1) + "key 'z'\nkey Enter\n", "BETAz", 0},
        {"a second click on the name accepts it", "ABC", clickListRow(2) + clickListRow(2), "GAMMA", 0},
        {"a second click in another second does not", "ABC", clickListRow(2) + "tick\n" + clickListRow(2) +
                                                               "key 'z'\nkey Enter\n", "GAMMAz", 0},
        {"after PgDn a row names the later page's name", "", "key PgDn\n" + clickListRow(0) + "key Enter\n",
         "DELTA", 0},
        {"a click on a character cell moves the cursor", "ABCD", clickCell(1) + "key 'z'\nkey Enter\n", "AzBCD", 0},
        {"a click past the text puts the cursor at its end", "ABC", clickCell(8) + "key 'z'\nkey Enter\n", "ABCz", 0},
        {"a double click on the field accepts it", "ABC", clickCell(0) + clickCell(0), "ABC", 0},
        {"a click on ENTER WHEN DONE accepts", "ABC", clickLine(5, 8), "ABC", 0},
        {"a click on <esc> to cancel empties", "ABC", clickLine(6, 8), "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int bells = backend().bellCount();
        const int count = std::string(c.what).find("later page") != std::string::npos ? 20 : 3;
        EXPECT_EQ(edit(c.start, c.script, count), c.expected);
        EXPECT_EQ(backend().bellCount() - bells, c.bells);
        // Never more than the field's 9 bytes and the spare one are touched.
        for (int i = 10; i < 16; ++i) EXPECT_EQ(text[i], 0x55) << i;
    }
}

TEST_F(NameFieldTest, TheFieldReadsTypedTextUntilItsAnswer) {
    for (const char* answer : {"key Enter\n", "key Esc\n"}) {
        SCOPED_TRACE(answer);
        readingAtPaging.clear();
        EXPECT_EQ(readingTypedText(), 0);
        edit("AB", std::string("key PgDn\n") + answer, 20);
        // The first page is shown as the field opens, the second on PgDn.
        EXPECT_EQ(readingAtPaging, (std::vector<int>{1, 1}));
        EXPECT_EQ(readingTypedText(), 0);
    }
}

TEST_F(NameFieldTest, EscSetsEveryByteOfTheTextToZero) {
    edit("ABCDEFGH", "key Esc\n");
    for (int i = 0; i < 9; ++i) EXPECT_EQ(text[i], 0) << i;
}

TEST_F(NameFieldTest, PagingAsksTheListForTheNextAndPreviousPage) {
    edit("ABC", "key PgDn\nkey PgUp\nkey PgUp\nkey Enter\n", 20);
    EXPECT_EQ(pageSteps, (std::vector<int>{0, 1, -1, -1}));
}

TEST_F(NameFieldTest, TheFieldShowsItsTextAndTheCursorUnderTheCursorPosition) {
    feed(snapLine("end") + "key Left\n" + snapLine("left") + "key Enter\n");
    std::strcpy(text, "ABC");
    // The prompts take the colour the list leaves, 3 after its names.
    setTextColour(COLOUR_BORDER);
    editName(9, text, 3, BOX_TOP, BOX_LEFT, FAKE_LIST);
    PaletteImage end = snapshot("end");
    PaletteImage left = snapshot("left");
    // The text in colour 4 at row 3, column 3 of the box: screen row 4,
    // column 66. The prompts are on rows 5 and 6.
    EXPECT_TRUE(cellsShow(&end, 4, 66, "ABC", "4", 14));
    EXPECT_TRUE(cellsShow(&end, 6, 64, "ENTER WHEN DONE", "3"));
    EXPECT_TRUE(cellsShow(&end, 7, 64, "<esc> to cancel", "3"));
    // The cursor: x = 8 * (65 + p) .. 8 * (66 + p) - 2 at y = 62.
    for (int x = 543; x <= 552; ++x) EXPECT_EQ(end.at(x, 62), x >= 544 && x <= 550 ? 4 : 0) << x;
    for (int x = 535; x <= 552; ++x) EXPECT_EQ(left.at(x, 62), x >= 536 && x <= 542 ? 4 : 0) << x;
}

TEST(IsNameChar, TakesLettersDigitsHyphenAndUnderscoreOnly) {
    for (int c = -300; c < 400; ++c) {
        const bool name = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_';
        EXPECT_EQ(isNameChar(c), name ? 1 : 0) << c;
    }
}

}  // namespace
