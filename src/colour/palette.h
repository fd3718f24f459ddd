// The screen palette: the fixed interface colours 1..7 and the draft's eight
// yarn colours in indices 8..15. Yarns are drawn with colour indices, so a
// palette change recolours the cloth on screen at once.
#pragma once

// The levels a palette entry and a screen colour can hold.
constexpr int MIN_LEVEL = 0;
constexpr int MAX_LEVEL = 63;

// Screen colour `index` shows the given 6-bit levels.
void setDisplayColour(int index, int red, int green, int blue);

// At program start: the start-up colours into the draft palette, and screen
// colours 1..15 loaded (index 0 is left alone).
void setStartupPalette();

// Loads the draft's palette into screen colours 8..15.
void loadPaletteToDisplay();

// Loads one palette entry (0..7) into screen colour 8 + entry; any other
// entry names no colour of the draft and changes nothing.
void showPaletteEntry(int entry);
