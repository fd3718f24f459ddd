// The screen palette: the fixed interface colours 1..7 and the draft's eight
// yarn colours in indices 8..15. Yarns are drawn with colour indices, so a
// palette change recolours the cloth on screen at once.
#pragma once

#include <cstdint>

#include "draft/draft.h"

// The levels a palette entry and a screen colour can hold.
constexpr int MIN_LEVEL = 0;
constexpr int MAX_LEVEL = 63;

// Screen colour `index` shows the given 6-bit levels.
void setDisplayColour(int index, int red, int green, int blue);

// At program start: the start-up colours into the draft palette, and screen
// colours 1..15 loaded (index 0 is left alone).
void setStartupPalette();

// The 16 screen colours, as 6-bit red, green and blue levels, that the
// program shows once a draft with `palette` is loaded after start-up and the
// menu bar runs: colour 0 in the title bar's grey, the fixed interface colours 1..7
// and the draft's eight colours in 8..15. Nothing is loaded anywhere.
void screenPaletteWith(const Palette& palette, uint8_t levels[16][3]);

// Loads the draft's palette into screen colours 8..15.
void loadPaletteToDisplay();

// Loads one palette entry (0..7) into screen colour 8 + entry; any other
// entry names no colour of the draft and changes nothing.
void showPaletteEntry(int entry);
