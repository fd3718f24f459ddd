// The Yarn menu: spacing and width of warp and weft yarns.
#pragma once

struct Menu;

// Which yarn a yarn dialog works on.
constexpr int YARN_WARP = 0;
constexpr int YARN_WEFT = 1;

// The " Yarn  " bar entry: dims the bar, saves the screen under rows 2..21 of
// the menu's columns, runs `menu` (the Yarn menu) in rows 2..3 until it
// closes and puts the screen back. Returns 1.
int openYarnMenu(int entry, Menu& menu);

// The yarn dialog for `which` (YARN_WARP or YARN_WEFT), opened from the Yarn
// menu's box. Returns 1: the menu stays open.
int editYarnGeometry(int which, int item, int top, int left, int bottom, int right);

// The "wArp" and "wEft" items of the Yarn menu.
int editWarpGeometry(int item, int top, int left, int bottom, int right);
int editWeftGeometry(int item, int top, int left, int bottom, int right);
