// Text as the printer receives it: lines of 75 bytes, 73 character columns
// (0..72) followed by carriage return and line feed.
#pragma once

#include <cstdint>

constexpr int TEXT_LINE_BYTES = 75;
constexpr int TEXT_LINE_COLUMNS = 73;

// Fills `lineCount` lines with spaces and ends each of the first `endedLines`
// with carriage return and line feed.
void blankTextLines(uint8_t* lines, int lineCount, int endedLines);

// Copies the characters of `text`, without its terminating zero, to byte
// TEXT_LINE_BYTES * line + column of `lines` onward.
void placeText(uint8_t* lines, const char* text, int line, int column);

// The same for a number in decimal digits, its first digit at `column`;
// returns the number of characters written.
int placeNumber(uint8_t* lines, int number, int line, int column);

// A number in decimal digits whose last digit stands at `lastColumn`.
void placeNumberEndingAt(uint8_t* lines, int number, int line, int lastColumn);
