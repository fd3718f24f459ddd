// The byte layout of a draft: encodeDraft and decodeDraft.
#include <algorithm>
#include <cstring>

#include "draft/draft.h"
#include "draft/draft_file.h"

// The largest counts are what the lists of the draft record hold.
static_assert(std::tuple_size_v<Treadling> == MAX_TREADLING_COUNT + 1);
static_assert(std::tuple_size_v<Threading> == MAX_THREADING_COUNT + 1);
static_assert(std::tuple_size_v<WarpColors> == MAX_WARP_COLOUR_COUNT + 1);
static_assert(std::tuple_size_v<WeftColors> == MAX_WEFT_COLOUR_COUNT + 1);
static_assert(std::tuple_size_v<TieUp> == DRAFT_ROW_LENGTH && std::tuple_size_v<TieUp::value_type> == DRAFT_ROW_LENGTH);
static_assert(std::tuple_size_v<Treadling::value_type> == DRAFT_ROW_LENGTH);
static_assert(DRAFT_TREADLING_OFFSET == DRAFT_TIE_UP_OFFSET + DRAFT_ROW_LENGTH * DRAFT_ROW_LENGTH);
static_assert(draftFileLength(0, 0, 0, 0) == 357);
static_assert(draftFileLength(254, 254, 254, 254) == 5437);

namespace {

constexpr char DRAFT_MAGIC[DRAFT_MAGIC_LENGTH] = "TV0.994";
constexpr int LEVEL_MASK = 63;  // palette levels are 6-bit display levels

// Where each block of a draft lies, found from its four counts.
struct DraftLayout {
    int picks, ends, warpColours, weftColours;
    int threadingAt, warpColoursAt, weftColoursAt, trailerAt, length;
};

DraftLayout layoutFor(int picks, int ends, int warpColours, int weftColours) {
    DraftLayout layout{picks, ends, warpColours, weftColours, 0, 0, 0, 0, 0};
    layout.threadingAt = DRAFT_TREADLING_OFFSET + DRAFT_ROW_LENGTH * (picks + 1);
    layout.warpColoursAt = layout.threadingAt + ends + 1;
    layout.weftColoursAt = layout.warpColoursAt + warpColours + 1;
    layout.trailerAt = layout.weftColoursAt + weftColours + 1;
    layout.length = layout.trailerAt + DRAFT_TRAILER_LENGTH;
    return layout;
}

// The yarn values in the order of the trailer, after its first byte.
constexpr int TRAILER_WARP_WIDTH = 1;
constexpr int TRAILER_CONSTANT = 2;
constexpr int TRAILER_WEFT_WIDTH = 3;
constexpr int TRAILER_WEFT_GAP = 4;
constexpr int TRAILER_WARP_GAP = 5;

bool yarnInRange(const YarnGeometry& yarn) {
    return yarn.warpWidth >= 1 && yarn.weftWidth >= 1 && yarn.warpGap >= 0 && yarn.weftGap >= 0;
}

int16_t signedByte(uint8_t byte) { return static_cast<int8_t>(byte); }

// The program stores only harnesses 0..16 in the threading and colour
// indices 8..15 in the colour lists; any other cell marks a damaged file,
// and the renderer and the editors may rely on never meeting one.
bool cellsWithin(const uint8_t* cells, int count, int lowest, int highest) {
    return std::all_of(cells, cells + count, [&](uint8_t cell) { return cell >= lowest && cell <= highest; });
}

// A byte of the data, or 0 for a position the data do not reach.
uint8_t byteAt(const uint8_t* data, int length, int offset) { return offset < length ? data[offset] : 0; }

}  // namespace

int encodeDraft(const Draft& draft, uint8_t* buffer) {
    DraftLayout layout =
        layoutFor(std::min<int>(draft.treadling[0][0], MAX_TREADLING_COUNT), draft.threading[0],
                  draft.warpColors[0], std::min<int>(draft.weftColors[0], MAX_WEFT_COLOUR_COUNT));
    std::memset(buffer, 0, static_cast<size_t>(layout.length));

    std::memcpy(buffer, DRAFT_MAGIC, DRAFT_MAGIC_LENGTH);
    buffer[DRAFT_FLAGS_OFFSET] = draft.multiColors;
    buffer[DRAFT_FLAGS_OFFSET + 1] = draft.reserved;
    uint8_t* out = buffer + DRAFT_PALETTE_OFFSET;
    for (const PaletteEntry& entry : draft.palette) {
        *out++ = entry.red;
        *out++ = entry.green;
        *out++ = entry.blue;
    }
    for (const auto& row : draft.tieUp) {
        for (int16_t cell : row) *out++ = static_cast<uint8_t>(cell);
    }
    for (int row = 0; row <= layout.picks; ++row) {
        std::memcpy(out, draft.treadling[row].data(), DRAFT_ROW_LENGTH);
        out += DRAFT_ROW_LENGTH;
    }
    buffer[DRAFT_TREADLING_OFFSET] = static_cast<uint8_t>(layout.picks);
    std::memcpy(buffer + layout.threadingAt, draft.threading.data(), static_cast<size_t>(layout.ends) + 1);
    std::memcpy(buffer + layout.warpColoursAt, draft.warpColors.data(), static_cast<size_t>(layout.warpColours) + 1);
    std::memcpy(buffer + layout.weftColoursAt, draft.weftColors.data(), static_cast<size_t>(layout.weftColours) + 1);
    buffer[layout.weftColoursAt] = static_cast<uint8_t>(layout.weftColours);

    uint8_t* trailer = buffer + layout.trailerAt;
    trailer[TRAILER_WARP_WIDTH] = static_cast<uint8_t>(draft.yarn.warpWidth);
    trailer[TRAILER_CONSTANT] = 1;
    trailer[TRAILER_WEFT_WIDTH] = static_cast<uint8_t>(draft.yarn.weftWidth);
    trailer[TRAILER_WEFT_GAP] = static_cast<uint8_t>(draft.yarn.weftGap);
    trailer[TRAILER_WARP_GAP] = static_cast<uint8_t>(draft.yarn.warpGap);
    return layout.length;
}

int decodeDraft(const uint8_t* data, int length, Draft& draft) {
    if (length < 1 || data[0] != DRAFT_MAGIC[0]) return 0;

    // Each count is the first byte of its block, and the blocks follow one
    // another, so the counts are found one after the other. Everything is
    // checked before anything is stored, so a refused file changes nothing.
    int picks = byteAt(data, length, DRAFT_TREADLING_OFFSET);
    if (picks > MAX_TREADLING_COUNT) return 0;
    int threadingAt = layoutFor(picks, 0, 0, 0).threadingAt;
    int ends = byteAt(data, length, threadingAt);
    int warpColours = byteAt(data, length, threadingAt + ends + 1);
    int weftColours = byteAt(data, length, threadingAt + ends + warpColours + 2);
    if (weftColours > MAX_WEFT_COLOUR_COUNT) return 0;
    DraftLayout layout = layoutFor(picks, ends, warpColours, weftColours);
    if (layout.length > length) return 0;

    const uint8_t* trailer = data + layout.trailerAt;
    YarnGeometry yarn{signedByte(trailer[TRAILER_WARP_GAP]), signedByte(trailer[TRAILER_WARP_WIDTH]),
                      signedByte(trailer[TRAILER_WEFT_GAP]), signedByte(trailer[TRAILER_WEFT_WIDTH])};
    if (!yarnInRange(yarn)) return 0;
    if (!cellsWithin(data + layout.threadingAt + 1, ends, 0, HARNESSES)) return 0;
    if (!cellsWithin(data + layout.warpColoursAt + 1, warpColours, FIRST_YARN_COLOUR, LAST_YARN_COLOUR)) return 0;
    if (!cellsWithin(data + layout.weftColoursAt + 1, weftColours, FIRST_YARN_COLOUR, LAST_YARN_COLOUR)) return 0;
    int highestTiedHarness = signedByte(data[DRAFT_TIE_UP_OFFSET]);
    if (highestTiedHarness < 0 || highestTiedHarness > HARNESSES) return 0;

    draft.multiColors = data[DRAFT_FLAGS_OFFSET];
    draft.reserved = data[DRAFT_FLAGS_OFFSET + 1];
    const uint8_t* in = data + DRAFT_PALETTE_OFFSET;
    for (PaletteEntry& entry : draft.palette) {
        entry.red = *in++ & LEVEL_MASK;
        entry.green = *in++ & LEVEL_MASK;
        entry.blue = *in++ & LEVEL_MASK;
    }
    for (auto& row : draft.tieUp) {
        for (int16_t& cell : row) cell = signedByte(*in++);
    }
    for (int row = 0; row <= picks; ++row) {
        std::memcpy(draft.treadling[row].data(), in, DRAFT_ROW_LENGTH);
        in += DRAFT_ROW_LENGTH;
    }
    std::memcpy(draft.threading.data(), data + layout.threadingAt, static_cast<size_t>(ends) + 1);
    std::memcpy(draft.warpColors.data(), data + layout.warpColoursAt, static_cast<size_t>(warpColours) + 1);
    std::memcpy(draft.weftColors.data(), data + layout.weftColoursAt, static_cast<size_t>(weftColours) + 1);
    draft.yarn = yarn;
    return layout.length;
}
