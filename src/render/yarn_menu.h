// The Yarn menu: spacing and width of warp and weft yarns. The dialog changes
// the gap and width of the chosen yarn in the draft in place; the woven view
// shows them at its next redraw.
#pragma once

#include "ui/input.h"

struct Menu;

// Which yarn a yarn dialog works on.
constexpr int YARN_WARP = 0;
constexpr int YARN_WEFT = 1;

// The bounds the dialog keeps: a gap of 0 or more, a width of 1 or more, and
// neither above 127, the largest a draft file keeps and reads back.
constexpr int MIN_YARN_GAP = 0;
constexpr int MIN_YARN_WIDTH = 1;
constexpr int MAX_YARN_SIZE = 127;

// The dialog's mouse areas, over the lines that name their keys: "i", "d",
// "w", "n", Enter and Esc, relative to the dialog's window.
constexpr int YARN_KEY_COUNT = 6;
extern const KeyArea YarnKeys[YARN_KEY_COUNT];

// Room for any ends-per-inch text and its end; the longest the program can
// show is "255 epi".
constexpr int ENDS_PER_INCH_TEXT_SIZE = 16;

// The sett of yarns `pitch` pixels apart on a screen of `pixelsPerInch`:
// pixelsPerInch / pitch rounded half up. A pitch below 1 is taken as 1.
int yarnsPerInch(int pixelsPerInch, int pitch);

// Writes the sett of yarns `pitch` pixels apart at the screen calibration
// `pixelsPerInch`, as yarnsPerInch gives it, with one leading space when it
// is below 10, then " epi" ("18 epi", " 8 epi").
void formatEndsPerInch(char (&text)[ENDS_PER_INCH_TEXT_SIZE], int pixelsPerInch, int pitch);

// The " Yarn  " bar entry: dims the bar, saves the screen under rows 2..21 of
// the menu's columns, runs `menu` (the Yarn menu) in rows 2..3 until it
// closes and puts the screen back. Returns 1.
int openYarnMenu(int entry, Menu& menu);

// The yarn dialog for `which` (YARN_WARP or YARN_WEFT), opened below the
// Yarn menu's box (top, left)-(bottom, right) with `item` marked in the menu.
// "i" and "d" widen and narrow the gap; "w" and "n" make the yarn wider or
// narrower at the gap's expense, keeping the pitch; either case of a letter
// works. A step past a bound rings the bell and keeps the bound. Enter keeps
// the new values, Esc puts back those the dialog found. The preview and the
// ends per inch follow every step. Afterwards the screen the Yarn menu saved
// is back. Returns 1: the menu stays open.
int editYarnGeometry(int which, int item, int top, int left, int bottom, int right);

// The "wArp" and "wEft" items of the Yarn menu.
int editWarpGeometry(int item, int top, int left, int bottom, int right);
int editWeftGeometry(int item, int top, int left, int bottom, int right);
