// The draft: the one document the program edits, draws, stores and prints,
// held in one program-wide record together with the program's view flags and
// settings. Every subsystem reads and writes it in place.
#pragma once

#include <array>
#include <cstdint>

constexpr int HARNESSES = 16;
constexpr int PEDALS = 16;
constexpr int MAX_ENDS = 254;
constexpr int MAX_PICKS = 254;
constexpr int MAX_COLOUR_ENTRIES = 254;
constexpr int PALETTE_ENTRIES = 8;
constexpr int FILE_NAME_LENGTH = 8;

// Colour forms: a colour number 1..8 is what the user types and reads, a
// colour index 8..15 is what the sequences store and the drawing uses, a
// palette entry 0..7 is a position in the palette.
constexpr int FIRST_YARN_COLOUR = 8;  // colour index of colour number 1
constexpr int LAST_YARN_COLOUR = FIRST_YARN_COLOUR + PALETTE_ENTRIES - 1;  // of colour number 8
constexpr int DEFAULT_WARP_COLOUR = 8;
constexpr int DEFAULT_WEFT_COLOUR = 15;

struct PaletteEntry {
    uint8_t red, green, blue;  // 0..63
    bool operator==(const PaletteEntry&) const = default;
};

using Palette = std::array<PaletteEntry, PALETTE_ENTRIES>;
// [harness][pedal], 1..16 each; cell [0][0] is the highest harness with a tie.
using TieUp = std::array<std::array<int16_t, PEDALS + 1>, HARNESSES + 1>;
// Row p (1..254) is pick p, cell q (1..16) is 1 when pedal q is pressed;
// cell [0][0] is the number of picks.
using Treadling = std::array<std::array<uint8_t, PEDALS + 1>, MAX_PICKS + 1>;
// Cell 0 is the number of ends, cell e the harness of end e (0: none).
using Threading = std::array<uint8_t, 256>;
// Cell 0 is the number of entries, cells 1..n colour indices 8..15.
using WarpColors = std::array<uint8_t, 256>;
using WeftColors = std::array<uint8_t, 255>;

struct YarnGeometry {
    int16_t warpGap;
    int16_t warpWidth;
    int16_t weftGap;
    int16_t weftWidth;
    bool operator==(const YarnGeometry&) const = default;
};

// Fields in the order the draft file stores them.
struct Draft {
    uint8_t multiColors;
    uint8_t reserved;
    Palette palette;
    TieUp tieUp;
    Treadling treadling;
    Threading threading;
    WarpColors warpColors;
    WeftColors weftColors;
    YarnGeometry yarn;
    bool operator==(const Draft&) const = default;
};

// The screen calibration's range: the lengths the calibration line can
// take, and what the settings file may restore.
constexpr int MIN_PIXELS_PER_INCH = 24;
constexpr int MAX_PIXELS_PER_INCH = 119;
// The calibration the program starts with, before the settings file is read.
constexpr int STARTUP_PIXELS_PER_INCH = 70;

// The draft, its name and the program-wide flags and settings: everything a
// run of the program shares, in one place.
struct ProgramState {
    Draft draft;
    char fileName[FILE_NAME_LENGTH + 1];  // empty: the draft has no file yet

    // View and device flags.
    uint8_t backView;
    uint8_t shownBack;
    int8_t zoom;
    int8_t shownZoom;
    uint8_t drawingWeave;
    uint8_t drawFromRight;
    uint8_t printerOk;

    // Settings kept in the settings file.
    uint8_t hpCompatible;
    uint8_t weaveSampleOn;
    uint8_t graphicTieUpOn;
    uint8_t numericTieUpOn;
    uint8_t multiColorsDefault;
    uint8_t pixelsPerInch;
};

extern ProgramState state;

// The start-up colours of the draft palette.
extern const Palette STARTUP_PALETTE;

// A draft as the program starts with it: empty lists, the start-up palette
// and yarn geometry.
Draft startupDraft();

// Everything back to its value at program start: empty lists, start-up
// palette and yarn geometry, flags and settings at their defaults.
void resetProgramState();

// Empties threading, tie-up, treadling and both colour sequences of `draft`;
// leaves its palette, yarn geometry, multiColors and reserved alone. Without
// an argument it clears the program-wide draft, whose file name stays too.
void clearDraft(Draft& draft);
void clearDraft();

// 1 when `draft` cannot be printed: no warp ends, an empty tie-up (cell
// [0][0] is 0) or no picks; else 0. The Files menu then offers neither Save
// nor Print.
int draftIncomplete(const Draft& draft);

// Colour index of warp end / pick `position` (from 0 across the cloth) in
// `draft`: the repeating sequence when multiColors is on and the list is not
// empty, else 8 for the warp and 15 for the weft. The forms without a draft
// read the program-wide one.
int warpColorOf(const Draft& draft, int position);
int weftColorOf(const Draft& draft, int position);
int warpColorOf(int position);
int weftColorOf(int position);
