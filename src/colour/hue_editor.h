// The hue editors: the red, green and blue levels of the draft's colours,
// stepped one at a time while the user watches the colour change. An editor
// writes straight into the draft's palette and loads each new level into the
// screen palette, so the woven view shows it at once without a redraw.
//
// Both editors open below the Colors menu, take the menu item's index and the
// menu's box (top, left, bottom, right; screen cells) and return 1, so the
// menu stays open. Afterwards the screen the Colors menu saved is back.
#pragma once

#include "ui/input.h"

// The single-colour editor's mouse areas over its letters, Enter and Esc.
constexpr int HUE_KEY_COUNT = 8;
extern const KeyArea HueKeys[HUE_KEY_COUNT];

// The eight-colour editor's areas: the six letters, Enter, "+" over
// "TAB +", "-", and the digits "1".."8" over the lines of the swatch list.
constexpr int PALETTE_HUE_KEY_COUNT = 17;
extern const KeyArea PaletteHueKeys[PALETTE_HUE_KEY_COUNT];

// The palette entries of the single warp and weft colours while multiColors
// is 0 (colour indices 8 and 15).
constexpr int WARP_HUE_ENTRY = 0;
constexpr int WEFT_HUE_ENTRY = 7;

// One level key on palette entry `entry` (0..7): "r", "g", "b" lower red,
// green or blue by 1, "R", "G", "B" raise it; a step past 0 or 63 rings the
// bell and leaves the level at that end. Returns 1 for a level key, 0 for any
// other key or an entry outside 0..7 (nothing changes and nothing rings).
int stepLevel(int key, int entry);

// The editor of one colour with cancel: `which` is YARN_WARP (palette entry
// 0, screen colour 8, beside the warp preview) or YARN_WEFT (entry 7, screen
// colour 15, beside the weft preview). Enter keeps the new levels; Esc puts
// back the levels the editor found, in the palette and on the screen. Any
// key other than the level keys, Enter and Esc rings the bell.
int editSingleHue(int which, int item, int top, int left, int bottom, int right);

// The Colors menu's " Hue" item: the editor of all eight colours, without
// cancel. Colour 1 is selected first; "+", Tab, Right and Down select the
// next (8 wraps to 1), "-", Up and Left the one before (1 wraps to 8), "1" to
// "8" that colour. Enter and Esc both end it, keeping every change. Any other
// key rings the bell.
int editPaletteHues(int item, int top, int left, int bottom, int right);
