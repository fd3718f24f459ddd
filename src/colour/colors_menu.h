// The Colors menu: the warp and weft colour sequences, or the single warp and
// weft colours while multiColors is 0.
#pragma once

struct Menu;

// The " Colors  " bar entry: dims the bar, saves the screen under rows 2..29 of
// the menu's columns and runs `withHue` (multiColors on) or `plain`
// (multiColors 0), choosing again after every run, until one closes; then puts
// the screen back. Returns 1.
int openColorsMenu(int entry, Menu& plain, Menu& withHue);

// The "wArp" and "wEft" items: while multiColors is 0 the single-colour hue
// editor of the warp (palette entry 0) or weft (entry 7) colour; with
// multiColors on the sequence dialog of the warp or weft. They return what the
// dialog returns.
int colorsWarpAction(int item, int top, int left, int bottom, int right);
int colorsWeftAction(int item, int top, int left, int bottom, int right);
