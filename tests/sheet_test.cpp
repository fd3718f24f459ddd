// The draft sheet: the drawdown diagram of a draft as a PNG picture read back
// and checked crossing by crossing, mark by mark and float by float against a
// drawdown worked out here from the draft's own lists; its header's figures;
// the split of a PDF over pages as poppler's tools read the document; and
// every SVG well-formed XML.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <set>
#include <string>
#include <array>
#include <vector>

#include "draft/draft.h"
#include "sheet/draft_sheet.h"
#include "sheet/sheet_facts.h"
#include "sheet/sheet_layout.h"
#include "sheet/sheet_page.h"
#include "test_support.h"

namespace {

// ---------------------------------------------------------------------------
// Drafts made for the tests.

void setThreading(Draft& draft, const std::vector<int>& shafts) {
    // Element 0 holds the count and end e sits at index e, so lists here are read from 1. A shaft
    // of 0 in the list stands for an end on no shaft, as gaps() uses it. The count is a byte,
    // which the 254 ends of large() still fit.
    draft.threading[0] = static_cast<uint8_t>(shafts.size());
    for (size_t e = 0; e < shafts.size(); ++e) draft.threading[e + 1] = static_cast<uint8_t>(shafts[e]);
}

// Row 0 carries the number of picks in its first cell; row p has a 1 in the column of each treadle
// pressed on pick p. The function sets cells but clears none, so it expects a draft whose
// treadling is still empty. An empty inner list leaves the row blank while the pick still counts.
void setTreadling(Draft& draft, const std::vector<std::vector<int>>& picks) {
    draft.treadling[0][0] = static_cast<uint8_t>(picks.size());
    for (size_t p = 0; p < picks.size(); ++p) {
        for (int treadle : picks[p]) draft.treadling[p + 1][treadle] = 1;
    }
}

// Ties add up over calls: floats() calls this once for each raised crossing.
void tie(Draft& draft, int treadle, std::initializer_list<int> shafts) {
    for (int shaft : shafts) {
        // Rows are shafts and columns are treadles, the reverse of the parameter order.
        draft.tieUp[shaft][treadle] = 1;
        // Cell [0][0] keeps the highest shaft tied so far, not the number of ties, so calls may
        // come in any order of shafts.
        draft.tieUp[0][0] = std::max<int16_t>(draft.tieUp[0][0], static_cast<int16_t>(shaft));
    }
}

// The size is a template parameter because the warp and weft lists may be arrays of different
// lengths. The list needs room for one element more than there are colours, since element 0 is the
// count.
template <size_t N>
void setColours(std::array<uint8_t, N>& list, const std::vector<int>& colours) {
    list[0] = static_cast<uint8_t>(colours.size());
    for (size_t i = 0; i < colours.size(); ++i) list[i + 1] = static_cast<uint8_t>(colours[i]);
}

// A 2/2 twill on four shafts, two warp colours and three weft colours.
Draft twill() {
    Draft draft = startupDraft();
    draft.multiColors = 1;
    setThreading(draft, {1, 2, 3, 4, 1, 2, 3, 4});
    // Each treadle lifts its own shaft and the next, wrapping at the end: treadle 1 ties 1 and 2,
    // treadle 4 ties 4 and 4 % 4 + 1 = 1.
    for (int treadle = 1; treadle <= 4; ++treadle) tie(draft, treadle, {treadle, treadle % 4 + 1});
    setTreadling(draft, {{1}, {2}, {3}, {4}, {1}, {2}, {3}, {4}});
    setColours(draft.warpColors, {8, 11});
    setColours(draft.weftColors, {13, 14, 15});
    return draft;
}

// Ends on no shaft and picks with no treadle among threaded ends and
// treadled picks, and a pick with two treadles; one colour each way.
Draft gaps() {
    Draft draft = startupDraft();
    setThreading(draft, {1, 0, 2, 3, 0, 0, 4, 1, 2});
    for (int treadle = 1; treadle <= 4; ++treadle) tie(draft, treadle, {treadle, treadle % 4 + 1});
    // Pick 6 presses treadles 4 and 1 together, which lifts shafts 4, 1 and 2: shaft 1 is tied to
    // both and must still count as simply up.
    setTreadling(draft, {{1}, {}, {2}, {3}, {}, {4, 1}, {2}});
    return draft;
}

// 254 ends and picks on 16 shafts and 16 treadles, a point draw and a
// broken treadling, in four warp and three weft colours.
Draft large() {
    Draft draft = startupDraft();
    draft.multiColors = 1;
    std::vector<int> threading, warp, weft;
    std::vector<std::vector<int>> treadling;
    for (int i = 0; i < MAX_ENDS; ++i) {
        const int step = i % 30;
        // The draw climbs and comes back without doubling its turning points: steps 0 to 15 give
        // shafts 1 to 16, steps 16 to 29 give 15 down to 2, and step 30 begins again at 1.
        threading.push_back(step < 16 ? step + 1 : 31 - step);
        // Warp colours 8 to 11 change every six ends and weft colours 12 to 14 every five picks.
        // The two ranges do not overlap, so a warp crossing cannot pass for a weft one.
        warp.push_back(8 + (i / 6) % 4);
        weft.push_back(12 + (i / 5) % 3);
        // As 7 and 16 share no factor, 16 picks in a row use all 16 treadles once: 1, 8, 15, 6 and
        // so on.
        treadling.push_back({(i * 7) % 16 + 1});
    }
    for (int treadle = 1; treadle <= 16; ++treadle) {
        // Four different shafts for each treadle, at offsets 0, 1, 5 and 9 with wrap-around:
        // treadle 1 ties 1, 2, 6 and 10, and treadle 16 ties 16, 1, 5 and 9.
        tie(draft, treadle, {treadle, treadle % 16 + 1, (treadle + 4) % 16 + 1, (treadle + 8) % 16 + 1});
    }
    setThreading(draft, threading);
    setTreadling(draft, treadling);
    setColours(draft.warpColors, warp);
    setColours(draft.weftColors, weft);
    return draft;
}

// Twelve ends on twelve shafts and twelve picks on twelve treadles, so the
// tie-up is the drawdown itself: plain weave but for one weft float over
// ends 2 to 10 on pick 3 (9 threads) and one warp float of end 6 over picks
// 4 to 11 (8 threads). No other float is longer than 3.
constexpr int FLOAT_SIZE = 12;
Draft floats() {
    Draft draft = startupDraft();
    std::vector<int> threading;
    std::vector<std::vector<int>> treadling;
    for (int i = 1; i <= FLOAT_SIZE; ++i) {
        threading.push_back(i);
        treadling.push_back({i});
    }
    setThreading(draft, threading);
    setTreadling(draft, treadling);
    for (int end = 1; end <= FLOAT_SIZE; ++end) {
        for (int pick = 1; pick <= FLOAT_SIZE; ++pick) {
            // Plain weave: neighbours in either direction differ, as end 1 is up on pick 2 and
            // down on pick 1. The three lines after this change single crossings, and none of them
            // undoes another.
            bool up = (end + pick) % 2 == 1;
            if (pick == 3 && end >= 2 && end <= 10) up = false;
            // Plain weave has ends 1 and 11 down on pick 3, which would lengthen the weft float
            // past ends 2 to 10. Raising them closes it at exactly 9 threads.
            if (pick == 3 && (end == 1 || end == 11)) up = true;
            // The warp float needs no closing of its own: end 6 is down on pick 3 through the weft
            // float and on pick 12 through plain weave, as 6 + 12 is even.
            if (end == 6 && pick >= 4 && pick <= 11) up = true;
            // End n is on shaft n and pick n on treadle n, so tying shaft `end` to treadle `pick`
            // raises this one crossing and no other.
            if (up) tie(draft, pick, {end});
        }
    }
    return draft;
}

// ---------------------------------------------------------------------------
// The drawdown as this test works it out: an end is up on a pick when a
// treadle pressed on it is tied to the end's shaft.

bool warpUp(const Draft& draft, int end, int pick) {
    const int shaft = draft.threading[end];
    // An end on no shaft is down on every pick, so the weft covers it. The check also keeps row 0
    // of the tie-up, which holds the count, from being read as ties.
    if (shaft < 1 || shaft > HARNESSES) return false;
    for (int treadle = 1; treadle <= PEDALS; ++treadle) {
        if (draft.treadling[pick][treadle] != 0 && draft.tieUp[shaft][treadle] != 0) return true;
    }
    return false;
}

int warpColour(const Draft& draft, int end) {
    const int n = draft.warpColors[0];
    // A colour list shorter than the warp is repeated: with {8, 11}, end 3 gives (3 - 1) % 2 + 1 =
    // 1, colour 8 again. The test of n comes before the modulo because an empty list would divide
    // by zero.
    return draft.multiColors != 0 && n > 0 ? draft.warpColors[(end - 1) % n + 1] : DEFAULT_WARP_COLOUR;
}

int weftColour(const Draft& draft, int pick) {
    const int n = draft.weftColors[0];
    // The weft list repeats in the same way: with {13, 14, 15}, pick 4 returns to index 1, colour
    // 13.
    return draft.multiColors != 0 && n > 0 ? draft.weftColors[(pick - 1) % n + 1] : DEFAULT_WEFT_COLOUR;
}

using Crossing = std::pair<int, int>;  // end, pick

// The crossings that belong to a float longer than `limit`: runs of one end
// up over consecutive picks, or of one pick over consecutive ends down.
std::set<Crossing> longFloatCrossings(const Draft& draft, int limit) {
    std::set<Crossing> crossings;
    // A limit of 0 turns outlining off; without this return every crossing in a run of even one
    // thread would be collected.
    if (limit == 0) return crossings;
    const int ends = draft.threading[0];
    const int picks = draft.treadling[0][0];
    // One scan serves both directions. `lines` is the number of threads to follow, `length` the
    // number of crossings along each, `onTop` says whether the thread followed is on top there,
    // and `crossing` puts the two indexes back into end, pick order.
    auto runs = [&](int lines, int length, auto onTop, auto crossing) {
        for (int line = 1; line <= lines; ++line) {
            int start = 1;
            // The loop goes one step past the last crossing so that a run reaching the edge of the
            // cloth is closed and measured too.
            for (int i = 1; i <= length + 1; ++i) {
                // The bound is tested first so that `onTop` is not asked about the step past the
                // edge.
                if (i <= length && onTop(line, i)) continue;
                // Here i is the first position after the run, so i - start is its length. The weft
                // float over ends 2 to 10 closes at i = 11 with length 9: longer than 8, but not
                // longer than 9.
                if (i - start > limit) {
                    for (int k = start; k < i; ++k) crossings.insert(crossing(line, k));
                }
                // Position i itself is not on top, so the next run can begin at i + 1 at the
                // earliest. Two breaks side by side give a length of 0.
                start = i + 1;
            }
        }
    };
    runs(ends, picks, [&](int end, int pick) { return warpUp(draft, end, pick); },
         [](int end, int pick) { return Crossing{end, pick}; });
    // The weft is on top where the end is down. A pick with no treadle is therefore one float
    // across the whole width: picks 2 and 5 of gaps() float over all 9 ends.
    runs(picks, ends, [&](int pick, int end) { return !warpUp(draft, end, pick); },
         [](int pick, int end) { return Crossing{end, pick}; });
    return crossings;
}

// ---------------------------------------------------------------------------
// The sheet as a picture, read back.

struct Picture {
    // The pixels come from the file, while metrics, window and frame come from the sheet's own
    // layout functions. The accessors below turn thread numbers into pixel positions with them,
    // and the expected contents come from the draft alone.
    PaletteImage image;
    SheetFacts facts;
    SheetMetrics metrics;
    SheetWindow window;
    SheetFrame frame;

    int cell() const { return metrics.cell; }
    // Ends are numbered from right to left: in an 8-end draft end 8 is at the left edge and end 1
    // seven cells further right.
    int endLeft(int end) const { return frame.drawdownLeft + (window.lastEnd - end) * cell(); }
    // Picks run downwards from the window's first pick.
    int pickTop(int pick) const { return frame.drawdownTop + (pick - window.firstPick) * cell(); }
    // Shaft 1 is the bottom row of the threading and tie-up: with 4 shafts it lies 3 cells below
    // the top and shaft 4 lies at the top.
    int shaftTop(int shaft) const { return frame.threadingTop + (frame.gridShafts - shaft) * cell(); }
    int treadleLeft(int treadle) const { return frame.tieUpLeft + (treadle - 1) * cell(); }
    // The middle pixel gives a cell's fill, and it has to keep the yarn colour even where the cell
    // carries an outline.
    int centre(int x, int y) const { return image.at(x + cell() / 2, y + cell() / 2); }
    // Whether any pixel of the cell at (x, y) has `colour`.
    bool cellHas(int x, int y, int colour) const {
        // The whole cell is searched because an outline need not touch every crossing of a float
        // on the same side.
        for (int dy = 0; dy < cell(); ++dy) {
            for (int dx = 0; dx < cell(); ++dx) {
                if (image.at(x + dx, y + dy) == colour) return true;
            }
        }
        return false;
    }
};

Picture writePicture(const Draft& draft, const SheetOptions& options, const std::string& path) {
    Picture picture;
    std::string reason;
    // EXPECT is used because this function returns a value, which the ASSERT macros do not allow.
    // After a failure the test goes on, and the size check at the start of checkPicture stops it
    // if the image does not match the frame.
    EXPECT_EQ(writeDraftSheet(draft, options, LETTER_SHEET, path, reason), 1) << reason;
    EXPECT_TRUE(readPaletteImage(path, picture.image)) << path;
    picture.facts = sheetFacts(draft, options);
    picture.metrics = pictureMetrics(picture.facts);
    // A picture shows the whole draft in one window, unlike a PDF, which is split over pages.
    picture.window = wholeDraft(picture.facts);
    picture.frame = sheetFrame(picture.facts, picture.metrics, picture.window);
    return picture;
}

SheetOptions named(const char* name, int floatLimit = DEFAULT_FLOAT_LIMIT) {
    SheetOptions options;
    options.name = name;
    options.floatLimit = floatLimit;
    return options;
}

// Every crossing, every mark, both colour bars and every float outline of
// the picture, against this test's own drawdown of `draft`.
void checkPicture(const Draft& draft, const Picture& picture, int floatLimit) {
    const int ends = draft.threading[0];
    const int picks = draft.treadling[0][0];
    // The sizes must agree before a pixel is read, since every position below is worked out from
    // the frame. An ASSERT leaves this function but not the test that called it.
    ASSERT_EQ(picture.image.width, picture.frame.width);
    ASSERT_EQ(picture.image.height, picture.frame.height);
    EXPECT_LT(picture.image.width, 4000);
    EXPECT_LT(picture.image.height, 4000);
    const std::set<Crossing> floating = longFloatCrossings(draft, floatLimit);
    // A layout error could spoil all of the 64516 crossings of large(), so only the first five of
    // each kind are reported in detail. The counters go on, and the totals are checked after the
    // loops.
    int wrongCrossings = 0, wrongOutlines = 0;
    for (int pick = 1; pick <= picks; ++pick) {
        for (int end = 1; end <= ends; ++end) {
            const int x = picture.endLeft(end), y = picture.pickTop(pick);
            const int expected = warpUp(draft, end, pick) ? warpColour(draft, end) : weftColour(draft, pick);
            if (picture.centre(x, y) != expected && ++wrongCrossings <= 5) {
                ADD_FAILURE() << "end " << end << ", pick " << pick << ": " << picture.centre(x, y) << " for "
                              << expected;
            }
            const bool outlined = picture.cellHas(x, y, INK_OUTLINE);
            // This fails both ways: an outline on a crossing outside a long float is as wrong as a
            // missing one.
            if (outlined != (floating.count({end, pick}) > 0) && ++wrongOutlines <= 5) {
                ADD_FAILURE() << "end " << end << ", pick " << pick << (outlined ? " is" : " is not") << " outlined";
            }
        }
    }
    EXPECT_EQ(wrongCrossings, 0);
    EXPECT_EQ(wrongOutlines, 0);
    const int shafts = picture.frame.gridShafts;
    const int treadles = picture.frame.gridTreadles;
    // Black in the middle of a cell is a mark. The comparisons below go over every cell of the
    // grids, so a stray mark fails as well as a missing one.
    auto markAt = [&](int x, int y) { return picture.centre(x, y) == INK_BLACK; };
    for (int end = 1; end <= ends; ++end) {
        EXPECT_EQ(picture.centre(picture.endLeft(end), picture.frame.warpBarTop), warpColour(draft, end)) << end;
        for (int shaft = 1; shaft <= shafts; ++shaft) {
            // An end on no shaft equals none of the rows, so its whole column must be without a
            // mark.
            EXPECT_EQ(markAt(picture.endLeft(end), picture.shaftTop(shaft)), draft.threading[end] == shaft)
                << "threading, end " << end << ", shaft " << shaft;
        }
    }
    for (int shaft = 1; shaft <= shafts; ++shaft) {
        for (int treadle = 1; treadle <= treadles; ++treadle) {
            EXPECT_EQ(markAt(picture.treadleLeft(treadle), picture.shaftTop(shaft)), draft.tieUp[shaft][treadle] != 0)
                << "tie-up, shaft " << shaft << ", treadle " << treadle;
        }
    }
    for (int pick = 1; pick <= picks; ++pick) {
        EXPECT_EQ(picture.centre(picture.frame.weftBarLeft, picture.pickTop(pick)), weftColour(draft, pick)) << pick;
        for (int treadle = 1; treadle <= treadles; ++treadle) {
            // The treadling shares its columns with the tie-up and its rows with the drawdown,
            // hence treadleLeft together with pickTop.
            EXPECT_EQ(markAt(picture.treadleLeft(treadle), picture.pickTop(pick)), draft.treadling[pick][treadle] != 0)
                << "treadling, pick " << pick << ", treadle " << treadle;
        }
    }
}

}  // namespace

TEST(DraftSheetPicture, ShowsEveryCrossingMarkColourAndLongFloatOfTheDraft) {
    ScratchDirectory scratch;
    const struct Case {
        const char* name;
        Draft draft;
    } cases[] = {{"twill", twill()}, {"gaps", gaps()}, {"large", large()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture picture = writePicture(c.draft, named(c.name), scratch.path(std::string(c.name) + ".png"));
        // The default limit is 7, so of these drafts gaps() is sure to have outlines, its two
        // empty picks being floats of 9, while the twill's floats of 2 leave it with none.
        checkPicture(c.draft, picture, DEFAULT_FLOAT_LIMIT);
    }
}

TEST(DraftSheetPicture, OutlinesExactlyTheFloatsLongerThanTheLimit) {
    ScratchDirectory scratch;
    const Draft draft = floats();
    // The draft has the two floats it was made to have, and nothing else
    // longer than 3.
    std::set<Crossing> weft, warp;
    // The expected sets are written out by hand, so the test's own float search is checked before
    // pictures are judged by it.
    for (int end = 2; end <= 10; ++end) weft.insert({end, 3});
    for (int pick = 4; pick <= 11; ++pick) warp.insert({6, pick});
    std::set<Crossing> both = weft;
    both.insert(warp.begin(), warp.end());
    ASSERT_EQ(longFloatCrossings(draft, 7), both);
    // The limit itself is still allowed: the warp float of 8 is not longer than 8 and drops out,
    // while the weft float of 9 stays.
    ASSERT_EQ(longFloatCrossings(draft, 8), weft);
    ASSERT_EQ(longFloatCrossings(draft, 3), both);
    // The four limits outline both floats, the weft float alone, nothing because 9 is not longer
    // than 9, and nothing because outlining is off.
    for (int limit : {7, 8, 9, 0}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        const Picture picture = writePicture(draft, named("floats", limit), scratch.path("floats.png"));
        checkPicture(draft, picture, limit);
    }
}

TEST(DraftSheetFacts, HeaderStatesTheDraftsFigures) {
    SheetOptions options = named("FLOATS");
    // 90 divided by the warp pitch of 4 is 22.5 and by the weft pitch of 7 about 12.86; the header
    // states them as 23 and 13.
    options.pixelsPerInch = 90;
    const SheetFacts facts = sheetFacts(floats(), options);
    const std::vector<std::string> expected = {
        "FLOATS: 12 ends x 12 picks, 12 shafts, 12 treadles, rising shed",
        "Threading repeat: none. Treadling repeat: none.",
        // Warp pitch 1 + 3 and weft pitch 2 + 5 at 90 pixels per inch.
        "Sett: 23 ends per inch, 13 picks per inch (screen calibration 90 pixels per inch)",
        "Longest float: warp 8, weft 9. Floats longer than 7: 1 warp, 1 weft, outlined.",
    };
    EXPECT_EQ(facts.header, expected);
    // At limit 9 the count gives way to "none", and at limit 0 the sentence about long floats is
    // left out altogether. The longest floats are stated whatever the limit.
    EXPECT_EQ(sheetFacts(floats(), named("F", 9)).header[3], "Longest float: warp 8, weft 9. Floats longer than 9: none.");
    EXPECT_EQ(sheetFacts(floats(), named("F", 0)).header[3], "Longest float: warp 8, weft 9.");

    const SheetFacts twilled = sheetFacts(twill(), named(""));
    EXPECT_EQ(twilled.header[0], "untitled: 8 ends x 8 picks, 4 shafts, 4 treadles, rising shed");
    EXPECT_EQ(twilled.header[1], "Threading repeat: 4 ends. Treadling repeat: 4 picks.");
    EXPECT_EQ(twilled.header[3], "Longest float: warp 2, weft 2. Floats longer than 7: none.");
    // Characters outside plain printable text are replaced byte by byte: the tab gives one
    // question mark and the accented letter, two bytes in UTF-8, gives two.
    const SheetFacts empty = sheetFacts(startupDraft(), named("new\tone\xc3\xa9"));
    EXPECT_EQ(empty.header[0], "new?one??: 0 ends x 0 picks, 0 shafts, 0 treadles, rising shed");
    EXPECT_EQ(empty.header[3], "Longest float: warp 0, weft 0. Floats longer than 7: none.");
}

TEST(DraftSheetFacts, RepeatIsTheShortestPeriodSeenTwice) {
    const struct Case {
        std::vector<int> items;
        int repeat;
    } cases[] = {
        {{1, 2, 3, 4, 1, 2, 3, 4}, 4}, {{1, 2, 1, 2, 1}, 2}, {{3, 3, 3}, 1}, {{1, 2, 3, 4, 1, 2}, 0},
        {{1, 2, 3}, 0},                {{1}, 0},             {{}, 0},
    };
    for (const Case& c : cases) {
        // repeatLength compares by position, counted from 1, hence the shift to the vector's
        // indexes.
        const int found = repeatLength(static_cast<int>(c.items.size()),
                                       [&](int a, int b) { return c.items[a - 1] == c.items[b - 1]; });
        EXPECT_EQ(found, c.repeat) << c.items.size() << " items";
    }
}

TEST(DraftSheetPages, SplitShowsEveryEndAndPickOnceOnPagesThatFitThePaper) {
    const Draft draft = large();
    const SheetFacts facts = sheetFacts(draft, named("large"));
    for (const SheetPaper& paper : {LETTER_SHEET, A4_SHEET}) {
        const SheetMetrics metrics = printedMetrics(facts, paper);
        const std::vector<SheetWindow> pages = splitIntoPages(facts, metrics, paper);
        ASSERT_GT(pages.size(), 1u);
        // One place more than there are threads, because ends and picks are counted from 1 and
        // index 0 stays unused.
        std::vector<int> endSeen(MAX_ENDS + 1, 0), pickSeen(MAX_PICKS + 1, 0);
        std::set<std::pair<int, int>> blocks;
        for (size_t i = 0; i < pages.size(); ++i) {
            const SheetWindow& page = pages[i];
            EXPECT_EQ(page.page, static_cast<int>(i) + 1);
            EXPECT_EQ(page.pages, static_cast<int>(pages.size()));
            // insert reports false for a pair already in the set, so two pages starting at the
            // same end and pick are caught here.
            EXPECT_TRUE(blocks.insert({page.firstEnd, page.firstPick}).second) << "page " << page.page;
            const SheetFrame frame = sheetFrame(facts, metrics, page);
            EXPECT_LE(frame.width, paper.width) << "page " << page.page;
            EXPECT_LE(frame.height, paper.height) << "page " << page.page;
            // Pages in one column show the same ends again for other picks. Counting just the
            // pages that start at pick 1 therefore meets each end once; the picks are counted the
            // same way along the pages that start at end 1.
            if (page.firstPick == 1) {
                for (int end = page.firstEnd; end <= page.lastEnd; ++end) ++endSeen[end];
            }
            if (page.firstEnd == 1) {
                for (int pick = page.firstPick; pick <= page.lastPick; ++pick) ++pickSeen[pick];
            }
        }
        for (int i = 1; i <= MAX_ENDS; ++i) EXPECT_EQ(endSeen[i], 1) << "end " << i;
        for (int i = 1; i <= MAX_PICKS; ++i) EXPECT_EQ(pickSeen[i], 1) << "pick " << i;
        // The pages form a grid: every row of pages has every column's ends.
        const size_t columns = static_cast<size_t>(std::count_if(pages.begin(), pages.end(), [](const SheetWindow& p) {
            return p.firstPick == 1;
        }));
        EXPECT_EQ(pages.size() % columns, 0u);
    }
    // A small draft fits on one sheet, with cells larger than the smallest.
    const SheetFacts small = sheetFacts(twill(), named("twill"));
    const SheetMetrics metrics = printedMetrics(small, LETTER_SHEET);
    EXPECT_EQ(splitIntoPages(small, metrics, LETTER_SHEET).size(), 1u);
    EXPECT_GT(metrics.cell, printedMetrics(facts, LETTER_SHEET).cell);
}

TEST(DraftSheetPdf, HasThePagesOfTheSplitAndTheHeaderFiguresAsText) {
    ScratchDirectory scratch;
    const Draft draft = large();
    const SheetOptions options = named("LARGE");
    const std::string path = scratch.path("large.pdf");
    std::string reason;
    ASSERT_EQ(writeDraftSheet(draft, options, A4_SHEET, path, reason), 1) << reason;
    const SheetFacts facts = sheetFacts(draft, options);
    // The split is worked out again from the same facts and the same paper as the file, so its
    // page numbers and ranges can be compared with the document's text one by one.
    const std::vector<SheetWindow> pages = splitIntoPages(facts, printedMetrics(facts, A4_SHEET), A4_SHEET);
    const std::string info = commandOutput("pdfinfo '" + path + "'");
    // The line end is part of the search so that a count is not matched by a longer number that
    // begins with the same digits.
    EXPECT_NE(info.find("Pages:           " + std::to_string(pages.size()) + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    // pdftotext ends every page with a form feed.
    const std::string text = commandOutput("pdftotext '" + path + "' -");
    std::vector<std::string> pageTexts;
    // Each pass takes the text up to the next form feed and starts again just after it. Whatever
    // follows the last feed is not taken as a page.
    for (size_t start = 0, feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1) {
        pageTexts.push_back(text.substr(start, feed - start));
    }
    ASSERT_EQ(pageTexts.size(), pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        const std::string& page = pageTexts[i];
        // The header has to stand on every page, not just on the first.
        for (const std::string& line : facts.header) EXPECT_NE(page.find(line), std::string::npos) << line;
        char range[96];
        std::snprintf(range, sizeof range, "Page %zu of %zu: ends %d-%d, picks %d-%d.", i + 1, pages.size(),
                      pages[i].firstEnd, pages[i].lastEnd, pages[i].firstPick, pages[i].lastPick);
        EXPECT_NE(page.find(range), std::string::npos) << range;
        // Each page numbers its own ends and picks every ten.
        const int end = (pages[i].firstEnd + 9) / 10 * 10;
        if (end <= pages[i].lastEnd) {
            EXPECT_NE(page.find(std::to_string(end)), std::string::npos) << end;
        }
    }
    EXPECT_NE(facts.header[3].find("Floats longer than 7: "), std::string::npos);
    EXPECT_NE(facts.header[0].find("LARGE: 254 ends x 254 picks, 16 shafts, 16 treadles"), std::string::npos);
}

TEST(DraftSheetSvg, EverySheetIsWellFormedXml) {
    ScratchDirectory scratch;
    const struct Case {
        const char* name;  // markup characters in the name must be escaped
        Draft draft;
    } cases[] = {{"twill", twill()}, {"A&B <gaps> \"x\"", gaps()}, {"floats", floats()},
                 {"large", large()}, {"empty", startupDraft()}};
    int i = 0;
    for (const Case& c : cases) {
        // Files are numbered from 1 in the order of the cases, which is why the name with markup
        // characters is found in sheet2.svg further down.
        const std::string path = scratch.path("sheet" + std::to_string(++i) + ".svg");
        std::string reason;
        ASSERT_EQ(writeDraftSheet(c.draft, named(c.name), LETTER_SHEET, path, reason), 1) << reason;
        // Error output is joined to the normal output, and the echo runs only when xmllint
        // succeeds. Comparing the whole text therefore rejects warnings as well as errors.
        const std::string errors = commandOutput("xmllint --noout '" + path + "' 2>&1 && echo well-formed");
        EXPECT_EQ(errors, "well-formed\n") << c.name;
    }
    // local-name() finds the element whatever XML namespace the SVG declares. The result is the
    // parsed text, so escaped characters come back as themselves.
    const std::string named = commandOutput("xmllint --xpath 'string(//*[local-name()=\"text\"][1])' '" +
                                            scratch.path("sheet2.svg") + "'");
    // The name, the colon and the space after it are exactly 16 characters, so the comparison
    // covers the whole name and stops before the draft's figures.
    EXPECT_EQ(named.substr(0, 16), "A&B <gaps> \"x\": ");
}

TEST(DraftSheetFile, RefusesAnUnknownExtensionAndAnUnwritablePath) {
    ScratchDirectory scratch;
    std::string reason;
    EXPECT_EQ(writeDraftSheet(twill(), named("t"), LETTER_SHEET, scratch.path("t.txt"), reason), 0);
    EXPECT_EQ(reason, scratch.path("t.txt") + " must end in .pdf, .svg or .png");
    // The folder "none" has not been created, so each of the three formats meets a path it cannot
    // open and must give the same message.
    for (const char* name : {"none/t.pdf", "none/t.svg", "none/t.png"}) {
        EXPECT_EQ(writeDraftSheet(twill(), named("t"), LETTER_SHEET, scratch.path(name), reason), 0) << name;
        EXPECT_EQ(reason, "cannot write " + scratch.path(name));
    }
    // A refused sheet must leave nothing behind, not even an empty or partly written file.
    EXPECT_EQ(directoryEntries(scratch.path()), std::vector<std::string>{});
    // Extensions count in any case.
    EXPECT_EQ(sheetFormatOf("A.PDF"), SheetFormat::PDF);
    EXPECT_EQ(sheetFormatOf("a.Svg"), SheetFormat::SVG);
    EXPECT_EQ(sheetFormatOf("a.pNg"), SheetFormat::PNG);
    // An extension needs a name in front of it: a bare ".png" is not taken as a picture.
    EXPECT_EQ(sheetFormatOf(".png"), SheetFormat::UNKNOWN);
}
