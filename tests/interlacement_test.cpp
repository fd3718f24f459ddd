// Raised ends and float runs: which ends lie over the weft on a pick, and the
// stretches of visible weft that follow from them.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "draft/draft.h"
#include "render/interlacement.h"
#include "render/view_state.h"
#include "test_support.h"

namespace {

// Each test builds a small draft in the shared draftState, fills the global DrawnEnds table and
// compares the results with patterns worked out by hand. The helpers write threading, tie-up and
// treadling; placeEnds then sets the number and positions of the ends, which must happen before
// the flags are computed or float runs are built. A treadling row gives a mask of lifted
// harnesses, the mask and the threading give each end's raised flag, and the flags and positions
// give the stretches of visible weft.
class Interlacement : public HeadlessTest {};

// Cell 0 holds the count and the harness numbers start at cell 1. Cells beyond the new count keep
// their old values, so a shorter threading does not erase a longer one.
void setThreading(std::initializer_list<int> harnesses) {
    draftState.draft.threading[0] = static_cast<uint8_t>(harnesses.size());
    int end = 1;
    for (int harness : harnesses) draftState.draft.threading[end++] = static_cast<uint8_t>(harness);
}

// The harness is the first index and the pedal the second, both counted from 1.
void tie(int harness, int pedal) { draftState.draft.tieUp[harness][pedal] = 1; }

// One pick per entry; each entry lists the pedals pressed on that pick.
void setTreadling(std::initializer_list<std::initializer_list<int>> picks) {
    // The count sits in column 0 of row 0, so pick 0 of the view is described by row 1. Only
    // presses are written: pedals set by an earlier call stay down until the draft is cleared.
    draftState.draft.treadling[0][0] = static_cast<uint8_t>(picks.size());
    int row = 1;
    for (const auto& pedals : picks) {
        for (int pedal : pedals) draftState.draft.treadling[row][pedal] = 1;
        ++row;
    }
}

// The 4-shaft straight draw: end e on harness e, pedal p tied to harness p,
// pedal r pressed on pick r.
void straightDraw() {
    // On pick r - 1 of the view only harness r is lifted, so drawn ends r - 1, r + 3, r + 7 and so
    // on are raised.
    setThreading({1, 2, 3, 4});
    for (int p = 1; p <= 4; ++p) tie(p, p);
    setTreadling({{1}, {2}, {3}, {4}});
}

// Ends on harness 0 and 1 in turn, one pick lifting every harness.
void harnessZeroAndOne() {
    // The ties start at harness 1, as harness 0 stands for an end on no harness. Even drawn ends
    // can therefore stay down although the pick lifts all sixteen.
    setThreading({0, 1});
    for (int h = 1; h <= 16; ++h) tie(h, 1);
    setTreadling({{1}});
}

// The raised flags of the first `count` drawn ends as a string of 0 and 1.
std::string raisedPattern(int count) {
    // Drawn ends count from 0 but threading cells from 1: with a threading of n cells, character i
    // belongs to cell i % n + 1.
    std::string pattern;
    for (int i = 0; i < count; ++i) pattern += DrawnEnds[i].raised != 0 ? '1' : '0';
    return pattern;
}

// Places `count` drawn ends at the pitch of the draft's yarn, as the warp pass
// does.
void placeEnds(int count) {
    // The count is a global that the row functions work from, as they are not passed one. The yarn
    // must be set before this call, because the pitch is read here; a width of 3 and a gap of 1
    // put the ends at 0, 4, 8.
    drawnEndCount = static_cast<int16_t>(count);
    const int pitch = draftState.draft.yarn.warpWidth + draftState.draft.yarn.warpGap;
    for (int i = 0; i < count; ++i) DrawnEnds[i].x = i * pitch;
}

}  // namespace

TEST_F(Interlacement, RaisedEndsFollowThreadingTieUpAndTreadling) {
    struct Case {
        const char* name;
        std::function<void()> draft;
        int pick;
        bool back;
        const char* raised;  // drawn ends 0..11
    } cases[] = {
        {"straight draw, pick 0", straightDraw, 0, false, "100010001000"},
        {"straight draw, pick 1", straightDraw, 1, false, "010001000100"},
        {"straight draw, pick 3", straightDraw, 3, false, "000100010001"},
        {"straight draw repeats at pick 4", straightDraw, 4, false, "100010001000"},
        {"straight draw, back of pick 0", straightDraw, 0, true, "011101110111"},
        {"empty treadling uses row 1",
         [] {
             // Pedal 5 lifts harness 2, the second of every three ends. Had pick 7 reached row 2,
             // pedal 6 would have given 100100100100.
             setThreading({1, 2, 3});
             tie(2, 5);
             tie(1, 6);
             draftState.draft.treadling[1][5] = 1;  // row 1 filled, count left at 0
             draftState.draft.treadling[2][6] = 1;  // row 2 would lift harness 1
         },
         7, false, "010010010010"},
        {"one-pick treadling uses row 1",
         [] {
             setThreading({1, 2, 3});
             tie(3, 1);
             tie(1, 2);
             setTreadling({{1}});
             draftState.draft.treadling[2][2] = 1;  // row 2 would lift harness 1
         },
         5, false, "001001001001"},
        {"empty threading takes the harness of cell 1",
         [] {
             // Cell 1 puts every end on harness 2, which pedal 1 lifts. Taking harness 1 from cell
             // 2 would leave ends down.
             draftState.draft.threading[1] = 2;  // count left at 0
             draftState.draft.threading[2] = 1;
             tie(2, 1);
             setTreadling({{1}});
         },
         0, false, "111111111111"},
        {"harness 0 is never raised on the front", harnessZeroAndOne, 0, false, "010101010101"},
        {"harness 0 is always raised on the back", harnessZeroAndOne, 0, true, "101010101010"},
        {"a harness number past 16 is never lifted",
         [] {
             setThreading({17, 16});
             for (int h = 1; h <= 16; ++h) tie(h, 1);
             setTreadling({{1}});
         },
         0, false, "010101010101"},
        {"two pedals lift the union of their harnesses",
         [] {
             // Pedal 1 brings harness 1 and pedal 2 brings 3 and 4, so only the end on harness 2
             // stays down: 1011, repeated.
             setThreading({1, 2, 3, 4});
             tie(1, 1);
             tie(3, 2);
             tie(4, 2);
             setTreadling({{1, 2}});
         },
         0, false, "101110111011"},
        {"a tie of -1 counts as a tie",
         [] {
             // A test for values above 0 would miss this tie. Harness 2 and pedal 16 also reach
             // the last pedal column.
             setThreading({1, 2});
             draftState.draft.tieUp[2][16] = -1;
             setTreadling({{16}});
         },
         0, false, "010101010101"},
        {"ends past the repeat copy it, not the cells beyond the count",
         [] {
             // The fourth drawn end goes back to cell 1 and is raised; harness 2 from cell 4 would
             // leave it down.
             setThreading({1, 2, 3});
             draftState.draft.threading[4] = 2;  // beyond the count: never used
             tie(1, 1);
             setTreadling({{1}});
         },
         0, false, "100100100100"},
        {"a treadling count past the table's rows stays inside it",
         [] {
             // The count is held to the last row, 254, so pick 254 gives 254 % 254 + 1 = row 1,
             // where pedal 1 lifts harness 2. Taken as 255, it would point at row 255, past the
             // table.
             setThreading({1, 2});
             tie(2, 1);
             draftState.draft.treadling[0][0] = 255;
             draftState.draft.treadling[1][1] = 1;
         },
         254, false, "010101010101"},
    };
    for (const Case& c : cases) {
        // The helpers only add ties and presses, so without this a case would inherit those of the
        // cases before it.
        clearDraft(draftState.draft);
        c.draft();
        placeEnds(12);
        computeRaisedEnds(draftState.draft, c.back, c.pick);
        EXPECT_EQ(raisedPattern(12), c.raised) << c.name;
    }
}

TEST_F(Interlacement, IsEndRaisedAnswersForOneEndAndRow) {
    straightDraw();
    const Draft& d = draftState.draft;
    for (int end = 1; end <= 4; ++end) {
        for (int row = 1; row <= 4; ++row) {
            EXPECT_EQ(isEndRaised(d, end, liftedHarnesses(d, row), false), end == row ? 1 : 0) << end << "," << row;
        }
    }
    // Row 2 lifts harness 2, which hides end 2 on the back; row 3 leaves it down, so there it
    // shows.
    EXPECT_EQ(isEndRaised(d, 2, liftedHarnesses(d, 2), true), 0);
    EXPECT_EQ(isEndRaised(d, 2, liftedHarnesses(d, 3), true), 1);
}

TEST_F(Interlacement, LiftedHarnessesAreTheTiesOfThePressedPedals) {
    setThreading({1, 2, 3, 4});
    tie(1, 1);
    tie(3, 1);
    tie(16, 2);
    draftState.draft.tieUp[5][3] = -1;  // any value other than 0 is a tie
    tie(2, 4);                     // pedal 4 is never pressed
    setTreadling({{1}, {1, 2}, {3}, {}});
    const Draft& d = draftState.draft;
    // Harness h is bit h - 1 of the mask: harnesses 1 and 3 give binary 101, and harness 16 on the
    // next row adds the top bit of sixteen.
    EXPECT_EQ(liftedHarnesses(d, 1), 0b101u);
    EXPECT_EQ(liftedHarnesses(d, 2), 0b1000'0000'0000'0101u);
    EXPECT_EQ(liftedHarnesses(d, 3), 0b1'0000u);
    EXPECT_EQ(liftedHarnesses(d, 4), 0u);
    // Rows outside the treadling's table lift nothing.
    EXPECT_EQ(liftedHarnesses(d, 0), 0u);
    EXPECT_EQ(liftedHarnesses(d, MAX_PICKS + 1), 0u);
    // An end outside the threading's cells counts as an end on no harness:
    // never raised on the front, always on the back.
    EXPECT_EQ(isEndRaised(d, 0, ~0u, false), 0);
    // The all-ones mask lifts every harness and the zero mask none, so these answers can only come
    // from the range rule. End 0 needs it too: its cell holds the count, 4, which would otherwise
    // pass for a lifted harness.
    EXPECT_EQ(isEndRaised(d, 256, ~0u, false), 0);
    EXPECT_EQ(isEndRaised(d, 256, 0u, true), 1);
}

TEST_F(Interlacement, TreadlingRowsRepeatDownTheView) {
    struct Case {
        // The row is the pick modulo the count, plus 1: pick 9 of 4 rows gives 9 % 4 + 1 = 2.
        // Counts of 0 and 1 both stay on row 1. A pick of -1 wraps to the last row, where a plain
        // C++ remainder would give row 0, the one holding the count.
        int count, pick, row;
    } cases[] = {
        {4, 0, 1}, {4, 3, 4}, {4, 4, 1}, {4, 9, 2}, {0, 7, 1}, {1, 5, 1}, {255, 254, 1}, {254, 253, 254}, {3, -1, 3},
    };
    for (const Case& c : cases) {
        draftState.draft.treadling[0][0] = static_cast<uint8_t>(c.count);
        EXPECT_EQ(treadlingRowOf(draftState.draft, c.pick), c.row) << c.count << " rows, pick " << c.pick;
    }
}

TEST_F(Interlacement, EveryDrawnEndFollowsTheRepeatAcrossTheView) {
    straightDraw();
    // For a pitch of 4, 175 is 640 / 4 + 15, the same sum that gives MAX_DRAWN_ENDS for a pitch of
    // 1.
    placeEnds(175);
    for (int pick = 0; pick < 9; ++pick) {
        computeRaisedEnds(draftState.draft, false, pick);
        for (int i = 0; i < 175; ++i) ASSERT_EQ(DrawnEnds[i].raised, i % 4 == pick % 4 ? 1 : 0) << pick << "," << i;
    }
}

TEST_F(Interlacement, TheBackIsTheComplementOfTheFront) {
    // The draft includes an end on harness 0, an untied harness 4 and a pick without pedals, where
    // the front is all down and the back all raised. Eight picks run through the four rows twice.
    setThreading({1, 3, 2, 4, 0, 5});
    tie(1, 1);
    tie(2, 1);
    tie(3, 2);
    tie(5, 3);
    setTreadling({{1}, {2, 3}, {}, {1, 2, 3}});
    placeEnds(40);
    for (int pick = 0; pick < 8; ++pick) {
        computeRaisedEnds(draftState.draft, false, pick);
        // The flags are copied out first, because the next call overwrites them in the same table.
        std::string front = raisedPattern(40);
        computeRaisedEnds(draftState.draft, true, pick);
        std::string back = raisedPattern(40);
        for (char& c : front) c = c == '1' ? '0' : '1';
        EXPECT_EQ(back, front) << pick;
    }
}

TEST_F(Interlacement, PlainWeaveAlternatesEndByEndAndPickByPick) {
    straightDraw();
    viewState.backView = 1;  // takes no part
    placeEnds(9);
    // End i is raised when i + pick is odd. The straight draw would give 100010001 here, so the
    // pattern shows that the draft is not consulted.
    computePlainWeaveRow(0);
    EXPECT_EQ(raisedPattern(9), "010101010");
    computePlainWeaveRow(1);
    EXPECT_EQ(raisedPattern(9), "101010101");
    computePlainWeaveRow(6);
    EXPECT_EQ(raisedPattern(9), "010101010");
}

TEST_F(Interlacement, FloatRunsCoverEverythingButTheRaisedEnds) {
    using Runs = std::vector<std::pair<int, int>>;
    // Both ends of a run are inclusive. Five ends 3 wide at pitch 4 cover 0 to 18; raising the one
    // at 8 to 10 leaves 0 to 7 and 11 to 18. With no gap, neighbouring raised ends still give a
    // run, an empty one whose start is its end plus 1, such as 6 to 5.
    struct Case {
        const char* name;
        int width, gap, ends;
        const char* raised;
        Runs runs;
    } cases[] = {
        // Start-up pitch: ends at 0, 4, 8, ... each 3 wide.
        {"no raised end gives one run over the whole width", 3, 1, 5, "00000", {{0, 18}}},
        {"an inner raised end splits the run", 3, 1, 5, "00100", {{0, 7}, {11, 18}}},
        {"raised first end moves only the start", 3, 1, 5, "10000", {{3, 18}}},
        {"raised last end moves only the end", 3, 1, 5, "00001", {{0, 15}}},
        {"all raised leaves only the gaps", 3, 1, 4, "1111", {{3, 3}, {7, 7}, {11, 11}}},
        {"all raised with no gap gives empty runs", 2, 0, 4, "1111", {{2, 1}, {4, 3}, {6, 5}}},
        {"neighbours raised with no gap give an empty run", 2, 0, 6, "001100", {{0, 3}, {6, 5}, {8, 11}}},
    };
    for (const Case& c : cases) {
        draftState.draft.yarn.warpWidth = static_cast<int16_t>(c.width);
        draftState.draft.yarn.warpGap = static_cast<int16_t>(c.gap);
        placeEnds(c.ends);
        for (int i = 0; i < c.ends; ++i) DrawnEnds[i].raised = c.raised[i] == '1' ? 1 : 0;
        const int count = buildFloatRuns(c.width);
        Runs runs;
        for (int j = 0; j < count; ++j) runs.emplace_back(FloatRuns[j].start, FloatRuns[j].end);
        EXPECT_EQ(runs, c.runs) << c.name;
    }
}

TEST_F(Interlacement, TheDensestRowFitsTheTables) {
    draftState.draft.yarn.warpWidth = 1;
    draftState.draft.yarn.warpGap = 0;
    placeEnds(MAX_DRAWN_ENDS);
    ASSERT_EQ(MAX_DRAWN_ENDS, 640 / 1 + 15);
    for (int i = 0; i < MAX_DRAWN_ENDS; ++i) DrawnEnds[i].raised = 1;
    const int count = buildFloatRuns(1);
    // Raised outer ends have no run beyond them, so 655 raised ends leave the 654 places between
    // neighbours. Run j starts at j + 1 and ends at j, and is still counted although it is empty.
    ASSERT_EQ(count, 654);
    for (int j = 0; j < count; ++j) {
        EXPECT_GT(FloatRuns[j].start, FloatRuns[j].end) << j;
        EXPECT_EQ(FloatRuns[j].start, j + 1) << j;
    }
}
