// WIF files: the lenient reader, its refusals, the strict writer, the round
// trip through a draft file of our own, the loader that tells the two kinds
// apart, and the drawdown of read WIF drafts against one computed here from
// the WIF's own lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "draft/draft.h"
#include "draft/draft_file.h"
#include "draft/draft_loader.h"
#include "draft/ini_text.h"
#include "draft/wif_reader.h"
#include "draft/wif_writer.h"
#include "render/interlacement.h"
#include "shell/convert_command.h"
#include "test_support.h"
#include "wif_samples.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A draft with something in every field, so that a refusal that changed any
// of it shows.
Draft markedDraft() {
    Draft draft{};
    draft.multiColors = 1;
    draft.reserved = 0x77;
    draft.palette = STARTUP_PALETTE;
    draft.tieUp[0][0] = 3;
    draft.tieUp[3][2] = 1;
    draft.treadling[0][0] = 1;
    draft.treadling[1][2] = 1;
    draft.threading[0] = 2;
    draft.threading[1] = 3;
    draft.threading[2] = 1;
    draft.warpColors[0] = 1;
    draft.warpColors[1] = 12;
    draft.weftColors[0] = 1;
    draft.weftColors[1] = 9;
    draft.yarn = {1, 3, 2, 5};
    return draft;
}

struct Read {
    int ok;
    Draft draft;
    std::string reason;
    std::string notice;
};

Read readText(const std::string& text) {
    Read read{0, markedDraft(), {}, {}};
    read.ok = readWif(text, read.draft, read.reason, read.notice);
    return read;
}

// The [WIF] section every text needs, before the sections of a case.
std::string wif(const std::string& sections) { return "[WIF]\nVersion=1.1\n" + sections; }

// The shafts lifted on pick `pick` (1..n) of a read draft, as the drawing
// finds them.
unsigned liftOf(const Draft& draft, int pick) { return liftedHarnesses(draft, treadlingRowOf(draft, pick - 1)); }

bool warpUp(const Draft& draft, int end, int pick) { return isEndRaised(draft, end, liftOf(draft, pick), false) != 0; }

// --- An independent reading of the samples: exact upper-case section names
// and "number=numbers" lines, nothing lenient, nothing shared with the reader.
using Lines = std::map<int, std::vector<int>>;

struct PlainWif {
    std::map<std::string, Lines> lists;
    std::map<std::string, std::map<std::string, std::string>> keys;
};

PlainWif plainRead(const std::string& text) {
    PlainWif result;
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '[') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        size_t equals = line.find('=');
        std::string key = line.substr(0, equals);
        std::string value = line.substr(equals + 1);
        result.keys[section][key] = value;
        if (key.find_first_not_of("0123456789") != std::string::npos) continue;
        std::vector<int> numbers;
        std::istringstream items(value);
        std::string item;
        while (std::getline(items, item, ',')) numbers.push_back(std::stoi(item));
        result.lists[section][std::stoi(key)] = numbers;
    }
    return result;
}

// Whether end `end` lies over pick `pick`, straight from the WIF's lists.
bool plainWarpUp(const PlainWif& plain, int end, int pick) {
    const auto& threading = plain.lists.at("THREADING");
    if (threading.count(end) == 0) return false;
    const int shaft = threading.at(end).front();
    auto contains = [](const std::vector<int>& list, int value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };
    if (plain.lists.count("LIFTPLAN")) {
        const auto& liftplan = plain.lists.at("LIFTPLAN");
        return liftplan.count(pick) != 0 && contains(liftplan.at(pick), shaft);
    }
    const auto& treadling = plain.lists.at("TREADLING");
    const auto& tieUp = plain.lists.at("TIEUP");
    bool tied = false;
    if (treadling.count(pick) != 0) {
        for (int treadle : treadling.at(pick)) {
            tied = tied || (tieUp.count(treadle) != 0 && contains(tieUp.at(treadle), shaft));
        }
    }
    const bool sinking = plain.keys.at("WEAVING").count("Rising Shed") != 0 &&
                         plain.keys.at("WEAVING").at("Rising Shed") == "false";
    return sinking ? !tied : tied;
}

}  // namespace

TEST(WifSamples, EveryPickOfEveryEndAgreesWithTheDrawdownOfTheWifsOwnLists) {
    for (const WifSample& sample : WIF_SAMPLES) {
        SCOPED_TRACE(sample.name);
        Read read = readText(sample.text);
        ASSERT_EQ(read.ok, 1) << read.reason;
        PlainWif plain = plainRead(sample.text);
        const int ends = std::stoi(plain.keys.at("WARP").at("Threads"));
        const int picks = std::stoi(plain.keys.at("WEFT").at("Threads"));
        ASSERT_EQ(read.draft.threading[0], ends);
        ASSERT_EQ(read.draft.treadling[0][0], picks);
        int up = 0;
        for (int pick = 1; pick <= picks; ++pick) {
            for (int end = 1; end <= ends; ++end) {
                EXPECT_EQ(warpUp(read.draft, end, pick), plainWarpUp(plain, end, pick))
                    << "end " << end << " pick " << pick;
                up += warpUp(read.draft, end, pick);
            }
        }
        // A drawdown of one face only would agree with a reader that lost the
        // tie-up or the treadling.
        EXPECT_GT(up, 0);
        EXPECT_LT(up, ends * picks);
    }
}

TEST(WifSamples, ColoursOfTheSamplesComeThrough) {
    Read twill = readText(WIF_TWILL);
    ASSERT_EQ(twill.ok, 1);
    EXPECT_EQ(twill.draft.palette[0], (PaletteEntry{63, 63, 63}));
    EXPECT_EQ(twill.draft.palette[1], (PaletteEntry{0, 0, 32}));
    // One warp colour (entry 1) and one weft colour (entry 2, not the weft's
    // default 8): the weft needs the sequences.
    EXPECT_EQ(twill.draft.multiColors, 1);
    EXPECT_EQ(warpColorOf(twill.draft, 5), 8);
    EXPECT_EQ(weftColorOf(twill.draft, 5), 9);

    // Ten table entries, three in use: kept in order of first use, warp first.
    Read overshot = readText(WIF_OVERSHOT);
    ASSERT_EQ(overshot.ok, 1);
    EXPECT_EQ(overshot.notice, "");
    EXPECT_EQ(overshot.draft.palette[0], (PaletteEntry{63, 63, 63}));
    EXPECT_EQ(overshot.draft.palette[1], (PaletteEntry{63, 32, 0}));  // table 9, pick 1
    EXPECT_EQ(overshot.draft.palette[2], (PaletteEntry{6, 3, 0}));    // table 10, pick 2
    EXPECT_EQ(overshot.draft.weftColors[0], 2);
    EXPECT_EQ(weftColorOf(overshot.draft, 0), 9);
    EXPECT_EQ(weftColorOf(overshot.draft, 1), 10);
    EXPECT_EQ(overshot.draft.warpColors[0], 1);
    EXPECT_EQ(overshot.draft.multiColors, 1);

    // No colours at all: the draft draws without sequences.
    Read liftplan = readText(WIF_LIFTPLAN);
    ASSERT_EQ(liftplan.ok, 1);
    EXPECT_EQ(liftplan.draft.multiColors, 0);
    EXPECT_EQ(liftplan.draft.palette, STARTUP_PALETTE);
}

TEST(WifReader, NamesAreFoundWithoutCaseInAnyOrderPastCommentsAndSpaces) {
    Read read = readText(
        "; written by hand\n"
        "[threading]\n"
        "  1 = 2 \n"
        "2=1 ; the second end\n"
        "[Treadling]\n"
        "1 =1\n"
        "[wif]\n"
        "version=1.1\n"
        "[TieUp]\n"
        "1= 2\n"
        "[weaving]\n"
        "SHAFTS = 2\n"
        "[warp]\n"
        "THREADS=2\n"
        "[WEFT]\n"
        "threads =1\n");
    ASSERT_EQ(read.ok, 1) << read.reason;
    EXPECT_EQ(read.draft.threading[0], 2);
    EXPECT_EQ(read.draft.threading[1], 2);
    EXPECT_EQ(read.draft.threading[2], 1);
    EXPECT_EQ(read.draft.tieUp[2][1], 1);
    EXPECT_EQ(read.draft.tieUp[0][0], 2);
    EXPECT_EQ(read.draft.treadling[1][1], 1);
}

TEST(WifReader, DuplicateKeysKeepTheLastAndLinesWithoutEqualsAreIgnored) {
    Read read = readText(wif("[WARP]\nThreads=3\n[THREADING]\n1=1\nnonsense\n1=4\n3\n2=2\n[WEFT]\nThreads=0\n"));
    ASSERT_EQ(read.ok, 1) << read.reason;
    EXPECT_EQ(read.draft.threading[1], 4);
    EXPECT_EQ(read.draft.threading[2], 2);
    EXPECT_EQ(read.draft.threading[3], 0);
}

TEST(WifReader, ListsAreKeptAsTheyAreAndCountedFromThreadsOrElseTheHighestLine) {
    // Two repeats of a straight draw stay eight ends.
    Read given = readText(wif("[WARP]\nThreads=8\n[THREADING]\n1=1\n2=2\n3=3\n4=4\n5=1\n6=2\n7=3\n8=4\n9=1\n"));
    ASSERT_EQ(given.ok, 1) << given.reason;
    EXPECT_EQ(given.draft.threading[0], 8);
    EXPECT_EQ(given.draft.threading[8], 4);
    EXPECT_EQ(given.draft.threading[9], 0);  // past Threads: ignored

    Read counted = readText(wif("[THREADING]\n2=2\n5=1\n[TREADLING]\n3=1\n"));
    ASSERT_EQ(counted.ok, 1) << counted.reason;
    EXPECT_EQ(counted.draft.threading[0], 5);
    EXPECT_EQ(counted.draft.threading[1], 0);
    EXPECT_EQ(counted.draft.treadling[0][0], 3);
}

TEST(WifReader, BooleansOfEveryKindSetTheShed) {
    const std::string body = "[WEAVING]\nShafts=2\nTreadles=1\n[THREADING]\n1=1\n2=2\n[TIEUP]\n1=1\n[TREADLING]\n1=1\n";
    struct Case {
        const char* line;
        bool rising;
    } cases[] = {{"Rising Shed=true\n", true}, {"Rising Shed=ON\n", true}, {"rising shed = Yes\n", true},
                 {"Rising Shed=1\n", true},    {"", true},                 {"Rising Shed=false\n", false},
                 {"Rising Shed=off\n", false}, {"Rising Shed=NO\n", false}, {"Rising Shed=0\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Read read = readText(wif(body + "[weaving]\n" + c.line));
        ASSERT_EQ(read.ok, 1) << read.reason;
        // Rising: treadle 1 lifts shaft 1; sinking: it lowers shaft 1 and
        // shaft 2 of the two in use rises.
        EXPECT_EQ(read.draft.tieUp[1][1] != 0, c.rising);
        EXPECT_EQ(read.draft.tieUp[2][1] != 0, !c.rising);
    }
}

TEST(WifReader, ASinkingShedInvertsTheTieUpOverTheShaftsAndTreadlesInUse) {
    // Two treadles declared and a third tied beyond them; four shafts in use
    // by the threading though three are declared.
    Read read = readText(wif(
        "[WEAVING]\nShafts=3\nTreadles=2\nRising Shed=false\n[WARP]\nThreads=4\n[THREADING]\n1=1\n2=2\n3=3\n4=4\n"
        "[TIEUP]\n1=1,2\n3=4\n[TREADLING]\n1=1\n2=2\n3=3\n"));
    ASSERT_EQ(read.ok, 1) << read.reason;
    const int expected[5][4] = {{0, 0, 0, 0}, {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 1, 1, 1}, {0, 1, 1, 0}};
    for (int harness = 1; harness <= 4; ++harness) {
        for (int pedal = 1; pedal <= 3; ++pedal) {
            EXPECT_EQ(read.draft.tieUp[harness][pedal] != 0, expected[harness][pedal] != 0) << harness << "/" << pedal;
        }
        EXPECT_EQ(read.draft.tieUp[harness][4], 0);
    }
    EXPECT_EQ(read.draft.tieUp[0][0], 4);
}

TEST(WifReader, TreadlesPressedTogetherInASinkingShedLowerEveryShaftTiedToThem) {
    Read read = readText(wif("[WEAVING]\nShafts=4\nRising Shed=false\n[THREADING]\n1=1\n2=2\n3=3\n4=4\n"
                             "[TIEUP]\n1=1\n2=2\n[TREADLING]\n1=1,2\n2=1\n"));
    ASSERT_EQ(read.ok, 1) << read.reason;
    EXPECT_EQ(liftOf(read.draft, 1), 0b1100u);
    EXPECT_EQ(liftOf(read.draft, 2), 0b1110u);
}

TEST(WifReader, TieUpLinesForTreadlesBeyondTheDeclaredOnesAreKept) {
    Read read = readText(wif("[WEAVING]\nShafts=2\nTreadles=2\n[TIEUP]\n1=1\n5=2\n[TREADLING]\n1=5\n"));
    ASSERT_EQ(read.ok, 1) << read.reason;
    EXPECT_EQ(read.draft.tieUp[2][5], 1);
    EXPECT_EQ(read.draft.treadling[1][5], 1);
}

TEST(WifReader, ALiftplanBecomesOnePedalForEachDistinctSetOfShafts) {
    Read read = readText(wif("[WEAVING]\nShafts=4\n[LIFTPLAN]\n1=1,3\n2=2,4\n3=3,1\n4=\n5=4\n6=2,4\n"));
    ASSERT_EQ(read.ok, 1) << read.reason;
    EXPECT_EQ(read.draft.treadling[0][0], 6);
    const int pedalOfPick[] = {0, 1, 2, 1, 0, 3, 2};
    for (int pick = 1; pick <= 6; ++pick) {
        for (int pedal = 1; pedal <= PEDALS; ++pedal) {
            EXPECT_EQ(read.draft.treadling[pick][pedal], pedal == pedalOfPick[pick] ? 1 : 0) << pick << "/" << pedal;
        }
    }
    EXPECT_EQ(liftOf(read.draft, 1), 0b0101u);
    EXPECT_EQ(liftOf(read.draft, 2), 0b1010u);
    EXPECT_EQ(liftOf(read.draft, 5), 0b1000u);
    EXPECT_EQ(read.draft.tieUp[0][0], 4);

    // In a sinking shed the liftplan names the shafts that sink.
    Read sinking = readText(wif("[WEAVING]\nShafts=4\nRising Shed=false\n[LIFTPLAN]\n1=1,3\n2=4\n"));
    ASSERT_EQ(sinking.ok, 1) << sinking.reason;
    EXPECT_EQ(liftOf(sinking.draft, 1), 0b1010u);
    EXPECT_EQ(liftOf(sinking.draft, 2), 0b0111u);

    // Beside a treadling the liftplan is not read, not even its mistakes.
    Read both = readText(wif("[THREADING]\n1=1\n2=2\n[TIEUP]\n1=2\n[TREADLING]\n1=1\n[LIFTPLAN]\n1=1\n2=x\n"));
    ASSERT_EQ(both.ok, 1) << both.reason;
    EXPECT_EQ(both.draft.treadling[0][0], 1);
    EXPECT_EQ(liftOf(both.draft, 1), 0b10u);
}

TEST(WifReader, PaletteLevelsAreScaledFromAnyRange) {
    struct Case {
        const char* palette;
        const char* colour;
        PaletteEntry level;
    } cases[] = {
        {"Range=0,255\n", "255,0,128", {63, 0, 32}},
        {"Range=0,65535\n", "65535,32768,0", {63, 32, 0}},
        {"Range=0,999\n", "999,500,0", {63, 32, 0}},
        {"Range=1,256\n", "256,1,129", {63, 0, 32}},
        {"", "255,0,255", {63, 0, 63}},                   // no range: 0..255
        {"Form=RGB\nRange=0,63\n", "63,1,62", {63, 1, 62}},  // obsolete form
        {"Range=0,100\n", "200,-5,50", {63, 0, 32}},      // outside: to the bound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.palette);
        Read read = readText(wif(std::string("[COLOR PALETTE]\n") + c.palette + "[COLOR TABLE]\n1=" + c.colour +
                                 "\n[WARP]\nThreads=1\nColor=1\n"));
        ASSERT_EQ(read.ok, 1) << read.reason;
        EXPECT_EQ(read.draft.palette[0], c.level);
    }
}

TEST(WifReader, ASmallColourTableFillsThePaletteInOrderAndSparseColoursTakeTheDefault) {
    Read read = readText(wif("[COLOR TABLE]\n1=0,0,0\n2=255,0,0\n3=0,255,0\n8=0,0,255\n"
                             "[WARP]\nThreads=4\nColor=3\n[WARP COLORS]\n2=2\n4=8\n"
                             "[WEFT]\nThreads=2\nColor=8\n"));
    ASSERT_EQ(read.ok, 1) << read.reason;
    EXPECT_EQ(read.draft.palette[0], (PaletteEntry{0, 0, 0}));
    EXPECT_EQ(read.draft.palette[1], (PaletteEntry{63, 0, 0}));
    EXPECT_EQ(read.draft.palette[2], (PaletteEntry{0, 63, 0}));
    EXPECT_EQ(read.draft.palette[7], (PaletteEntry{0, 0, 63}));
    // Entries the table does not give keep the draft's own.
    EXPECT_EQ(read.draft.palette[4], STARTUP_PALETTE[4]);
    EXPECT_EQ(read.draft.multiColors, 1);
    ASSERT_EQ(read.draft.warpColors[0], 4);
    EXPECT_EQ(read.draft.warpColors[1], 10);
    EXPECT_EQ(read.draft.warpColors[2], 9);
    EXPECT_EQ(read.draft.warpColors[3], 10);
    EXPECT_EQ(read.draft.warpColors[4], 15);
    EXPECT_EQ(read.draft.weftColors[0], 1);
    EXPECT_EQ(read.draft.weftColors[1], 15);
}

TEST(WifReader, ColourSequencesAreCutToTheirShortestRepeatThatDividesTheThreads) {
    // Four ends alternating, six picks of a three-colour repeat, five ends
    // that do not repeat within their number.
    Read read = readText(wif("[COLOR TABLE]\n1=0,0,0\n2=255,255,255\n3=255,0,0\n"
                             "[WARP]\nThreads=4\n[WARP COLORS]\n1=1\n2=2\n3=1\n4=2\n"
                             "[WEFT]\nThreads=6\n[WEFT COLORS]\n1=1\n2=2\n3=3\n4=1\n5=2\n6=3\n"));
    ASSERT_EQ(read.ok, 1) << read.reason;
    EXPECT_EQ(read.draft.warpColors[0], 2);
    EXPECT_EQ(read.draft.weftColors[0], 3);
    Read odd = readText(wif("[COLOR TABLE]\n1=0,0,0\n2=255,255,255\n"
                            "[WARP]\nThreads=5\n[WARP COLORS]\n1=1\n2=2\n3=1\n4=2\n5=1\n"));
    ASSERT_EQ(odd.ok, 1) << odd.reason;
    EXPECT_EQ(odd.draft.warpColors[0], 5);
}

TEST(WifReader, TheDraftsOwnColoursNeedNoSequences) {
    // Warp in table entry 1 and weft in entry 8 are colour indices 8 and 15,
    // what the draft draws without sequences.
    Read plain = readText(wif("[COLOR TABLE]\n1=10,10,10\n8=200,200,200\n[WARP]\nThreads=3\nColor=1\n"
                              "[WEFT]\nThreads=2\nColor=8\n"));
    ASSERT_EQ(plain.ok, 1) << plain.reason;
    EXPECT_EQ(plain.draft.multiColors, 0);
    EXPECT_EQ(plain.draft.warpColors[0], 0);
    EXPECT_EQ(plain.draft.weftColors[0], 0);
    // A single weft colour elsewhere in the palette needs them.
    Read single = readText(wif("[COLOR TABLE]\n1=10,10,10\n2=200,200,200\n[WARP]\nThreads=3\nColor=1\n"
                               "[WEFT]\nThreads=2\nColor=2\n"));
    ASSERT_EQ(single.ok, 1) << single.reason;
    EXPECT_EQ(single.draft.multiColors, 1);
    EXPECT_EQ(weftColorOf(single.draft, 1), 9);
}

TEST(WifReader, MoreThanEightColoursInUseKeepTheEightMostUsedAndMergeTheRestIntoTheNearest) {
    // Ten colours: grey levels 0, 20, ... 180 of 255 at 2 ends each, except
    // colour 4 (60) and colour 7 (120), used by one end only.
    std::string table = "[COLOR TABLE]\n";
    for (int colour = 1; colour <= 10; ++colour) {
        const std::string level = std::to_string((colour - 1) * 20);
        table += std::to_string(colour) + "=" + level + "," + level + "," + level + "\n";
    }
    std::string warp = "[WARP COLORS]\n";
    int end = 0;
    for (int colour = 1; colour <= 10; ++colour) {
        const int uses = colour == 4 || colour == 7 ? 1 : 2;
        for (int use = 0; use < uses; ++use) warp += std::to_string(++end) + "=" + std::to_string(colour) + "\n";
    }
    Read read = readText(wif(table + "[WARP]\nThreads=" + std::to_string(end) + "\n" + warp));
    ASSERT_EQ(read.ok, 1) << read.reason;
    EXPECT_EQ(read.notice, "10 colours are used; the 2 least used were each replaced by the nearest of the 8 kept");
    const int keptColours[8] = {1, 2, 3, 5, 6, 8, 9, 10};
    for (int slot = 0; slot < 8; ++slot) {
        const uint8_t level = static_cast<uint8_t>(std::lround((keptColours[slot] - 1) * 20 * 63 / 255.0));
        EXPECT_EQ(read.draft.palette[slot], (PaletteEntry{level, level, level})) << slot;
    }
    // Colour 4 (60) is nearest to colour 3 (40) or 5 (80): equally near, the
    // first kept wins; colour 7 (120) lies between 6 (100) and 8 (140) alike.
    EXPECT_EQ(read.draft.warpColors[7], 8 + 2);
    EXPECT_EQ(read.draft.warpColors[12], 8 + 4);
    EXPECT_EQ(read.draft.warpColors[1], 8);
    EXPECT_EQ(read.draft.warpColors[18], 15);
}

TEST(WifReader, WhatTheDraftCannotHoldIsRefusedWithItsReasonAndNothingChanged) {
    // Sixteen single shafts and then a pair: seventeen different lifts.
    std::string seventeenLifts = "[LIFTPLAN]\n";
    for (int pick = 1; pick <= 16; ++pick) seventeenLifts += std::to_string(pick) + "=" + std::to_string(pick) + "\n";
    seventeenLifts += "17=1,2\n";
    struct Case {
        std::string text;
        const char* reason;
    } cases[] = {
        {"[WEAVING]\nShafts=4\n", "the file has no [WIF] section"},
        {wif("[WEAVING]\nShafts=24\n"), "the draft has 24 shafts; at most 16 can be held"},
        {wif("[WEAVING]\nTreadles=17\n"), "the draft has 17 treadles; at most 16 can be held"},
        {wif("[THREADING]\n1=17\n"), "shaft 17 is used; at most 16 shafts can be held"},
        {wif("[TIEUP]\n2=3,18\n"), "shaft 18 is used; at most 16 shafts can be held"},
        {wif("[TIEUP]\n17=1\n"), "treadle 17 is used; at most 16 treadles can be held"},
        {wif("[TREADLING]\n1=2,20\n"), "treadle 20 is used; at most 16 treadles can be held"},
        {wif("[WARP]\nThreads=255\n"), "the draft has 255 ends; at most 254 can be held"},
        {wif("[THREADING]\n300=1\n"), "the draft has 300 ends; at most 254 can be held"},
        {wif("[WEFT]\nThreads=1000\n"), "the draft has 1000 picks; at most 254 can be held"},
        {wif("[THREADING]\n1=1\n2=2,3\n"), "end 2 is on more than one shaft"},
        {wif(seventeenLifts), "more than 16 different sets of shafts are lifted; at most 16 treadles can be held"},
        {wif("[THREADING]\n1=one\n"), "[threading] 1=one is not a list of numbers"},
        {wif("[WARP]\nThreads=many\n"), "Threads=many in [warp] is not a number"},
        {wif("[WEAVING]\nRising Shed=maybe\n"), "Rising Shed=maybe is neither true nor false"},
        {wif("[COLOR TABLE]\n1=0,0,0\n[WARP]\nThreads=2\nColor=1\n[WARP COLORS]\n2=3\n"),
         "end 2 has colour 3, which the colour table lacks"},
        {wif("[COLOR TABLE]\n1=0,0\n"), "colour 1=0,0 is not three numbers"},
        {wif("[COLOR PALETTE]\nRange=255,0\n"), "colour Range=255,0 holds no colours"},
        {wif("[COLOR PALETTE]\nRange=255\n"), "colour Range=255 is not two numbers"},
        {wif("[COLOR PALETTE]\nForm=HSV\n"), "colour Form=HSV is not RGB"},
        {std::string("[WIF]\n\0", 7), "the file is not text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Read read = readText(c.text);
        EXPECT_EQ(read.ok, 0);
        EXPECT_EQ(read.reason, c.reason);
        EXPECT_EQ(read.draft, markedDraft());
    }
}

TEST(WifReader, ANumberTooLongToHoldIsReportedAsTheFileHasIt) {
    const std::string huge = "99999999999999999999999";
    struct Case {
        std::string text;
        std::string reason;
    } cases[] = {
        {wif("[WEAVING]\nShafts=" + huge + "\n"), "the draft has " + huge + " shafts; at most 16 can be held"},
        {wif("[WEAVING]\nTreadles= " + huge + " \n"), "the draft has " + huge + " treadles; at most 16 can be held"},
        {wif("[WARP]\nThreads=" + huge + "\n"), "the draft has " + huge + " ends; at most 254 can be held"},
        {wif("[THREADING]\n" + huge + "=1\n"), "the draft has " + huge + " ends; at most 254 can be held"},
        {wif("[THREADING]\n1=2, " + huge + "0, " + huge + "\n"),
         "shaft " + huge + "0 is used; at most 16 shafts can be held"},
        {wif("[TIEUP]\n" + huge + "=1\n"), "treadle " + huge + " is used; at most 16 treadles can be held"},
        {wif("[TREADLING]\n1=" + huge + "\n"), "treadle " + huge + " is used; at most 16 treadles can be held"},
        {wif("[LIFTPLAN]\n1=" + huge + "\n"), "shaft " + huge + " is used; at most 16 shafts can be held"},
        {wif("[COLOR TABLE]\n1=0,0,0\n[WARP]\nThreads=2\nColor=1\n[WARP COLORS]\n2=" + huge + "\n"),
         "end 2 has colour " + huge + ", which the colour table lacks"},
        {wif("[COLOR TABLE]\n1=0,0,0\n[WEFT]\nThreads=1\nColor=" + huge + "\n"),
         "pick 1 has colour " + huge + ", which the colour table lacks"},
        // The ceiling itself is a number like any other.
        {wif("[WARP]\nThreads=1000000000\n"), "the draft has 1000000000 ends; at most 254 can be held"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Read read = readText(c.text);
        EXPECT_EQ(read.ok, 0);
        EXPECT_EQ(read.reason, c.reason);
    }
}

TEST(WifReader, LooksLikeWifWantsATextWithAWifSection) {
    EXPECT_TRUE(looksLikeWif("; x\n[ wif ]\n"));
    EXPECT_FALSE(looksLikeWif("[WEAVING]\nShafts=4\n"));
    EXPECT_FALSE(looksLikeWif(std::string("[WIF]\nVersion=1.1\n\0", 19)));
    EXPECT_FALSE(looksLikeWif("WIF=true\n"));
}

// --- The writer.

namespace {

std::vector<std::string> sectionsOf(const std::string& text) {
    std::vector<std::string> sections;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() > 2 && line[0] == '[') sections.push_back(line.substr(1, line.find(']') - 1));
    }
    return sections;
}

}  // namespace

TEST(WifWriter, WritesEveryLineStrictlyWithCrLfAndContentsListingExactlyItsSections) {
    const std::string text = encodeWif(editedDraft(), "1.2.3");
    EXPECT_EQ(text.rfind("[WIF]\r\nVersion=1.1\r\nDate=April 20, 1997\r\nDevelopers=wif@mhsoft.com\r\n"
                         "Source Program=Tavelin\r\nSource Version=1.2.3\r\n",
                         0),
              0u);
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n') {
            ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << at;
        }
        if (text[at] == '\r') {
            ASSERT_TRUE(at + 1 < text.size() && text[at + 1] == '\n') << at;
        }
    }
    EXPECT_EQ(text.find(" ="), std::string::npos);
    EXPECT_EQ(text.find("= "), std::string::npos);

    const IniText ini = parseIniText(text);
    std::vector<std::string> written = sectionsOf(text);
    std::set<std::string> listed;
    for (const auto& [key, value] : *findSection(ini, "CONTENTS")) {
        listed.insert(key);
        EXPECT_EQ(value, "true");
    }
    std::set<std::string> writtenBesides;
    for (const std::string& name : written) {
        if (name != "WIF" && name != "CONTENTS") writtenBesides.insert(normalisedName(name));
    }
    EXPECT_EQ(listed, writtenBesides);
    EXPECT_EQ(writtenBesides, (std::set<std::string>{"color palette", "color table", "weaving", "warp", "weft",
                                                     "threading", "tieup", "treadling", "warp colors",
                                                     "weft colors"}));
    EXPECT_EQ(*findValue(findSection(ini, "WEAVING"), "Shafts"), "16");
    EXPECT_EQ(*findValue(findSection(ini, "WEAVING"), "Treadles"), "16");
    EXPECT_EQ(*findValue(findSection(ini, "WEAVING"), "Rising Shed"), "true");
    EXPECT_EQ(*findValue(findSection(ini, "COLOR PALETTE"), "Entries"), "8");
    EXPECT_EQ(*findValue(findSection(ini, "COLOR PALETTE"), "Range"), "0,255");
    EXPECT_EQ(*findValue(findSection(ini, "COLOR TABLE"), "4"), "0,4,251");
    EXPECT_EQ(*findValue(findSection(ini, "TREADLING"), "4"), "4,16");
    EXPECT_EQ(*findValue(findSection(ini, "TIEUP"), "16"), "1,16");
    EXPECT_EQ(findValue(findSection(ini, "THREADING"), "10"), nullptr);  // an end on no shaft
    EXPECT_EQ(*findValue(findSection(ini, "WARP COLORS"), "12"), "8");   // entry 3 of the repeat

    Draft plain = editedDraft();
    plain.multiColors = 0;
    const std::string plainText = encodeWif(plain, "1.2.3");
    EXPECT_EQ(plainText.find("COLORS"), std::string::npos);
    EXPECT_EQ(*findValue(findSection(parseIniText(plainText), "WARP"), "Color"), "1");
    EXPECT_EQ(*findValue(findSection(parseIniText(plainText), "WEFT"), "Color"), "8");
}

TEST(WifWriter, ADraftReadBackFromItsWifKeepsWeaveColoursAndPalette) {
    for (int multiColors : {1, 0}) {
        SCOPED_TRACE(multiColors);
        Draft original = editedDraft();
        original.multiColors = static_cast<uint8_t>(multiColors);
        if (multiColors == 0) {
            original.warpColors = {};
            original.weftColors = {};
        }
        Read read = readText(encodeWif(original, "1"));
        ASSERT_EQ(read.ok, 1) << read.reason;
        EXPECT_EQ(read.notice, "");
        Draft expected = original;
        expected.yarn = markedDraft().yarn;
        expected.reserved = 0;
        EXPECT_EQ(read.draft, expected);
    }
}

// --- The loader of either kind.

TEST(DraftLoader, TellsTheKindsApartByContentAndGivesAReasonWhenItCannotRead) {
    ScratchDirectory scratch;
    // A WIF under a draft file's name and a draft file under a WIF's name.
    writeFileBytes(scratch.path("twill.tvd"), Bytes(WIF_TWILL, WIF_TWILL + std::strlen(WIF_TWILL)));
    Draft ours = editedDraft();
    ASSERT_EQ(saveDraftFile(scratch.path("ours.wif").c_str(), ours), DraftSave::SAVED);
    writeFileBytes(scratch.path("junk.txt"), Bytes{'h', 'e', 'l', 'l', 'o'});
    writeFileBytes(scratch.path("broken.tvd"), Bytes{'T', 'V', '0'});
    std::string big = "[WIF]\n";
    big.resize(MAX_WIF_FILE_LENGTH + 1, ' ');
    writeFileBytes(scratch.path("big.wif"), Bytes(big.begin(), big.end()));

    Draft draft = markedDraft();
    DraftFileRead wifRead = readDraftFileOfEitherKind(scratch.path("twill.tvd").c_str(), draft);
    EXPECT_EQ(wifRead.result, DraftLoad::READ);
    EXPECT_EQ(wifRead.kind, DraftKind::WIF);
    EXPECT_EQ(draft, readText(WIF_TWILL).draft);

    DraftFileRead ourRead = readDraftFileOfEitherKind(scratch.path("ours.wif").c_str(), draft);
    EXPECT_EQ(ourRead.result, DraftLoad::READ);
    EXPECT_EQ(ourRead.kind, DraftKind::TAVELIN);
    EXPECT_EQ(draft, ours);

    struct Case {
        const char* name;
        DraftLoad result;
        DraftKind kind;
        std::string reason;
    } cases[] = {
        {"missing.wif", DraftLoad::CANNOT_OPEN, DraftKind::TAVELIN, "cannot open " + scratch.path("missing.wif")},
        {"junk.txt", DraftLoad::DAMAGED, DraftKind::TAVELIN,
         scratch.path("junk.txt") + " is neither a Tavelin draft nor a WIF file"},
        {"broken.tvd", DraftLoad::DAMAGED, DraftKind::TAVELIN,
         scratch.path("broken.tvd") + " is a damaged Tavelin draft"},
        {"big.wif", DraftLoad::DAMAGED, DraftKind::WIF,
         scratch.path("big.wif") + " is longer than a WIF draft can be (1 MiB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Draft before = markedDraft();
        Draft target = before;
        DraftFileRead read = readDraftFileOfEitherKind(scratch.path(c.name).c_str(), target);
        EXPECT_EQ(read.result, c.result);
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_EQ(read.reason, c.reason);
        EXPECT_EQ(target, before);
    }

    std::string wide = wif("[WEAVING]\nShafts=20\n");
    writeFileBytes(scratch.path("wide.wif"), Bytes(wide.begin(), wide.end()));
    Draft target = markedDraft();
    DraftFileRead refused = readDraftFileOfEitherKind(scratch.path("wide.wif").c_str(), target);
    EXPECT_EQ(refused.result, DraftLoad::DAMAGED);
    EXPECT_EQ(refused.kind, DraftKind::WIF);
    EXPECT_EQ(refused.reason, scratch.path("wide.wif") + ": the draft has 20 shafts; at most 16 can be held");
    EXPECT_EQ(target, markedDraft());
}

// The web page converts an imported WIF file while the program runs: the
// conversion starts from the start-up draft and leaves the program's own
// draft, name and settings exactly as they were.
TEST(ConvertCommand, ConvertsFromTheStartUpDraftAndLeavesTheProgramAlone) {
    ScratchDirectory scratch;
    writeFileBytes(scratch.path("twill.wif"), Bytes(WIF_TWILL, WIF_TWILL + std::strlen(WIF_TWILL)));
    resetProgramState();
    state.draft = editedDraft();
    std::strcpy(state.fileName, "EDITED.TVD");
    state.pixelsPerInch = 50;
    state.hpCompatible = 1;
    const ProgramState before = state;

    std::string reason, notice;
    ASSERT_EQ(convertDraftFile(scratch.path("twill.wif").c_str(), scratch.path("twill.tvd").c_str(), "test", reason,
                               notice),
              1)
        << reason;
    EXPECT_EQ(state.draft, before.draft);
    EXPECT_STREQ(state.fileName, before.fileName);
    EXPECT_EQ(state.pixelsPerInch, before.pixelsPerInch);
    EXPECT_EQ(state.hpCompatible, before.hpCompatible);

    Draft expected = startupDraft();
    std::string wifReason, wifNotice;
    ASSERT_EQ(readWif(WIF_TWILL, expected, wifReason, wifNotice), 1) << wifReason;
    Draft converted = markedDraft();
    ASSERT_EQ(loadDraftFile(scratch.path("twill.tvd").c_str(), converted), DraftLoad::READ);
    EXPECT_EQ(converted, expected);
    resetProgramState();
}

// Writes the samples as the seed texts of the WIF reader's fuzz target into
// the directory named by TAVELIN_WIF_SEED_CORPUS (tools/run-fuzz.sh sets it),
// or into the test's own output directory, and checks that each file reads.
TEST(WifSamples, SeedTextsRead) {
    const char* corpus = std::getenv("TAVELIN_WIF_SEED_CORPUS");
    const std::string seeds = corpus != nullptr && corpus[0] != '\0' ? corpus : testOutputDirectory("wif-seeds");
    std::filesystem::create_directories(seeds);
    for (const WifSample& sample : WIF_SAMPLES) {
        const std::string name = seeds + "/" + sample.name + ".wif";
        writeFileBytes(name, Bytes(sample.text, sample.text + std::strlen(sample.text)));
        Draft draft = markedDraft();
        DraftFileRead read = readDraftFileOfEitherKind(name.c_str(), draft);
        EXPECT_EQ(read.result, DraftLoad::READ) << read.reason;
        EXPECT_EQ(draft, readText(sample.text).draft) << name;
    }
    const std::string ours = seeds + "/written.wif";
    const std::string text = encodeWif(editedDraft(), "seed");
    writeFileBytes(ours, Bytes(text.begin(), text.end()));
}
