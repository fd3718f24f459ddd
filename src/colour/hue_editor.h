// The hue editors: red, green and blue levels of the draft's colours.
#pragma once

// The Colors menu's " Hue" item: the hue editor of all eight palette entries.
// Returns 1: the menu stays open.
int editPaletteHues(int item, int top, int left, int bottom, int right);
