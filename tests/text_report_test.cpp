// The text report: the lists laid out side by side in lines of 75 bytes, the
// column titles, packed harness and pedal lists, the colour columns, and the
// pages of 50 list lines.
#include <gtest/gtest.h>

#include <map>

#include "platform/memory.h"
#include "print/text_report.h"
#include "print_jobs.h"
#include "screen_checks.h"
#include "ui/surface.h"

namespace {

// A report line: spaces with the texts at their columns, and the line end.
PrinterBytes textLine(const std::map<int, std::string>& texts, bool ended = true) {
    PrinterBytes line(75, ' ');
    for (const auto& [column, text] : texts) line.replace(static_cast<size_t>(column), text.size(), text);
    if (ended) line.replace(73, 2, "\r\n");
    return line;
}

class TextReportTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        setTextWindow(2, 64, 10, 79);
        clearDraft(draftState.draft);
    }
    void TearDown() override {
        platform::setAllocationHook(nullptr);
        HeadlessTest::TearDown();
    }
    PrinterBytes print() {
        return printer.capture([](PrintJob& job) { printTextReport(job, draftState.draft); });
    }
    // Line `line` of the laid-out report of the program-wide draft.
    PrinterBytes reportLine(int line) {
        const int count = reportLineCount(draftState.draft);
        std::vector<uint8_t> lines(static_cast<size_t>(count) * 75);
        layOutReport(draftState.draft, lines.data());
        return PrinterBytes(lines.begin() + 75 * line, lines.begin() + 75 * (line + 1));
    }
    PrinterFile printer;
};

TEST_F(TextReportTest, ShortDraftIsOnePageOf44ListLines) {
    setThreading(draftState.draft, 4, [](int end) { return end; });
    setDiagonalTieUp(draftState.draft, 4);
    setStraightTreadling(draftState.draft, 6, 4);
    EXPECT_EQ(reportLineCount(draftState.draft), 50);
    PrinterBytes expected = textLine({});
    expected += textLine({{1, "THREADING"}, {27, "HARNESSES"}, {55, "PEDALS"}});
    expected += textLine({{1, "WARP: HARN"}, {27, "PEDAL: HARNESSES"}, {55, "WEFT: PEDALS"}});
    const int pedalOf[] = {0, 1, 2, 3, 4, 1, 2};
    for (int line = 6; line < 50; ++line) {
        std::map<int, std::string> texts;
        const int i = line - 5;
        if (i <= 4) {
            texts[2] = std::to_string(i) + ":   " + std::to_string(i);
            texts[28] = std::to_string(i) + ":   " + std::to_string(i);
        }
        if (i <= 6) texts[56] = std::to_string(i) + ":   " + std::to_string(pedalOf[i]);
        expected += textLine(texts, line < 49);
    }
    EXPECT_EQ(print(), expected);
}

TEST_F(TextReportTest, LongReportGoesOnOnPagesOf50ListLines) {
    setThreading(draftState.draft, 120, [](int end) { return 1 + end % 16; });
    const PrinterBytes bytes = print();
    const PrinterBytes titles = bytes.substr(0, 225);
    ASSERT_EQ(bytes.size(), 3 * 225 + 124 * 75 + 2 * (1 + 150));
    size_t at = 0;
    int end = 1;
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(bytes.substr(at, 225), titles);
        at += 225;
        const int listLines = page < 3 ? 50 : 24;
        for (int line = 0; line < listLines; ++line, at += 75, ++end) {
            if (end > 120) continue;
            const std::string number = std::to_string(end);
            EXPECT_EQ(bytes.substr(at + 3 - number.size(), number.size() + 1), number + ":") << end;
        }
        if (page < 3) {
            EXPECT_EQ(bytes.substr(at, 151), "\f" + plainHeader("", page + 1));
            at += 151;
        }
    }
    EXPECT_EQ(at, bytes.size());
    EXPECT_EQ(end, 125);
}

TEST_F(TextReportTest, ThreadingEntriesStandAtTheirColumns) {
    setThreading(draftState.draft, 123, [](int end) { return end == 7 ? 12 : 3; });
    EXPECT_EQ(reportLine(12).substr(0, 9), "  7:  12 ");
    EXPECT_EQ(reportLine(128).substr(0, 9), "123:   3 ");
    // An end without harness ends the list.
    draftState.draft.threading[2] = 0;
    EXPECT_EQ(reportLine(6).substr(0, 9), "  1:   3 ");
    EXPECT_EQ(reportLine(7).substr(0, 9), "         ");
    EXPECT_EQ(reportLine(8).substr(0, 9), "         ");
}

TEST_F(TextReportTest, HarnessesAndPedalsArePackedThreeOrFourToALine) {
    // Pedal 2 tied to harnesses 1..4, pedal 3 to none, pedal 5 to 10..13.
    for (int h = 1; h <= 4; ++h) draftState.draft.tieUp[h][2] = 1;
    for (int h = 10; h <= 13; ++h) draftState.draft.tieUp[h][5] = 1;
    draftState.draft.tieUp[0][0] = 13;
    // Pick 1 presses every pedal, pick 2 pedal 16.
    draftState.draft.treadling[0][0] = 2;
    draftState.draft.treadling[1].fill(1);
    draftState.draft.treadling[2][16] = 1;
    draftState.draft.threading[0] = 0;
    EXPECT_EQ(reportLine(6), textLine({{28, "2:   1   2   3"}, {56, "1:   1   2   3"}}));
    EXPECT_EQ(reportLine(7), textLine({{33, "4"}, {61, "4   5   6"}}));
    EXPECT_EQ(reportLine(8), textLine({{28, "5:  10 11 12 13"}, {61, "7   8   9"}}));
    EXPECT_EQ(reportLine(9), textLine({{60, "10 11 12 13"}}));
    EXPECT_EQ(reportLine(10), textLine({{60, "14 15 16"}}));
    EXPECT_EQ(reportLine(11), textLine({{56, "2:  16"}}));
    EXPECT_EQ(reportLine(12), textLine({}));
}

TEST_F(TextReportTest, ColourColumnsOnlyWithMultiColors) {
    setThreading(draftState.draft, 2, [](int) { return 1; });
    setDiagonalTieUp(draftState.draft, 1);
    setStraightTreadling(draftState.draft, 1, 1);
    draftState.draft.warpColors[0] = 2;
    draftState.draft.warpColors[1] = 15;
    draftState.draft.warpColors[2] = 8;
    draftState.draft.weftColors[0] = 1;
    draftState.draft.weftColors[1] = 11;
    draftState.draft.multiColors = 1;
    EXPECT_EQ(reportLine(3), textLine({{1, "THREADING"}, {15, "HARNESSES"}, {35, "PEDALS"}, {62, "COLORS"}}));
    EXPECT_EQ(reportLine(4), textLine({{1, "WARP: HARN"}, {15, "PEDAL: HARNESSES"}, {35, "WEFT: PEDALS"},
                                       {52, "WARP:COL"}, {64, "WEFT:COL"}}));
    EXPECT_EQ(reportLine(6), textLine({{2, "1:   1"}, {16, "1:   1"}, {36, "1:   1"}, {53, "1:  8"}, {65, "1:  4"}}));
    EXPECT_EQ(reportLine(7), textLine({{2, "2:   1"}, {53, "2:  1"}}));
    draftState.draft.multiColors = 0;
    EXPECT_EQ(reportLine(3), textLine({{1, "THREADING"}, {27, "HARNESSES"}, {55, "PEDALS"}}));
    EXPECT_EQ(reportLine(6), textLine({{2, "1:   1"}, {28, "1:   1"}, {56, "1:   1"}}));
}

TEST_F(TextReportTest, TreadlingPastTheLastLineIsCutThere) {
    // 254 picks of all 16 pedals need five lines each; the buffer has 264.
    draftState.draft.treadling[0][0] = 254;
    for (int pick = 1; pick <= 254; ++pick) draftState.draft.treadling[pick].fill(1);
    ASSERT_EQ(reportLineCount(draftState.draft), 264);
    // Picks start every five lines from line 6: pick 52 at 261, on the last
    // three lines, which hold its first nine pedals; the last has no line end.
    EXPECT_EQ(reportLine(261), textLine({{55, "52:   1   2   3"}}));
    EXPECT_EQ(reportLine(263), textLine({{61, "7   8   9"}}, false));
}

TEST_F(TextReportTest, FullListsEndAtTheirLastCell) {
    // A damaged file can set every cell of a list. Each list then ends at its
    // last cell, and the nonzero fields stored after it are not read as more
    // entries.
    draftState.draft.multiColors = 1;
    draftState.draft.threading[0] = 255;
    for (int end = 1; end <= 255; ++end) draftState.draft.threading[end] = static_cast<uint8_t>(1 + end % 16);
    draftState.draft.warpColors.fill(9);
    draftState.draft.weftColors.fill(10);
    draftState.draft.yarn = {3, 3, 3, 3};
    ASSERT_EQ(reportLineCount(draftState.draft), 265);
    EXPECT_EQ(reportLine(260).substr(0, 9), "255:  16 ");
    EXPECT_EQ(reportLine(260).substr(51, 8), "255:  2 ");
    EXPECT_EQ(reportLine(259).substr(63, 8), "254:  3 ");
    for (int line = 261; line < 265; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(reportLine(line).substr(0, 9), std::string(9, ' '));
        EXPECT_EQ(reportLine(line).substr(51, 8), std::string(8, ' '));
    }
    EXPECT_EQ(reportLine(260).substr(63, 8), std::string(8, ' '));
}

TEST_F(TextReportTest, AWeftListOf254ColoursEndsAtItsLastEntry) {
    // The weft list's 254 entries fill its cells; the warp gap stored next
    // must not print as a 255th entry.
    draftState.draft.multiColors = 1;
    setThreading(draftState.draft, 254, [](int) { return 1; });
    draftState.draft.weftColors[0] = 254;
    for (int pick = 1; pick <= 254; ++pick) draftState.draft.weftColors[pick] = 9;
    draftState.draft.yarn = {1, 3, 2, 5};
    EXPECT_EQ(reportLine(259).substr(63, 8), "254:  2 ");
    EXPECT_EQ(reportLine(260).substr(63, 8), std::string(8, ' '));
}

TEST_F(TextReportTest, WithoutMemoryNothingIsSent) {
    setThreading(draftState.draft, 4, [](int end) { return end; });
    platform::setAllocationHook([](std::size_t size) { return size != 50 * 75; });
    EXPECT_TRUE(print().empty());
    EXPECT_TRUE(cellsShow(2, 64, "Memory problem ", "5"));
}

}  // namespace
