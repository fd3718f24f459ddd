// The screen palette at start-up and the loading of the draft's colours into
// it.
#include <gtest/gtest.h>

#include <cstring>

#include "colour/palette.h"
#include "draft/draft.h"
#include "test_support.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

class PaletteTest : public HeadlessTest {};

// Plain ints let the tests pass computed levels such as 63 - entry without a narrowing cast.
struct Levels {
    int red, green, blue;
};

Levels screenColour(int index) {
    const uint8_t* levels = surface.screen.palette[index];
    return {levels[0], levels[1], levels[2]};
}

void expectScreenColour(int index, Levels expected) {
    // The trace names the colour, since calls from a loop would otherwise report failures without
    // saying which index was wrong.
    SCOPED_TRACE("screen colour " + std::to_string(index));
    Levels shown = screenColour(index);
    EXPECT_EQ(shown.red, expected.red);
    EXPECT_EQ(shown.green, expected.green);
    EXPECT_EQ(shown.blue, expected.blue);
}

TEST_F(PaletteTest, StartupPaletteLoadsTheInterfaceAndYarnColoursButNotTheBackground) {
    // A background unlike any start-up colour, so that overwriting it would show in the first
    // check below.
    setDisplayColour(0, 5, 6, 7);
    // Filler that matches no yarn, so the checks on the draft's entries pass only if start-up
    // writes them as well as the screen.
    draftState.draft.palette.fill({1, 1, 1});
    setStartupPalette();

    expectScreenColour(0, {5, 6, 7});
    expectScreenColour(1, {0, 0, 50});
    expectScreenColour(2, {23, 24, 24});
    expectScreenColour(3, {10, 40, 53});
    expectScreenColour(4, {63, 63, 63});
    expectScreenColour(5, {63, 0, 0});
    expectScreenColour(6, {0, 63, 0});
    expectScreenColour(7, {0, 0, 63});
    // Draft entry n is shown as screen colour 8 + n, so the first yarn here belongs to colour 8
    // and the last to colour 15.
    const Levels yarns[8] = {{47, 22, 63}, {45, 8, 35}, {26, 53, 16}, {7, 34, 61},
                             {52, 15, 42}, {33, 60, 23}, {14, 41, 4},  {16, 47, 63}};
    for (int entry = 0; entry < 8; ++entry) {
        expectScreenColour(8 + entry, yarns[entry]);
        const PaletteEntry& held = draftState.draft.palette[entry];
        EXPECT_EQ(held.red, yarns[entry].red);
        EXPECT_EQ(held.green, yarns[entry].green);
        EXPECT_EQ(held.blue, yarns[entry].blue);
    }
}

TEST_F(PaletteTest, StartupEntriesOneToSixFollowTheirRule) {
    setStartupPalette();
    // Entry 2, for example, gives 90 % 64 = 26, 117 % 64 = 53 and 144 % 64 = 16, the third yarn of
    // the table above. Entries 0 and 7 do not follow the rule: for entry 0 it would give red 0,
    // where the table has 47.
    for (int entry = 1; entry <= 6; ++entry) {
        const PaletteEntry& colour = draftState.draft.palette[entry];
        EXPECT_EQ(colour.red, (45 * entry) % 64) << entry;
        EXPECT_EQ(colour.green, (45 * entry + 27) % 64) << entry;
        EXPECT_EQ(colour.blue, (45 * entry + 54) % 64) << entry;
    }
}

TEST_F(PaletteTest, TheDraftsColoursGoToScreenColoursEightToFifteen) {
    setStartupPalette();
    for (int entry = 0; entry < 8; ++entry) {
        // The levels stay within 0 to 63 and differ between entries and between channels, so a
        // mix-up of either would show.
        draftState.draft.palette[entry] = {static_cast<uint8_t>(entry), static_cast<uint8_t>(10 + entry),
                                      static_cast<uint8_t>(63 - entry)};
    }
    showPaletteEntry(3);
    expectScreenColour(11, {3, 13, 60});
    expectScreenColour(12, {52, 15, 42});  // the others wait for the whole load

    loadPaletteToDisplay();
    for (int entry = 0; entry < 8; ++entry) expectScreenColour(8 + entry, {entry, 10 + entry, 63 - entry});
    // An interface colour must survive the load, which covers colours 8 to 15 only.
    expectScreenColour(4, {63, 63, 63});
}

TEST_F(PaletteTest, AnEntryOutsideThePaletteLoadsNothing) {
    setStartupPalette();
    uint8_t before[16][3];
    std::memcpy(before, surface.screen.palette, sizeof before);
    // The values -1 and 8 lie just outside the eight entries. Added to 8 they would reach colour
    // 7, an interface colour, and colour 16, past the end of the screen palette.
    for (int entry : {-1, 8, 9, 255}) showPaletteEntry(entry);
    EXPECT_EQ(std::memcmp(before, surface.screen.palette, sizeof before), 0);
}

TEST_F(PaletteTest, TheScreenColoursWithADraftAreThoseTheProgramLoads) {
    // Start-up loads the interface colours, the menu bar's title line turns
    // the background grey, a draft loads its own colours; the description
    // must match what was loaded.
    setStartupPalette();
    clearTitleBar();
    Palette palette;
    for (int entry = 0; entry < 8; ++entry) {
        palette[entry] = {static_cast<uint8_t>(7 * entry), static_cast<uint8_t>(63 - entry), static_cast<uint8_t>(entry)};
    }
    draftState.draft.palette = palette;
    loadPaletteToDisplay();
    uint8_t described[16][3];
    // 0xEE is 238, above the 0 to 63 levels used in these tests, so a colour that the description
    // leaves unwritten fails the comparison.
    std::memset(described, 0xEE, sizeof described);
    screenPaletteWith(palette, described);
    for (int index = 0; index < 16; ++index) {
        expectScreenColour(index, {described[index][0], described[index][1], described[index][2]});
    }
}

}  // namespace
