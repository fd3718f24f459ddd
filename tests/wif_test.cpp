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
#include "draft/draft_fit.h"
#include "draft/draft_loader.h"
#include "draft/ini_text.h"
#include "draft/wif_reader.h"
#include "draft/wif_writer.h"
#include "print/printer_settings.h"
#include "program_records.h"
#include "render/calibration.h"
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
    std::vector<std::string> notices;
};

Read readText(const std::string& text, const WifReadOptions& options = {}) {
    Read read{0, markedDraft(), {}, {}};
    read.ok = readWif(text, read.draft, read.reason, read.notices, options);
    return read;
}

Read fitText(const std::string& text) { return readText(text, {DraftFit::KEEP_WHAT_FITS, DEFAULT_PIXELS_PER_INCH}); }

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
    EXPECT_TRUE(overshot.notices.empty());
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

TEST(WifReader, ColourSequencesAreTheShortestThatRepeatToGiveTheThreadColours) {
    // Four ends alternating, six picks of a three-colour repeat; five ends
    // alternating, whose repeat need not divide their number; and a list
    // that does not repeat, kept as it is.
    Read read = readText(wif("[COLOR TABLE]\n1=0,0,0\n2=255,255,255\n3=255,0,0\n"
                             "[WARP]\nThreads=4\n[WARP COLORS]\n1=1\n2=2\n3=1\n4=2\n"
                             "[WEFT]\nThreads=6\n[WEFT COLORS]\n1=1\n2=2\n3=3\n4=1\n5=2\n6=3\n"));
    ASSERT_EQ(read.ok, 1) << read.reason;
    EXPECT_EQ(read.draft.warpColors[0], 2);
    EXPECT_EQ(read.draft.weftColors[0], 3);
    Read odd = readText(wif("[COLOR TABLE]\n1=0,0,0\n2=255,255,255\n3=255,0,0\n"
                            "[WARP]\nThreads=5\n[WARP COLORS]\n1=1\n2=2\n3=1\n4=2\n5=1\n"
                            "[WEFT]\nThreads=5\n[WEFT COLORS]\n1=1\n2=2\n3=3\n4=3\n5=2\n"));
    ASSERT_EQ(odd.ok, 1) << odd.reason;
    ASSERT_EQ(odd.draft.warpColors[0], 2);
    EXPECT_EQ(odd.draft.warpColors[1], 8);
    EXPECT_EQ(odd.draft.warpColors[2], 9);
    ASSERT_EQ(odd.draft.weftColors[0], 5);
    const uint8_t weft[] = {8, 9, 10, 10, 9};
    for (int cell = 1; cell <= 5; ++cell) EXPECT_EQ(odd.draft.weftColors[cell], weft[cell - 1]) << cell;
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

TEST(WifReader, MoreThanEightColoursInUseKeepTheEightMostUsedAndMergeTheRestIntoANeighbour) {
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
    EXPECT_EQ(read.notices,
              std::vector<std::string>{"10 colours are used; the 2 least used were each replaced by the nearest of the 8 kept"});
    const int keptColours[8] = {1, 2, 3, 5, 6, 8, 9, 10};
    for (int slot = 0; slot < 8; ++slot) {
        const uint8_t level = static_cast<uint8_t>(std::lround((keptColours[slot] - 1) * 20 * 63 / 255.0));
        EXPECT_EQ(read.draft.palette[slot], (PaletteEntry{level, level, level})) << slot;
    }
    // Colour 4 (60) becomes one of its neighbours 3 (40) or 5 (80), colour 7
    // (120) one of 6 (100) or 8 (140); the rest stay as they are.
    EXPECT_TRUE(read.draft.warpColors[7] == 8 + 2 || read.draft.warpColors[7] == 8 + 3) << +read.draft.warpColors[7];
    EXPECT_TRUE(read.draft.warpColors[12] == 8 + 4 || read.draft.warpColors[12] == 8 + 5)
        << +read.draft.warpColors[12];
    EXPECT_EQ(read.draft.warpColors[1], 8);
    EXPECT_EQ(read.draft.warpColors[6], 10);
    EXPECT_EQ(read.draft.warpColors[8], 11);
    EXPECT_EQ(read.draft.warpColors[18], 15);
}

// Eight colours kept three threads each, and a ninth used once: black. By
// red, green and blue, black lies nearer to the bright green (a distance
// squared of 40,000) than to the middle grey (49,152); to the eye it is the
// grey, and the grey is what it becomes.
TEST(WifReader, AMergedColourGoesToTheKeptColourThatLooksNearestWithTheFirstWinningATie) {
    auto drafted = [](const std::string& colours, const std::vector<int>& uses) {
        std::string warp = "[WARP COLORS]\n";
        int end = 0;
        for (size_t colour = 1; colour <= uses.size(); ++colour) {
            for (int use = 0; use < uses[colour - 1]; ++use) {
                warp += std::to_string(++end) + "=" + std::to_string(colour) + "\n";
            }
        }
        return readText(wif("[COLOR TABLE]\n" + colours + "[WARP]\nThreads=" + std::to_string(end) + "\n" + warp));
    };
    Read black = drafted("1=0,200,0\n2=128,128,128\n3=255,255,255\n4=255,0,0\n5=0,0,255\n6=255,255,0\n"
                         "7=255,0,255\n8=0,255,255\n9=0,0,0\n",
                         {3, 3, 3, 3, 3, 3, 3, 3, 1});
    ASSERT_EQ(black.ok, 1) << black.reason;
    EXPECT_EQ(black.notices,
              std::vector<std::string>{"9 colours are used; the 1 least used was replaced by the nearest of the 8 kept"});
    EXPECT_EQ(warpColorOf(black.draft, 24), 8 + 1);  // the grey's slot, not the green's (8)

    // Two kept colours alike: the merged colour takes the first of them.
    Read tie = drafted("1=90,90,90\n2=90,90,90\n3=255,255,255\n4=255,0,0\n5=0,0,255\n6=255,255,0\n"
                       "7=255,0,255\n8=0,255,255\n9=80,80,80\n",
                       {3, 3, 3, 3, 3, 3, 3, 3, 1});
    ASSERT_EQ(tie.ok, 1) << tie.reason;
    EXPECT_EQ(warpColorOf(tie.draft, 24), 8);
}

// A thread colour the colour table lacks, a quirk of real files: the side's
// own colour when the table has it, else the listed colour of the nearest
// number, else none; one line says so.
TEST(WifReader, AThreadColourTheTableLacksIsReplacedWithOneLineOfWarning) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> warp;  // colour index of each end
        std::vector<int> weft;  // of each pick
        const char* notice;
    } cases[] = {
        {"the side's own colour", wif("[COLOR TABLE]\n1=0,0,0\n2=255,255,255\n[WARP]\nThreads=2\nColor=2\n"
                                      "[WARP COLORS]\n1=1\n2=3\n[WEFT]\nThreads=1\nColor=1\n"),
         {8, 9}, {8},
         "colours the colour table lacks were replaced on 1 thread (end 2: colour 3 became colour 2)"},
        {"the nearest number", wif("[COLOR TABLE]\n1=0,0,0\n2=255,255,255\n7=255,0,0\n[WARP]\nThreads=1\nColor=1\n"
                                   "[WEFT]\nThreads=3\nColor=9\n[WEFT COLORS]\n1=5\n3=2\n"),
         {8}, {14, 14, 9},
         "colours the colour table lacks were replaced on 2 threads (the first, pick 1: colour 5 became colour 7)"},
        {"no table at all", wif("[WARP]\nThreads=2\nColor=1\n[WEFT]\nThreads=1\n"), {8, 8}, {15},
         "colours the colour table lacks were replaced on 2 threads (the first, end 1: colour 1 was dropped)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Read read = readText(c.text);
        ASSERT_EQ(read.ok, 1) << read.reason;
        EXPECT_EQ(read.notices, std::vector<std::string>{c.notice});
        for (size_t end = 0; end < c.warp.size(); ++end) {
            EXPECT_EQ(warpColorOf(read.draft, static_cast<int>(end)), c.warp[end]) << "end " << end + 1;
        }
        for (size_t pick = 0; pick < c.weft.size(); ++pick) {
            EXPECT_EQ(weftColorOf(read.draft, static_cast<int>(pick)), c.weft[pick]) << "pick " << pick + 1;
        }
    }
}

TEST(WifReader, WhatTheDraftCannotHoldIsRefusedWithItsReasonAndNothingChanged) {
    struct Case {
        std::string text;
        const char* reason;
    } cases[] = {
        {"[SETTINGS]\nShafts=4\n", "the file has none of the sections of a WIF draft"},
        {"", "the file has none of the sections of a WIF draft"},
        {wif("[THREADING]\n1=17\n"), "shaft 17 is used; at most 16 shafts can be held"},
        {wif("[WEAVING]\nShafts=24\n[THREADING]\n1=1\n2=18\n3=4\n"), "shaft 18 is used; at most 16 shafts can be held"},
        {wif("[WARP]\nThreads=255\n"), "the draft has 255 ends; at most 254 can be held"},
        {wif("[THREADING]\n300=1\n"), "the draft has 300 ends; at most 254 can be held"},
        {wif("[WEFT]\nThreads=1000\n"), "the draft has 1000 picks; at most 254 can be held"},
        {wif("[LIFTPLAN]\n255=1\n"), "the draft has 255 picks; at most 254 can be held"},
        {wif("[THREADING]\n1=1\n2=2,3\n"), "end 2 is on more than one shaft"},
        {wif("[THREADING]\n1=one\n"), "[threading] 1=one is not a list of numbers"},
        {wif("[WARP]\nThreads=many\n"), "Threads=many in [warp] is not a number"},
        {wif("[WEAVING]\nShafts=four\n"), "Shafts=four in [weaving] is not a number"},
        {wif("[WEAVING]\nRising Shed=maybe\n"), "Rising Shed=maybe is neither true nor false"},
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

// Numbers beyond a billion are all the same to the reader, but a message
// that quotes one shows it as the file has it, not as the billion it was
// taken for; the highest of several such numbers is found by their digits,
// wherever it stands among them.
TEST(WifReader, ANumberTooLongToHoldIsReportedAsTheFileHasIt) {
    const std::string huge = "99999999999999999999999";
    const std::string lacks = "colours the colour table lacks were replaced on 1 thread ";
    struct Case {
        std::string text;
        bool fit;          // read keeping what fits, not refusing
        std::string told;  // the reason of the refusal, or else one of the notices
    } cases[] = {
        {wif("[WARP]\nThreads=" + huge + "\n"), false, "the draft has " + huge + " ends; at most 254 can be held"},
        {wif("[WARP]\nThreads= 00" + huge + " \n"), false, "the draft has 00" + huge + " ends; at most 254 can be held"},
        {wif("[THREADING]\n" + huge + "=1\n"), false, "the draft has " + huge + " ends; at most 254 can be held"},
        {wif("[THREADING]\n1=1\n1" + huge + "=1\n2" + huge + "=1\n3" + huge.substr(1) + "=1\n"), false,
         "the draft has 2" + huge + " ends; at most 254 can be held"},
        {wif("[WEFT]\nThreads=" + huge + "\n"), false, "the draft has " + huge + " picks; at most 254 can be held"},
        {wif("[TREADLING]\n" + huge + "=1\n"), false, "the draft has " + huge + " picks; at most 254 can be held"},
        {wif("[LIFTPLAN]\n" + huge + "=1\n"), false, "the draft has " + huge + " picks; at most 254 can be held"},
        {wif("[THREADING]\n1=2, " + huge + "0, " + huge + "\n"), false,
         "shaft " + huge + "0 is used; at most 16 shafts can be held"},
        {wif("[THREADING]\n1=" + huge + "\n2=000" + huge + "\n3=" + huge + "0\n4=" + huge + "\n"), false,
         "shaft " + huge + "0 is used; at most 16 shafts can be held"},
        {wif("[WARP]\nThreads=" + huge + "\n[THREADING]\n" + huge + "=1,2\n"), false,
         "end " + huge + " is on more than one shaft"},
        {wif("[WARP]\nThreads=" + huge + "\n"), true, "kept ends 1-254 of " + huge},
        {wif("[THREADING]\n1=1\n[TREADLING]\n" + huge + "=1\n"), true, "kept picks 1-254 of " + huge},
        {wif("[COLOR TABLE]\n1=0,0,0\n[WARP]\nThreads=2\nColor=1\n[WARP COLORS]\n2=" + huge + "\n"), false,
         lacks + "(end 2: colour " + huge + " became colour 1)"},
        {wif("[COLOR TABLE]\n1=0,0,0\n[WEFT]\nThreads=1\nColor=" + huge + "\n"), false,
         lacks + "(pick 1: colour " + huge + " became colour 1)"},
        {wif("[COLOR TABLE]\n1=0,0,0\n" + huge + "=0,0,0\n[WARP]\nThreads=1\nColor=999999990\n"), false,
         lacks + "(end 1: colour 999999990 became colour " + huge + ")"},
        // The ceiling itself is a number like any other; below it, the
        // number is told as it was read.
        {wif("[WARP]\nThreads=1000000000\n"), false, "the draft has 1000000000 ends; at most 254 can be held"},
        {wif("[WARP]\nThreads=01000000000\n"), false, "the draft has 01000000000 ends; at most 254 can be held"},
        {wif("[WARP]\nThreads=999999999\n"), false, "the draft has 999999999 ends; at most 254 can be held"},
        {wif("[WEFT]\nThreads=000300\n"), false, "the draft has 300 picks; at most 254 can be held"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        Read read = c.fit ? fitText(c.text) : readText(c.text);
        if (read.ok == 0) {
            EXPECT_EQ(read.reason, c.told);
        } else {
            EXPECT_TRUE(std::find(read.notices.begin(), read.notices.end(), c.told) != read.notices.end())
                << ::testing::PrintToString(read.notices);
        }
    }
}

// What [WEAVING] declares is often the loom, not the draft: what the lists
// use decides, and what changes no crossing is left out.
TEST(WifReader, WhatIsDeclaredOrListedButNotUsedIsRead) {
    const std::string twill = "[THREADING]\n1=1\n2=2\n3=3\n4=4\n[TREADLING]\n1=1\n2=2\n3=3\n4=4\n";
    const std::string tieUp = "[TIEUP]\n1=1,2\n2=2,3\n3=3,4\n4=4,1\n";
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"24 shafts and 20 treadles declared", wif("[WEAVING]\nShafts=24\nTreadles=20\n" + twill + tieUp)},
        {"a tie to shaft 18, on which no end lies", wif(twill + "[TIEUP]\n1=1,2,18\n2=2,3\n3=3,4\n4=4,1\n")},
        {"treadle 17 tied, never pressed", wif(twill + tieUp + "[TIEUP]\n17=1,3\n")},
        {"a liftplan lifting shaft 20 as well", wif("[THREADING]\n1=1\n2=2\n3=3\n4=4\n"
                                                    "[LIFTPLAN]\n1=1,2,20\n2=2,3\n3=3,4\n4=4,1\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Read read = readText(c.text);
        ASSERT_EQ(read.ok, 1) << read.reason;
        EXPECT_TRUE(read.notices.empty());
        EXPECT_EQ(read.draft.threading[0], 4);
        EXPECT_EQ(read.draft.treadling[0][0], 4);
        EXPECT_EQ(read.draft.tieUp[0][0], 4);
        const unsigned lifts[] = {0b0011, 0b0110, 0b1100, 0b1001};
        for (int pick = 1; pick <= 4; ++pick) EXPECT_EQ(liftOf(read.draft, pick), lifts[pick - 1]) << pick;
    }
}

TEST(WifReader, LooksLikeWifWantsATextWithAnyOfWifsSections) {
    EXPECT_TRUE(looksLikeWif("; x\n[ wif ]\n"));
    EXPECT_TRUE(looksLikeWif("Version=1.1\n[CONTENTS]\nWEAVING=true\n"));
    for (const char* section : {"Weaving", "WARP", "weft", "THREADING", "TieUp", "TREADLING", "LIFTPLAN",
                                "COLOR PALETTE", "color table", "WARP COLORS", "WEFT COLORS"}) {
        EXPECT_TRUE(looksLikeWif(std::string("[") + section + "]\n")) << section;
    }
    EXPECT_TRUE(looksLikeWif("\xEF\xBB\xBF[WIF]\nVersion=1.1\n"));
    EXPECT_FALSE(looksLikeWif(std::string("[WIF]\nVersion=1.1\n\0", 19)));
    EXPECT_FALSE(looksLikeWif("WIF=true\n"));
    EXPECT_FALSE(looksLikeWif("[SETTINGS]\nWEAVING=true\n"));
}

// Many files of one program start with "Version=1.1" and then [CONTENTS],
// without the [WIF] line; some editors put a byte-order mark first.
TEST(WifReader, AFileWithoutItsWifLineOrWithAByteOrderMarkIsRead) {
    const std::string body = std::string(WIF_TWILL).substr(std::string(WIF_TWILL).find("[CONTENTS]"));
    const Read expected = readText(WIF_TWILL);
    ASSERT_EQ(expected.ok, 1);
    for (const std::string& text : {"Version=1.1\r\n" + body, "\xEF\xBB\xBF" + std::string(WIF_TWILL)}) {
        Read read = readText(text);
        ASSERT_EQ(read.ok, 1) << read.reason;
        EXPECT_EQ(read.draft, expected.draft);
    }
    // Beyond the limits, it is refused with the limit's reason, not as no WIF.
    Read wide = readText("Version=1.1\n[CONTENTS]\nTHREADING=true\n[THREADING]\n1=1\n2=20\n");
    EXPECT_EQ(wide.ok, 0);
    EXPECT_EQ(wide.reason, "shaft 20 is used; at most 16 shafts can be held");
    Read long_ = readText("Version=1.1\n[CONTENTS]\nWEFT=true\n[WEFT]\nThreads=300\n");
    EXPECT_EQ(long_.ok, 0);
    EXPECT_EQ(long_.reason, "the draft has 300 picks; at most 254 can be held");
}

// --- Drafts on sixteen shafts whatever their lifts, and drafts beyond 254
// threads fitted: fixtures written here as weaving programs write them.

namespace {

// A WIF text from plain lists: the shaft of each end, the treadles of each
// pick with their tie-up or else the shafts of each pick as a liftplan, and
// a colour table entry for each end and pick (two colours, black and white,
// whose levels scale exactly).
struct FixtureLists {
    std::vector<int> threading;
    std::vector<std::vector<int>> picks;
    std::vector<std::vector<int>> tieUp;  // empty: the picks are a liftplan
    std::vector<int> warpColours;
    std::vector<int> weftColours;
};

std::string joinedNumbers(const std::vector<int>& numbers) {
    std::string text;
    for (int number : numbers) text += (text.empty() ? "" : ",") + std::to_string(number);
    return text;
}

std::string fixtureText(const FixtureLists& lists) {
    std::string text = "[WIF]\r\nVersion=1.1\r\n[COLOR PALETTE]\r\nRange=0,255\r\n[COLOR TABLE]\r\n"
                       "1=0,0,0\r\n2=255,255,255\r\n[WEAVING]\r\nShafts=16\r\nTreadles=24\r\n";
    text += "[WARP]\r\nThreads=" + std::to_string(lists.threading.size()) + "\r\nColor=1\r\n";
    text += "[WEFT]\r\nThreads=" + std::to_string(lists.picks.size()) + "\r\nColor=2\r\n";
    text += "[THREADING]\r\n";
    for (size_t end = 0; end < lists.threading.size(); ++end) {
        text += std::to_string(end + 1) + "=" + std::to_string(lists.threading[end]) + "\r\n";
    }
    text += lists.tieUp.empty() ? "[LIFTPLAN]\r\n" : "[TREADLING]\r\n";
    for (size_t pick = 0; pick < lists.picks.size(); ++pick) {
        text += std::to_string(pick + 1) + "=" + joinedNumbers(lists.picks[pick]) + "\r\n";
    }
    if (!lists.tieUp.empty()) {
        text += "[TIEUP]\r\n";
        for (size_t treadle = 0; treadle < lists.tieUp.size(); ++treadle) {
            text += std::to_string(treadle + 1) + "=" + joinedNumbers(lists.tieUp[treadle]) + "\r\n";
        }
    }
    text += "[WARP COLORS]\r\n";
    for (size_t end = 0; end < lists.warpColours.size(); ++end) {
        text += std::to_string(end + 1) + "=" + std::to_string(lists.warpColours[end]) + "\r\n";
    }
    text += "[WEFT COLORS]\r\n";
    for (size_t pick = 0; pick < lists.weftColours.size(); ++pick) {
        text += std::to_string(pick + 1) + "=" + std::to_string(lists.weftColours[pick]) + "\r\n";
    }
    return text;
}

// The shafts of a bit set, from shaft 1.
std::vector<int> shaftsOfBits(unsigned bits) {
    std::vector<int> shafts;
    for (int shaft = 1; bits != 0; ++shaft, bits >>= 1) {
        if (bits & 1u) shafts.push_back(shaft);
    }
    return shafts;
}

// A pseudo-random sequence of the test's own, so that a list has no repeat.
struct Scramble {
    unsigned state;
    int next(int below) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<unsigned>(below));
    }
};

// Every crossing of ends 1..ends and picks 1..picks of the read draft against
// the WIF text itself: which yarn is on top (the independent drawdown), and
// the colour seen there, from the text's colour lists (entry 1 black, 2 white)
// against the palette colour the draft draws.
void expectCrossingsAsTheTextSays(const Draft& draft, const std::string& text, int ends, int picks) {
    const PlainWif plain = plainRead(text);
    auto colourOfEntry = [](int entry) { return entry == 1 ? PaletteEntry{0, 0, 0} : PaletteEntry{63, 63, 63}; };
    int wrong = 0;
    int up = 0;
    for (int pick = 1; pick <= picks; ++pick) {
        for (int end = 1; end <= ends; ++end) {
            const bool warpOnTop = plainWarpUp(plain, end, pick);
            up += warpOnTop;
            const int entry = warpOnTop ? plain.lists.at("WARP COLORS").at(end).front()
                                        : plain.lists.at("WEFT COLORS").at(pick).front();
            const int index = warpOnTop ? warpColorOf(draft, end - 1) : weftColorOf(draft, pick - 1);
            const bool same = warpUp(draft, end, pick) == warpOnTop &&
                              draft.palette[index - FIRST_YARN_COLOUR] == colourOfEntry(entry);
            if (!same && wrong++ < 5) ADD_FAILURE() << "end " << end << " pick " << pick;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(up, 0);
    EXPECT_LT(up, ends * picks);
}

}  // namespace

TEST(WifReader, ALiftplanOfTwentyThreeLiftsOnSixShaftsWeavesThroughADirectTieUp) {
    FixtureLists lists;
    lists.threading = {1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 2, 1, 1, 3, 5, 2, 4, 6};
    // 23 distinct lifts (11 is prime to 63, so k * 11 mod 63 runs through
    // distinct sets), woven twice.
    for (int pick = 0; pick < 46; ++pick) lists.picks.push_back(shaftsOfBits((pick % 23) * 11 % 63 + 1));
    for (size_t end = 0; end < lists.threading.size(); ++end) lists.warpColours.push_back(1 + end % 2);
    for (size_t pick = 0; pick < lists.picks.size(); ++pick) lists.weftColours.push_back(1 + (pick / 3) % 2);
    const std::string text = fixtureText(lists);

    Read read = readText(text);
    ASSERT_EQ(read.ok, 1) << read.reason;
    EXPECT_TRUE(read.notices.empty());
    // Pedal s is tied to shaft s alone; each pick presses the pedals of the
    // shafts it lifts.
    for (int harness = 1; harness <= HARNESSES; ++harness) {
        for (int pedal = 1; pedal <= PEDALS; ++pedal) {
            EXPECT_EQ(read.draft.tieUp[harness][pedal] != 0, harness == pedal && harness <= 6) << harness << "/" << pedal;
        }
    }
    EXPECT_EQ(read.draft.tieUp[0][0], 6);
    for (int pick = 1; pick <= 46; ++pick) {
        for (int pedal = 1; pedal <= PEDALS; ++pedal) {
            const bool lifted = std::count(lists.picks[pick - 1].begin(), lists.picks[pick - 1].end(), pedal) != 0;
            EXPECT_EQ(read.draft.treadling[pick][pedal], lifted ? 1 : 0) << pick << "/" << pedal;
        }
    }
    expectCrossingsAsTheTextSays(read.draft, text, 18, 46);
}

TEST(WifReader, ATreadlingOfMoreThanSixteenTreadlesKeepsOnePedalPerLiftWhileSixteenHoldThem) {
    struct Case {
        const char* what;
        int lifts;  // distinct lifts of the 20 treadles
        bool direct;
    } cases[] = {{"20 treadles, 5 different lifts", 5, false}, {"20 treadles, 20 different lifts", 20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureLists lists;
        lists.threading = {1, 2, 3, 4, 5, 6, 7, 8, 1, 3, 5, 7};
        for (int treadle = 0; treadle < 20; ++treadle) {
            lists.tieUp.push_back(shaftsOfBits((treadle % c.lifts) * 37 % 255 + 1));
        }
        // Each pick presses one treadle, and every fifth a second one too.
        for (int pick = 0; pick < 40; ++pick) {
            lists.picks.push_back(pick % 5 == 4 ? std::vector<int>{pick % 20 + 1, 20} : std::vector<int>{pick % 20 + 1});
        }
        for (size_t end = 0; end < lists.threading.size(); ++end) lists.warpColours.push_back(1 + end % 3 / 2);
        for (size_t pick = 0; pick < lists.picks.size(); ++pick) lists.weftColours.push_back(2 - pick % 2);
        const std::string text = fixtureText(lists);

        Read read = readText(text);
        ASSERT_EQ(read.ok, 1) << read.reason;
        int ties = 0;
        for (int harness = 1; harness <= HARNESSES; ++harness) {
            for (int pedal = 1; pedal <= PEDALS; ++pedal) ties += read.draft.tieUp[harness][pedal] != 0;
        }
        if (c.direct) {
            EXPECT_EQ(ties, 8);  // pedal s to shaft s, for the 8 shafts in use
            for (int shaft = 1; shaft <= 8; ++shaft) EXPECT_EQ(read.draft.tieUp[shaft][shaft], 1) << shaft;
        } else {
            for (int pick = 1; pick <= 40; ++pick) {
                int pressed = 0;
                for (int pedal = 1; pedal <= PEDALS; ++pedal) pressed += read.draft.treadling[pick][pedal];
                EXPECT_LE(pressed, 1) << pick;
            }
        }
        expectCrossingsAsTheTextSays(read.draft, text, 12, 40);
    }
}

// A 675-end draft of an 80-end repeat (threading and warp colours), on 480
// picks of no repeat: three whole repeats of the ends and the first 254
// picks are kept, crossing by crossing as the text weaves them.
TEST(WifReader, ADraftBeyondTheLimitsIsFittedToWholeRepeatsOrElseItsFirst254Threads) {
    FixtureLists lists;
    const int repeat[] = {1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2};
    for (int end = 0; end < 675; ++end) {
        const int inRepeat = end % 80;
        lists.threading.push_back(inRepeat < 70 ? repeat[inRepeat % 14] : 8 - inRepeat % 8);
        lists.warpColours.push_back(inRepeat < 40 ? 1 : 2);
    }
    for (int treadle = 0; treadle < 8; ++treadle) lists.tieUp.push_back({treadle + 1, (treadle + 1) % 8 + 1});
    Scramble scramble{27};
    for (int pick = 0; pick < 480; ++pick) {
        lists.picks.push_back({scramble.next(8) + 1});
        lists.weftColours.push_back(1 + scramble.next(2));
    }
    const std::string text = fixtureText(lists);

    Read refused = readText(text);
    EXPECT_EQ(refused.ok, 0);
    EXPECT_EQ(refused.reason, "the draft has 675 ends; at most 254 can be held");

    Read fitted = fitText(text);
    ASSERT_EQ(fitted.ok, 1) << fitted.reason;
    EXPECT_EQ(fitted.notices, std::vector<std::string>{"kept ends 1-240 of 675 (3 repeats of 80); picks 1-254 of 480"});
    EXPECT_EQ(fitted.draft.threading[0], 240);
    EXPECT_EQ(fitted.draft.treadling[0][0], 254);
    expectCrossingsAsTheTextSays(fitted.draft, text, 240, 254);

    // Without a repeat, the first 254 ends.
    for (int end = 0; end < 675; ++end) lists.threading[end] = scramble.next(8) + 1;
    lists.picks.resize(100);
    lists.weftColours.resize(100);
    const std::string plain = fixtureText(lists);
    Read first = fitText(plain);
    ASSERT_EQ(first.ok, 1) << first.reason;
    EXPECT_EQ(first.notices, std::vector<std::string>{"kept ends 1-254 of 675"});
    EXPECT_EQ(first.draft.threading[0], 254);
    EXPECT_EQ(first.draft.treadling[0][0], 100);
    expectCrossingsAsTheTextSays(first.draft, plain, 254, 100);
}

TEST(DraftFit, KeepsWholeRepeatsThatAreSeenTwiceOrElseTheFirstThreads) {
    auto repeated = [](int period, int total) {
        std::vector<int> kinds;
        for (int thread = 0; thread < total; ++thread) kinds.push_back(thread % period);
        return kinds;
    };
    struct Case {
        const char* what;
        std::vector<int> kinds;
        long long total;
        int kept;
        int repeat;
    } cases[] = {
        {"within the limit", repeated(7, 254), 254, 254, 0},
        {"a repeat of 80 in 675", repeated(80, 675), 675, 240, 80},
        {"a repeat of 1", repeated(1, 300), 300, 254, 1},
        {"a repeat of 127, twice", repeated(127, 300), 300, 254, 127},
        {"a repeat of 200, seen whole once", repeated(200, 300), 300, 254, 0},
        {"a repeat of 254 seen twice", repeated(254, 508), 508, 254, 254},
        {"a repeat longer than the limit", repeated(255, 600), 600, 254, 0},
        {"too long to be searched", {}, 100000000, 254, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KeptThreads kept = keepThreads(c.kinds, c.total, 254);
        EXPECT_EQ(kept.kept, c.kept);
        EXPECT_EQ(kept.total, c.total);
        EXPECT_EQ(kept.repeat, c.repeat);
    }
    // A border that breaks the repeat: no period short enough remains.
    std::vector<int> bordered = repeated(80, 675);
    bordered[0] = 99;
    EXPECT_EQ(keepThreads(bordered, 675, 254).repeat, 0);

    EXPECT_EQ(fitAccount({240, 675, 80}, {254, 480, 0}), "kept ends 1-240 of 675 (3 repeats of 80); picks 1-254 of 480");
    EXPECT_EQ(fitAccount({200, 200, 0}, {200, 400, 200}), "kept picks 1-200 of 400 (1 repeat of 200)");
    EXPECT_EQ(fitAccount({12, 12, 0}, {254, 254, 0}), "");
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

TEST(WifWriter, ADraftReadBackFromItsWifKeepsWeaveColoursPaletteAndYarn) {
    for (int multiColors : {1, 0}) {
        SCOPED_TRACE(multiColors);
        Draft original = editedDraft();
        original.multiColors = static_cast<uint8_t>(multiColors);
        original.yarn = {4, 6, 0, 9};  // not the geometry the reader is handed
        if (multiColors == 0) {
            original.warpColors = {};
            original.weftColors = {};
        }
        Read read = readText(encodeWif(original, "1"));
        ASSERT_EQ(read.ok, 1) << read.reason;
        EXPECT_TRUE(read.notices.empty());
        Draft expected = original;
        expected.reserved = 0;
        EXPECT_EQ(read.draft, expected);
    }
}

// The weaver's colour sequences and yarn sizes survive a trip through WIF at
// any calibration: a warp sequence of 7 comes back as 7 entries, not as one
// colour per end.
TEST(WifWriter, ARoundTripKeepsYarnSizesAndColourSequencesAtEveryCalibration) {
    Draft original = sequencedDraft();
    struct Case {
        int pixelsPerInch;
        YarnGeometry yarn;
    } cases[] = {
        {70, {1, 3, 2, 5}}, {24, {0, 1, 0, 1}}, {119, {127, 127, 127, 127}}, {96, {4, 6, 0, 9}}, {50, {13, 1, 0, 127}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelsPerInch);
        original.yarn = c.yarn;
        const std::string text = encodeWif(original, "1", c.pixelsPerInch);
        Read read = readText(text, {DraftFit::REFUSE, c.pixelsPerInch});
        ASSERT_EQ(read.ok, 1) << read.reason;
        EXPECT_EQ(read.draft.yarn, c.yarn);
        EXPECT_EQ(read.draft.warpColors[0], 7);
        Draft expected = original;
        expected.reserved = 0;
        EXPECT_EQ(read.draft, expected);
    }
}

// Readers of other programs are stricter than ours. pyweaving's, for one,
// finds sections and keys by their exact names, wants "Units" in [WARP] and
// [WEFT] (decipoints, inches or centimeters), reads Spacing and Thickness as
// decimals, and takes every shaft and treadle listed as one of those
// [WEAVING] declares. What the writer writes keeps every one of those rules.
TEST(WifWriter, WhatItWritesKeepsTheRulesOfAStrictPeerReader) {
    Draft draft = editedDraft();
    draft.yarn = {2, 5, 1, 3};
    const int pixelsPerInch = 80;
    const PlainWif plain = plainRead(encodeWif(draft, "1", pixelsPerInch));
    for (const char* section : {"WIF", "CONTENTS", "WEAVING", "WARP", "WEFT", "COLOR PALETTE", "COLOR TABLE",
                                "THREADING", "TIEUP", "TREADLING", "WARP COLORS", "WEFT COLORS"}) {
        ASSERT_EQ(plain.keys.count(section), 1u) << section;
        if (std::string(section) != "WIF" && std::string(section) != "CONTENTS") {
            EXPECT_EQ(plain.keys.at("CONTENTS").at(section), "true") << section;
        }
    }
    const int shafts = std::stoi(plain.keys.at("WEAVING").at("Shafts"));
    const int treadles = std::stoi(plain.keys.at("WEAVING").at("Treadles"));
    for (const auto& [end, list] : plain.lists.at("THREADING")) EXPECT_LE(list.front(), shafts) << end;
    for (const auto& [treadle, list] : plain.lists.at("TIEUP")) {
        EXPECT_LE(treadle, treadles);
        for (int shaft : list) EXPECT_LE(shaft, shafts);
    }
    for (const auto& [pick, list] : plain.lists.at("TREADLING")) {
        for (int treadle : list) EXPECT_LE(treadle, treadles) << pick;
    }
    const struct Side {
        const char* section;
        int gap, width;
    } sides[] = {{"WARP", 2, 5}, {"WEFT", 1, 3}};
    for (const Side& side : sides) {
        SCOPED_TRACE(side.section);
        const auto& keys = plain.keys.at(side.section);
        ASSERT_EQ(keys.count("Units"), 1u);
        EXPECT_EQ(keys.at("Units"), "Inches");
        ASSERT_EQ(keys.count("Color"), 1u);
        EXPECT_EQ(plain.lists.at("COLOR TABLE").count(std::stoi(keys.at("Color"))), 1u);
        // The spacing in inches is the pitch over the calibration, the
        // thickness the width over it.
        size_t used = 0;
        const double spacing = std::stod(keys.at("Spacing"), &used);
        EXPECT_EQ(used, keys.at("Spacing").size());
        const double thickness = std::stod(keys.at("Thickness"), &used);
        EXPECT_EQ(used, keys.at("Thickness").size());
        EXPECT_NEAR(spacing, double(side.gap + side.width) / pixelsPerInch, 1e-6);
        EXPECT_NEAR(thickness, double(side.width) / pixelsPerInch, 1e-6);
    }
}

TEST(WifReader, YarnSizesInAnyUnitsBecomeTheNearestGeometry) {
    struct Case {
        const char* what;
        std::string warp;  // lines of [WARP]
        int pixelsPerInch;
        int gap, width;  // of the warp; the reader is handed gap 1, width 3
    } cases[] = {
        {"centimetres", "Units=Centimeters\nSpacing=0.254\nThickness=0.1524\n", 70, 3, 4},
        {"inches with a decimal comma", "Units=inches\nSpacing=0,1\nThickness=0,06\n", 70, 3, 4},
        {"decipoints", "Units=Decipoints\nSpacing=72\nThickness=43.2\n", 70, 3, 4},
        {"at another calibration", "Units=Inches\nSpacing=0.1\nThickness=0.06\n", 100, 4, 6},
        {"a spacing alone keeps the width's share", "Units=Inches\nSpacing=0.2\n", 70, 3, 11},
        {"a thickness alone keeps the gap", "Units=Inches\nThickness=0.1\n", 70, 1, 7},
        {"a yarn thicker than its spacing", "Units=Inches\nSpacing=0.1\nThickness=0.5\n", 70, 0, 7},
        {"beyond what a draft holds", "Units=Inches\nSpacing=100\nThickness=100\n", 70, 127, 127},
        {"finer than a pixel", "Units=Inches\nSpacing=0.001\nThickness=0.001\n", 70, 0, 1},
        {"no units", "Spacing=0.1\nThickness=0.05\n", 70, 1, 3},
        {"units unknown", "Units=Furlongs\nSpacing=0.1\n", 70, 1, 3},
        {"not a measure", "Units=Inches\nSpacing=wide\nThickness=-1\n", 70, 1, 3},
        {"measures of nothing", "Units=Inches\nSpacing=0\nThickness=0\n", 70, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Read read = readText(wif("[WARP]\n" + c.warp + "[WEFT]\nUnits=Centimeters\nSpacing=0.508\n"),
                             {DraftFit::REFUSE, c.pixelsPerInch});
        ASSERT_EQ(read.ok, 1) << read.reason;
        EXPECT_EQ(read.draft.yarn.warpGap, c.gap);
        EXPECT_EQ(read.draft.yarn.warpWidth, c.width);
        // The weft: 0.2 inches, its width keeping its share of 2 + 5.
        const int weftPitch = static_cast<int>(std::lround(0.2 * c.pixelsPerInch));
        const int weftWidth = static_cast<int>(std::lround(weftPitch * 5 / 7.0));
        EXPECT_EQ(read.draft.yarn.weftWidth, weftWidth);
        EXPECT_EQ(read.draft.yarn.weftGap, weftPitch - weftWidth);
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

    std::string wide = wif("[WEAVING]\nShafts=24\n[THREADING]\n1=1\n2=20\n");
    writeFileBytes(scratch.path("wide.wif"), Bytes(wide.begin(), wide.end()));
    Draft target = markedDraft();
    DraftFileRead refused = readDraftFileOfEitherKind(scratch.path("wide.wif").c_str(), target);
    EXPECT_EQ(refused.result, DraftLoad::DAMAGED);
    EXPECT_EQ(refused.kind, DraftKind::WIF);
    EXPECT_EQ(refused.reason, scratch.path("wide.wif") + ": shaft 20 is used; at most 16 shafts can be held");
    EXPECT_EQ(target, markedDraft());
}

// A WIF file that starts with a UTF-8 byte-order mark, as some editors save
// it, or without its [WIF] line, is a WIF file all the same; and the loader
// hands its options to the reader.
TEST(DraftLoader, ReadsAWifWithAByteOrderMarkOrWithoutItsWifLineAndFitsWhenAsked) {
    ScratchDirectory scratch;
    const std::string twill(WIF_TWILL);
    const Read expected = readText(twill);
    ASSERT_EQ(expected.ok, 1);
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"marked.wif", "\xEF\xBB\xBF" + twill},
        {"headless.wif", "Version=1.1\r\n" + twill.substr(twill.find("[CONTENTS]"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes(scratch.path(c.name), Bytes(c.text.begin(), c.text.end()));
        Draft draft = markedDraft();
        DraftFileRead read = readDraftFileOfEitherKind(scratch.path(c.name).c_str(), draft);
        EXPECT_EQ(read.result, DraftLoad::READ) << read.reason;
        EXPECT_EQ(read.kind, DraftKind::WIF);
        EXPECT_EQ(draft, expected.draft);
    }

    std::string wide = wif("[WARP]\nThreads=300\n[THREADING]\n1=1\n2=2\n");
    writeFileBytes(scratch.path("wide.wif"), Bytes(wide.begin(), wide.end()));
    Draft draft = markedDraft();
    DraftFileRead refused = readDraftFileOfEitherKind(scratch.path("wide.wif").c_str(), draft);
    EXPECT_EQ(refused.result, DraftLoad::DAMAGED);
    EXPECT_EQ(refused.reason, scratch.path("wide.wif") + ": the draft has 300 ends; at most 254 can be held");
    DraftFileRead fitted = readDraftFileOfEitherKind(scratch.path("wide.wif").c_str(), draft,
                                                     {DraftFit::KEEP_WHAT_FITS, DEFAULT_PIXELS_PER_INCH});
    EXPECT_EQ(fitted.result, DraftLoad::READ) << fitted.reason;
    EXPECT_EQ(fitted.notices, std::vector<std::string>{"kept ends 1-254 of 300"});
    EXPECT_EQ(draft.threading[0], 254);
}

// The web page converts an imported WIF file while the program runs: the
// conversion starts from the start-up draft and leaves the program's own
// draft, name and settings exactly as they were.
TEST(ConvertCommand, ConvertsFromTheStartUpDraftAndLeavesTheProgramAlone) {
    ScratchDirectory scratch;
    writeFileBytes(scratch.path("twill.wif"), Bytes(WIF_TWILL, WIF_TWILL + std::strlen(WIF_TWILL)));
    resetProgramRecords();
    draftState.draft = editedDraft();
    std::strcpy(draftState.fileName, "EDITED");
    screenCalibration.pixelsPerInch = 50;
    printerSettings.hpCompatible = 1;
    const DraftState before = draftState;
    const ScreenCalibration calibrationBefore = screenCalibration;
    const PrinterSettings printerBefore = printerSettings;

    std::string reason;
    std::vector<std::string> notices;
    ASSERT_EQ(convertDraftFile(scratch.path("twill.wif").c_str(), scratch.path("twill.tvd").c_str(), "test", {},
                               reason, notices),
              1)
        << reason;
    EXPECT_EQ(draftState.draft, before.draft);
    EXPECT_STREQ(draftState.fileName, before.fileName);
    EXPECT_EQ(screenCalibration.pixelsPerInch, calibrationBefore.pixelsPerInch);
    EXPECT_EQ(printerSettings.hpCompatible, printerBefore.hpCompatible);

    Draft expected = startupDraft();
    std::string wifReason;
    std::vector<std::string> wifNotices;
    ASSERT_EQ(readWif(WIF_TWILL, expected, wifReason, wifNotices), 1) << wifReason;
    Draft converted = markedDraft();
    ASSERT_EQ(loadDraftFile(scratch.path("twill.tvd").c_str(), converted), DraftLoad::READ);
    EXPECT_EQ(converted, expected);
    resetProgramRecords();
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

    // A draft too large, short enough for the fuzzer's inputs: 300 ends of a
    // 24-end repeat, 40 picks of 20 different lifts on 8 shafts, so that the
    // fitting and the direct tie-up have a seed of their own.
    FixtureLists lists;
    for (int end = 0; end < 300; ++end) {
        lists.threading.push_back(end % 24 % 8 + 1);
        lists.warpColours.push_back(1 + end % 24 / 12);
    }
    for (int pick = 0; pick < 40; ++pick) {
        lists.picks.push_back(shaftsOfBits(pick % 20 * 37 % 255 + 1));
        lists.weftColours.push_back(1 + pick % 2);
    }
    const std::string wide = fixtureText(lists);
    ASSERT_LT(wide.size(), 8192u);
    writeFileBytes(seeds + "/fitted.wif", Bytes(wide.begin(), wide.end()));
    Read fitted = fitText(wide);
    ASSERT_EQ(fitted.ok, 1) << fitted.reason;
    EXPECT_EQ(fitted.notices, std::vector<std::string>{"kept ends 1-240 of 300 (10 repeats of 24)"});
}
