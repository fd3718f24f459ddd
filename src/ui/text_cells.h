// The text-cell toolkit every dialog is built on: text at a cell, boxes with
// borders, the title bar, the one-line message and its pause, and dropping
// typed-ahead keys. Rows and columns count 8 x 16 cells from 1; positions are
// relative to the current text window.
#pragma once

// Colour roles of the interface.
constexpr int COLOUR_BACKGROUND = 0;
// The grey (the same 6-bit level of red, green and blue) that clearing the
// title bar loads into the background colour, where it stays while the main
// menu bar runs.
constexpr int TITLE_BAR_GREY = 18;
constexpr int COLOUR_DIMMED = 1;
constexpr int COLOUR_BORDER = 3;   // box borders, menu labels, the title line
constexpr int COLOUR_TEXT = 4;     // dialog text, frames, current item, hot keys
constexpr int COLOUR_MESSAGE = 5;  // messages and warnings

// Moves the text position to (row, column) of the current window and writes
// the text in the current text colour.
void printAt(const char* text, int row, int column);

// Makes the cell rectangle the text window, clears it to colour 0 and draws
// its border in graphics colour 3, one pixel outside the window at the sides
// and below and four pixels above it.
void openBox(int top, int left, int bottom, int right);

// Draws a second, wider border in graphics colour 4 around a cell rectangle,
// without changing the text window or clearing anything.
void frameBox(int top, int left, int bottom, int right);

// Makes the cell rectangle the text window and clears it, without a border.
void clearBox(int top, int left, int bottom, int right);

// Makes rows 1-2 the text window, sets screen colour 0 to 18, 18, 18 and
// clears them.
void clearTitleBar();

// Writes the text in colour 5 at row 1, column 1 of the current window,
// followed by eight spaces that wipe a longer earlier message, then pauses
// three times. The text colour stays 5.
void showMessage(const char* text);

// The toolkit's pause: waits until the seconds clock ticks, more than 0 and
// at most 1 second. Keys typed meanwhile stay waiting. It cannot be called
// plain pause(): the C library's pause() of <unistd.h>, which the C++
// standard headers bring in, already has that name and waits for a signal.
void pauseTick();

// Reads and drops every key that is waiting. Mouse buttons are not touched.
void flushKeys();

// Rings the bell: the answer of every dialog to a key it does not handle.
void ringBell();
