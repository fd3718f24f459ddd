#include "colour/palette.h"

#include "draft/draft.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

struct InterfaceColour {
    int index;
    int red, green, blue;
};

// The fixed interface colours, in the order they are loaded at start-up.
constexpr InterfaceColour INTERFACE_COLOURS_BEFORE_YARNS[] = {
    {4, 63, 63, 63},  // highlighted labels and dialog text
    {3, 10, 40, 53},  // box borders, normal labels
    {1, 0, 0, 50},    // dimmed labels
    {2, 23, 24, 24},  // ground of previews and level bars
};
constexpr InterfaceColour INTERFACE_COLOURS_AFTER_YARNS[] = {
    {5, 63, 0, 0},  // red level bar, messages
    {6, 0, 63, 0},  // green level bar
    {7, 0, 0, 63},  // blue level bar
};

}  // namespace

void setDisplayColour(int index, int red, int green, int blue) {
    setPaletteColour(index, static_cast<uint32_t>(blue) * 65536 + static_cast<uint32_t>(green) * 256 +
                                static_cast<uint32_t>(red));
}

void showPaletteEntry(int entry) {
    if (entry < 0 || entry >= PALETTE_ENTRIES) return;
    const PaletteEntry& colour = draftState.draft.palette[entry];
    setDisplayColour(FIRST_YARN_COLOUR + entry, colour.red, colour.green, colour.blue);
}

void loadPaletteToDisplay() {
    for (int entry = 0; entry < PALETTE_ENTRIES; ++entry) showPaletteEntry(entry);
}

void screenPaletteWith(const Palette& palette, uint8_t levels[16][3]) {
    auto set = [&](int index, int red, int green, int blue) {
        levels[index][0] = static_cast<uint8_t>(red);
        levels[index][1] = static_cast<uint8_t>(green);
        levels[index][2] = static_cast<uint8_t>(blue);
    };
    set(COLOUR_BACKGROUND, TITLE_BAR_GREY, TITLE_BAR_GREY, TITLE_BAR_GREY);
    for (const InterfaceColour& colour : INTERFACE_COLOURS_BEFORE_YARNS) {
        set(colour.index, colour.red, colour.green, colour.blue);
    }
    for (const InterfaceColour& colour : INTERFACE_COLOURS_AFTER_YARNS) {
        set(colour.index, colour.red, colour.green, colour.blue);
    }
    for (int entry = 0; entry < PALETTE_ENTRIES; ++entry) {
        set(FIRST_YARN_COLOUR + entry, palette[entry].red, palette[entry].green, palette[entry].blue);
    }
}

void setStartupPalette() {
    draftState.draft.palette = STARTUP_PALETTE;
    for (const InterfaceColour& colour : INTERFACE_COLOURS_BEFORE_YARNS) {
        setDisplayColour(colour.index, colour.red, colour.green, colour.blue);
    }
    // The warp and weft colours of a single-coloured cloth first, then the rest.
    showPaletteEntry(0);
    showPaletteEntry(7);
    for (int entry = 1; entry <= 6; ++entry) showPaletteEntry(entry);
    for (const InterfaceColour& colour : INTERFACE_COLOURS_AFTER_YARNS) {
        setDisplayColour(colour.index, colour.red, colour.green, colour.blue);
    }
}
