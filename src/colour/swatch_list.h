// The swatch list of the eight-colour hue editor: one line per colour of the
// draft's palette, its number and a patch of the colour itself, the colour
// being edited highlighted.
#pragma once

// One line: " COLOR" and the colour number (index - 7) at window row row + 8,
// columns 1 and 8 of the current text window, in text colour 4 when
// highlighted, else 3; then, in whole-screen coordinates, the rectangle from
// pixel ((left + 9) * 8, (row + 9) * 16) to ((left + 21) * 8, (row + 10) * 16)
// filled with colour `index`. The viewport is the whole screen afterwards.
// An index outside 8..15 names no colour of the draft and draws nothing.
void drawSwatch(int row, int left, int index, bool highlighted);

// The eight lines for colour indices 8..15 at rows top + 2, top + 4, ...,
// top + 16, the one of `selected` highlighted.
void drawSwatchList(int top, int left, int selected);
