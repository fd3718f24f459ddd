// The draft: the one document the program edits, draws, stores and prints,
// held with its name in one program-wide record that every subsystem reads
// and writes in place. How the draft is looked at, printed and kept between
// runs lives in the records of the layers that own those choices.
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

// The draft and its name: the document the program holds.
struct DraftState {
    Draft draft;
    char fileName[FILE_NAME_LENGTH + 1];  // empty: the draft has no file yet
};

extern DraftState draftState;

// The start-up colours of the draft palette.
extern const Palette STARTUP_PALETTE;

// A draft as the program starts with it: empty lists, the start-up palette
// and yarn geometry.
Draft startupDraft();

// The draft and its name back to their values at program start: the
// startupDraft, no name.
void resetDraftState();

// Empties threading, tie-up, treadling and both colour sequences of `draft`;
// leaves its palette, yarn geometry, multiColors and reserved alone.
void clearDraft(Draft& draft);

// 1 when `draft` cannot be printed: no warp ends, an empty tie-up (cell
// [0][0] is 0) or no picks; else 0. The Files menu then offers neither Save
// nor Print.
int draftIncomplete(const Draft& draft);

// Colour index of warp end / pick `position` (from 0 across the cloth) in
// `draft`: the repeating sequence when multiColors is on and the list is not
// empty, else 8 for the warp and 15 for the weft.
int warpColorOf(const Draft& draft, int position);
int weftColorOf(const Draft& draft, int position);
