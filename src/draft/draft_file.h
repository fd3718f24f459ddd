// Draft files (".tvd"): the byte layout of a draft, and reading a named file
// into a given draft or writing a given draft to one. Nothing here shows a
// message; the callers tell the weaver what went wrong from the results.
//
// Every value in the file is one byte; there is no byte order and no
// checksum. The layout, with n picks, e warp ends, w warp colour entries and
// f weft colour entries:
//
//   offset                    size        content
//   0                         8           "TV0.994" and its terminating zero
//   8                         8           0, ignored on reading
//   16                        1           multiColors
//   17                        1           reserved
//   18                        24          palette, entry 0 red, green, blue, ... entry 7
//   42                        289         tieUp, row by row, cell [h][p] at 42 + 17h + p
//   331                       17(n + 1)   treadling rows 0..n; cell [0][0] is n
//   348 + 17n                 e + 1       threading cells 0..e; cell 0 is e
//   349 + 17n + e             w + 1       warpColors cells 0..w
//   350 + 17n + e + w         f + 1       weftColors cells 0..f
//   351 + 17n + e + w + f     6           0, warpWidth, 1, weftWidth, weftGap, warpGap
//
// Tie-up cells and yarn values are stored as their low 8 bits and read back
// as signed bytes.
#pragma once

#include <cstdint>

struct Draft;

constexpr int DRAFT_MAGIC_LENGTH = 8;  // "TV0.994" and its zero
constexpr int DRAFT_FLAGS_OFFSET = 16;
constexpr int DRAFT_PALETTE_OFFSET = 18;
constexpr int DRAFT_TIE_UP_OFFSET = 42;
constexpr int DRAFT_TREADLING_OFFSET = 331;
constexpr int DRAFT_ROW_LENGTH = 17;
constexpr int DRAFT_TRAILER_LENGTH = 6;

// The largest counts a draft can hold: the treadling and the weft colours
// have room for 254 entries, the threading and the warp colours for 255.
constexpr int MAX_TREADLING_COUNT = 254;
constexpr int MAX_THREADING_COUNT = 255;
constexpr int MAX_WARP_COLOUR_COUNT = 255;
constexpr int MAX_WEFT_COLOUR_COUNT = 254;

// Length of the file of a draft with these counts: 357 for an empty draft,
// 5,437 with 254 entries in each list.
constexpr int draftFileLength(int picks, int ends, int warpColours, int weftColours) {
    return DRAFT_TREADLING_OFFSET + DRAFT_ROW_LENGTH * (picks + 1) + (ends + 1) + (warpColours + 1) +
           (weftColours + 1) + DRAFT_TRAILER_LENGTH;
}

// The working buffer holds the largest draft there can be (5,439 bytes), so
// neither direction ever needs more.
constexpr int DRAFT_BUFFER_SIZE =
    draftFileLength(MAX_TREADLING_COUNT, MAX_THREADING_COUNT, MAX_WARP_COLOUR_COUNT, MAX_WEFT_COLOUR_COUNT);

// Writes `draft` in the layout above into `buffer`, which has
// DRAFT_BUFFER_SIZE bytes, and returns the length written. Bytes 8-15 and the
// trailer's first byte are written as 0. A treadling or weft colour count
// above what its list can hold (never produced by the program) is written as
// that largest count, so the file always matches the lists it carries.
int encodeDraft(const Draft& draft, uint8_t* buffer);

// Reads a draft from the first `length` bytes of `data` into `draft` and
// returns the number of bytes it takes (never 0), or 0 when the data do not
// hold a draft. Bytes after the draft are ignored. Refused, with nothing in
// `draft` changed:
// - a first byte other than 'T' (bytes 1-15 are not examined);
// - a treadling or weft colour count of 255, for which the lists have no room;
// - data shorter than the length their counts call for, wherever they end (a
//   count byte beyond the data counts as 0, so short data always fall short);
// - a warp or weft width below 1 or a gap below 0;
// - a threading cell 1..e (e the end count) above 16, the highest harness;
// - a warp or weft colour cell 1..n (n the list's count) outside the colour
//   indices 8..15;
// - a tie-up cell [0][0], the highest harness with a tie, outside 0..16 once
//   read as a signed byte (so a byte of 17 or 255 is refused there).
// The program never writes any of these, so a file holding one is damaged.
// The tie-up cells [h][p], h and p in 1..16, take any value: a byte of 255
// reads as -1 and counts as a tie like any other value but 0.
// On success every field is filled from the data: palette levels above 63
// keep their low 6 bits, tie-up cells are sign-extended, and list cells past
// each count are left as they were (the caller clears the draft first).
[[nodiscard]] int decodeDraft(const uint8_t* data, int length, Draft& draft);

// Why reading a draft file came to its end.
enum class [[nodiscard]] DraftLoad {
    READ,         // the draft was read
    CANNOT_OPEN,  // the file could not be opened or read
    NO_MEMORY,    // no memory for the working buffer
    DAMAGED,      // the file holds no draft (see decodeDraft)
};

// Reads the draft file at `path` (used unchanged) into `draft`. On READ the
// draft's lists were cleared and then every field filled from the file, as
// clearDraft followed by decodeDraft would leave it; on any other result
// `draft` is exactly as it was. A file longer than the largest draft is read
// only up to what a draft can hold.
DraftLoad loadDraftFile(const char* path, Draft& draft);

// Why writing a draft file came to its end.
enum class [[nodiscard]] DraftSave {
    SAVED,         // the whole file was written
    NO_MEMORY,     // no memory for the working buffer
    CANNOT_WRITE,  // the file could not be created or written
};

// Writes `draft` to the file at `path` (used unchanged), replacing an
// existing file without asking. Unless the result is SAVED, a previous file
// at `path` is left exactly as it was.
DraftSave saveDraftFile(const char* path, const Draft& draft);
