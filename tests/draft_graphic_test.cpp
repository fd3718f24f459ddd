// The graphic draft: the strips of raster rows for threading and tie-up, the
// treadling and the continued threading, the cells and lines in them, the
// page breaks, Esc and a shortage of memory. The printer's bytes are read
// back as PCL tokens: raster rows, other commands and plain text.
#include <gtest/gtest.h>

#include <cctype>

#include "platform/memory.h"
#include "print/draft_graphic.h"
#include "print/printer_settings.h"
#include "print_jobs.h"
#include "screen_checks.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

constexpr int BOX_TOP = 2;
constexpr int BOX_LEFT = 64;

struct Token {
    enum Kind { ROW, COMMAND, TEXT } kind;
    std::string bytes;  // a row's data bytes; the command or text itself
};

// Splits the printer's bytes: "\e*b<n>W" and n data bytes are a row, any other
// escape sequence runs to its upper-case final letter, text runs to the next
// escape byte.
std::vector<Token> tokensOf(const PrinterBytes& bytes) {
    std::vector<Token> tokens;
    size_t at = 0;
    while (at < bytes.size()) {
        if (bytes[at] != '\x1b') {
            const size_t end = std::min(bytes.find('\x1b', at), bytes.size());
            tokens.push_back({Token::TEXT, bytes.substr(at, end - at)});
            at = end;
            continue;
        }
        size_t end = at + 1;
        while (end < bytes.size() && !std::isupper(static_cast<unsigned char>(bytes[end]))) ++end;
        const std::string command = bytes.substr(at, end + 1 - at);
        at = end + 1;
        if (command.rfind("\x1b*b", 0) == 0 && command.back() == 'W') {
            const size_t count = std::stoul(command.substr(3));
            tokens.push_back({Token::ROW, bytes.substr(at, count)});
            at += count;
        } else {
            tokens.push_back({Token::COMMAND, command});
        }
    }
    return tokens;
}

// A row's data with the given bytes set, the rest zero.
std::string rowWith(size_t length, const std::vector<std::pair<int, uint8_t>>& set) {
    std::string row(length, '\0');
    for (const auto& [byte, value] : set) row[static_cast<size_t>(byte)] = static_cast<char>(value);
    return row;
}

class DraftGraphicTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        setTextWindow(BOX_TOP, BOX_LEFT, 10, 79);
        setTextColour(COLOUR_TEXT);
        printerSettings.hpCompatible = 1;
        printerSettings.weaveSampleOn = 1;
        setStraightDraft(draftState.draft);
    }
    void TearDown() override {
        platform::setAllocationHook(nullptr);
        HeadlessTest::TearDown();
    }
    std::vector<Token> print() {
        return tokensOf(printer.capture(
            [](PrintJob& job) { printDraftGraphic(job, draftState.draft, printerSettings.weaveSampleOn != 0); }));
    }
    PrinterFile printer;
};

// The rows from token `from` on while they are rows.
std::vector<std::string> rowsFrom(const std::vector<Token>& tokens, size_t from) {
    std::vector<std::string> rows;
    for (size_t i = from; i < tokens.size() && tokens[i].kind == Token::ROW; ++i) rows.push_back(tokens[i].bytes);
    return rows;
}

std::vector<std::string> commands(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

TEST_F(DraftGraphicTest, StraightDraftOnOnePage) {
    const std::vector<Token> tokens = print();
    // "\e*rB" "\e*t150R" "\e&a0C" "\e*r1A", 65 wide rows, "\e*rB" "\e*t150R"
    // "\e*p1792X" "\e*r1A", 71 narrow rows, "\e*rB".
    ASSERT_EQ(tokens.size(), 4u + 65 + 4 + 71 + 1);
    const std::vector<std::string> start = {"\x1b*rB", "\x1b*t150R", "\x1b&a0C", "\x1b*r1A"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(tokens[i].bytes, start[i]);
    const std::vector<std::string> wide = rowsFrom(tokens, 4);
    ASSERT_EQ(wide.size(), 65u);
    const std::vector<std::string> middle = {"\x1b*rB", "\x1b*t150R", "\x1b*p1792X", "\x1b*r1A"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(tokens[69 + i].bytes, middle[i]);
    const std::vector<std::string> narrow = rowsFrom(tokens, 73);
    ASSERT_EQ(narrow.size(), 71u);
    EXPECT_EQ(tokens.back().bytes, "\x1b*rB");

    // Ends 4..1 in bytes 104..111, the border at 112, pedals 1..4 in bytes
    // 113..120 with the heavy line left of pedal 1, the border at 121.
    const std::string solid = rowWith(170, {{104, 0xFF}, {105, 0xFF}, {106, 0xFF}, {107, 0xFF}, {108, 0xFF},
                                            {109, 0xFF}, {110, 0xFF}, {111, 0xFF}, {112, 0x80}, {113, 0xFF},
                                            {114, 0xFF}, {115, 0xFF}, {116, 0xFF}, {117, 0xFF}, {118, 0xFF},
                                            {119, 0xFF}, {120, 0xFF}, {121, 0x80}});
    const std::string grid =
        rowWith(170, {{104, 0x80}, {106, 0x80}, {108, 0x80}, {110, 0x80}, {112, 0x80}, {113, 0xC0}, {115, 0x80},
                      {117, 0x80}, {119, 0x80}, {121, 0x80}});
    for (int harness = 4; harness >= 1; --harness) {
        SCOPED_TRACE(harness);
        std::string mark = grid;
        mark[static_cast<size_t>(113 - 2 * harness)] = '\xE0';  // end h on harness h
        mark[static_cast<size_t>(112 + 2 * harness)] = '\xE0';  // pedal h tied to it
        const size_t first = static_cast<size_t>(16 * (4 - harness));
        EXPECT_EQ(wide[first], solid);
        for (size_t row = 1; row < 16; ++row) EXPECT_EQ(wide[first + row], row >= 4 && row <= 12 ? mark : grid) << row;
    }
    EXPECT_EQ(wide[64], solid);

    // The gap, then pick i on pedal i: pedals in bytes 1..8, the border at 9.
    for (size_t row = 0; row < 6; ++row) EXPECT_EQ(narrow[row], std::string(34, '\0'));
    const std::string treadlingSolid =
        rowWith(34, {{1, 0xFF}, {2, 0xFF}, {3, 0xFF}, {4, 0xFF}, {5, 0xFF}, {6, 0xFF}, {7, 0xFF}, {8, 0xFF}, {9, 0x80}});
    const std::string treadlingGrid = rowWith(34, {{1, 0xC0}, {3, 0x80}, {5, 0x80}, {7, 0x80}, {9, 0x80}});
    for (int pick = 1; pick <= 4; ++pick) {
        SCOPED_TRACE(pick);
        std::string mark = treadlingGrid;
        mark[static_cast<size_t>(2 * pick)] = '\xE0';
        const size_t first = 6 + static_cast<size_t>(16 * (pick - 1));
        EXPECT_EQ(narrow[first], treadlingSolid);
        // Pick 1 starts a group of eight: its line is doubled.
        EXPECT_EQ(narrow[first + 1], pick == 1 ? treadlingSolid : treadlingGrid);
        for (size_t row = 2; row < 16; ++row)
            EXPECT_EQ(narrow[first + row], row >= 3 && row <= 12 ? mark : treadlingGrid) << row;
    }
    EXPECT_EQ(narrow[70], treadlingSolid);
    // Progress step 9, counting on into the weave sample.
    EXPECT_TRUE(cellsShow(BOX_TOP + 5, BOX_LEFT + 2, "9%    ", "4"));
}

TEST_F(DraftGraphicTest, GridSizeComesFromTheHighestHarnessAndPedal) {
    struct Case {
        int ends, harness, picks, pedal, harnesses, pedals;
    };
    const Case cases[] = {{4, 1, 4, 1, 2, 2}, {4, 16, 4, 12, 16, 12}, {0, 0, 4, 3, 8, 3}, {4, 5, 0, 0, 5, 8}};
    for (const Case& c : cases) {
        clearDraft(draftState.draft);
        draftState.draft.threading[0] = static_cast<uint8_t>(c.ends);
        for (int end = 1; end <= c.ends; ++end) draftState.draft.threading[end] = static_cast<uint8_t>(end == 2 ? c.harness : 1);
        draftState.draft.treadling[0][0] = static_cast<uint8_t>(c.picks);
        for (int pick = 1; pick <= c.picks; ++pick) draftState.draft.treadling[pick][pick == 3 ? c.pedal : 1] = 1;
        EXPECT_EQ(graphicHarnessCount(draftState.draft), c.harnesses);
        EXPECT_EQ(graphicPedalCount(draftState.draft), c.pedals);
    }
}

TEST_F(DraftGraphicTest, HarnessOneAloneStillPrintsTwoHarnessRows) {
    setThreading(draftState.draft, 4, [](int) { return 1; });
    const std::vector<std::string> wide = rowsFrom(print(), 4);
    ASSERT_EQ(wide.size(), 2u * 16 + 1);
    // The top row, harness 2, has no end: the threading part of its mark rows
    // is that of the grid rows; that of harness 1 marks all four ends.
    EXPECT_EQ(wide[6].substr(0, 113), wide[2].substr(0, 113));
    for (int end = 1; end <= 4; ++end) {
        EXPECT_EQ(wide[6][static_cast<size_t>(113 - 2 * end)], '\0');
        EXPECT_EQ(wide[16 + 6][static_cast<size_t>(113 - 2 * end)], '\xE0');
    }
}

TEST_F(DraftGraphicTest, DoubledHarnessLinesStandWhereThePedalCountLessTheRowIsAMultipleOfEight) {
    struct Case {
        int pedals;
        std::vector<int> doubledRows;  // from the top, harness H first
    };
    // Four harnesses; pedals up to 2, 8 and 10 in the treadling.
    const Case cases[] = {{2, {2}}, {8, {0}}, {10, {2}}, {4, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pedals);
        setStraightDraft(draftState.draft);
        for (auto& pick : draftState.draft.treadling) pick.fill(0);
        setStraightTreadling(draftState.draft, 4, 1);
        draftState.draft.treadling[4][c.pedals] = 1;
        const std::vector<std::string> wide = rowsFrom(print(), 4);
        ASSERT_EQ(wide.size(), 65u);
        for (int row = 0; row < 4; ++row) {
            const bool doubled = std::find(c.doubledRows.begin(), c.doubledRows.end(), row) != c.doubledRows.end();
            EXPECT_EQ(wide[static_cast<size_t>(16 * row + 1)] == wide[0], doubled) << row;
        }
    }
}

// The ends past 56 in strips of 72, each on a page of its own with its header.
TEST_F(DraftGraphicTest, LongThreadingContinuesOnFurtherPages) {
    struct Case {
        int ends;
        std::vector<int> stripEnds;
    };
    const Case cases[] = {{56, {56}}, {57, {56, 1}}, {200, {56, 72, 72}}, {201, {56, 72, 72, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ends);
        setStraightDraft(draftState.draft, c.ends);
        const std::vector<Token> tokens = print();
        size_t strip = 0;
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i].bytes != "\x1b&a0C") continue;
            ASSERT_LT(strip, c.stripEnds.size());
            const std::vector<std::string> rows = rowsFrom(tokens, i + 2);
            ASSERT_EQ(rows.size(), 65u);
            // The solid row's filled cells: two bytes for every end.
            const size_t filled = static_cast<size_t>(std::count(rows[0].begin(), rows[0].end(), '\xFF'));
            EXPECT_EQ(filled, 2u * c.stripEnds[strip] + (strip == 0 ? 8 : 0));
            if (strip > 0) {
                // The page ended, the next header, then the strip.
                EXPECT_EQ(tokens[i - 4].bytes, "\x1b*rB");
                EXPECT_EQ(tokens[i - 3].bytes, "\x1b*rB");
                EXPECT_EQ(tokens[i - 2].bytes, "\f" + plainHeader("", static_cast<int>(strip) + 1));
                EXPECT_EQ(tokens[i - 1].bytes, "\x1b*t150R");
                EXPECT_EQ(rows[0][144], '\x80');
            }
            ++strip;
        }
        EXPECT_EQ(strip, c.stripEnds.size());
        EXPECT_EQ(tokens.back().bytes, "\x1b*rB");
    }
}

TEST_F(DraftGraphicTest, End57StandsAloneAtTheRightOfPageTwo) {
    setStraightDraft(draftState.draft, 57);
    draftState.draft.threading[57] = 3;
    const std::vector<Token> tokens = print();
    size_t last = 0;
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].bytes == "\x1b&a0C") last = i;
    const std::vector<std::string> rows = rowsFrom(tokens, last + 2);
    ASSERT_EQ(rows.size(), 65u);
    EXPECT_EQ(rows[0], rowWith(170, {{142, 0xFF}, {143, 0xFF}, {144, 0x80}}));
    // Harness 3 is the second row from the top: its marks are rows 3 to 12.
    const std::string grid = rowWith(170, {{142, 0x80}, {144, 0x80}});
    const std::string mark = rowWith(170, {{142, 0x80}, {143, 0xE0}, {144, 0x80}});
    for (size_t row = 1; row < 16; ++row) EXPECT_EQ(rows[16 + row], row >= 3 && row <= 12 ? mark : grid) << row;
    for (size_t row = 3; row <= 12; ++row) EXPECT_EQ(rows[row], grid) << row;
}

TEST_F(DraftGraphicTest, LongTreadlingBreaksBeforePicks73And161) {
    struct Case {
        int picks;
        std::vector<int> breaks;
    };
    for (const Case& c : {Case{72, {}}, Case{100, {73}}, Case{200, {73, 161}}}) {
        SCOPED_TRACE(c.picks);
        setStraightDraft(draftState.draft, 4, c.picks);
        const std::vector<Token> tokens = print();
        size_t at = 0;
        while (tokens[at].bytes != "\x1b*p1792X") ++at;
        at += 2;
        int pick = 0;
        size_t pages = 0;
        at += 6;  // the gap
        std::string solid = tokens[at].bytes;
        while (pick < c.picks) {
            ++pick;
            ASSERT_EQ(tokens[at].bytes, solid) << pick;
            ++at;
            if (pages < c.breaks.size() && pick == c.breaks[pages]) {
                ++pages;
                // The page ends after the pick's first row and the next one
                // starts with that row again, under its header.
                const std::vector<std::string> pageBreak = {"\x1b*rB", "\f", "\x1b*t150R", "\x1b*p1792X", "\x1b*r1A",
                                                            plainHeader("", static_cast<int>(pages) + 1)};
                for (const std::string& expected : pageBreak) ASSERT_EQ(tokens[at++].bytes, expected);
                ASSERT_EQ(tokens[at++].bytes, solid);
            }
            for (int row = 1; row < 16; ++row) ASSERT_EQ(tokens[at++].kind, Token::ROW);
        }
        EXPECT_EQ(pages, c.breaks.size());
        EXPECT_EQ(tokens[at].bytes, solid);
        EXPECT_EQ(tokens[at + 1].bytes, "\x1b*rB");
        EXPECT_EQ(at + 2, tokens.size());
    }
}

TEST_F(DraftGraphicTest, EscDuringTheTieUpSkipsTheRest) {
    setStraightDraft(draftState.draft, 60, 80);
    feed("key Esc\n");
    backend().waitForInput();
    const std::vector<Token> tokens = print();
    std::vector<std::string> sent;
    for (const Token& token : tokens) sent.push_back(token.bytes);
    EXPECT_EQ(sent, commands({"\x1b*rB", "\x1b*t150R", "\x1b&a0C", "\x1b*r1A", "\x1b*rB", "\x1b*t150R", "\x1b*p1792X",
                              "\x1b*r1A", "\x1b*rB"}));
    EXPECT_EQ(printer.job.keepPrinting, 0);
}

TEST_F(DraftGraphicTest, WithoutMemoryNothingIsSent) {
    platform::setAllocationHook([](std::size_t size) { return size != 180; });
    EXPECT_TRUE(print().empty());
    EXPECT_TRUE(cellsShow(BOX_TOP, BOX_LEFT, "NOT ENOUGH MEMOR", "5"));
}

}  // namespace
