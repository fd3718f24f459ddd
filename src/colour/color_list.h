// The colour list of the sequence dialog: the eight colour numbers the user
// types, each with a bar of its colour, so the digits can be read off the
// screen while a sequence is typed.
#pragma once

// Draws the list into the dialog's box, whose first row is top + 2 below the
// Colors menu's box (top, left; screen cells). For colour number k (1..8):
// " COLOR" at window row top + 3 + 2k, column 16 and k at column 23, in text
// colour 3; below it a bar of colour index 7 + k, 63 x 13 pixels, from
// whole-screen pixel (8 left + 117, 16 (top + 6 + 2k) - 2) to
// (8 left + 179, 16 (top + 7 + 2k) - 6). The viewport is the whole screen
// afterwards and the text colour stays 3.
void drawColorList(int top, int left);
