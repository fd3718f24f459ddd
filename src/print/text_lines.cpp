/*
 * Fills and overwrites a caller's buffer of fixed-width printer lines: blankTextLines must run
 * first, since the placing functions write characters only and check no bounds.
 */
#include "print/text_lines.h"

#include <cstdio>
#include <cstring>

namespace {

struct Digits {
    char text[12];
    int length;
};

Digits digitsOf(int number) {
    Digits digits{};
    // Twelve bytes hold the longest 32-bit value, "-2147483648", and its terminating zero.
    digits.length = std::snprintf(digits.text, sizeof digits.text, "%d", number);
    return digits;
}

}  // namespace

void blankTextLines(uint8_t* lines, int lineCount, int endedLines) {
    std::memset(lines, ' ', static_cast<std::size_t>(lineCount) * TEXT_LINE_BYTES);
    for (int line = 0; line < endedLines; ++line) {
        lines[TEXT_LINE_BYTES * line + TEXT_LINE_COLUMNS] = '\r';
        lines[TEXT_LINE_BYTES * line + TEXT_LINE_COLUMNS + 1] = '\n';
    }
}

void placeText(uint8_t* lines, const char* text, int line, int column) {
    std::memcpy(lines + TEXT_LINE_BYTES * line + column, text, std::strlen(text));
}

int placeNumber(uint8_t* lines, int number, int line, int column) {
    const Digits digits = digitsOf(number);
    placeText(lines, digits.text, line, column);
    return digits.length;
}

void placeNumberEndingAt(uint8_t* lines, int number, int line, int lastColumn) {
    const Digits digits = digitsOf(number);
    // The + 1 counts the last column itself: 12 ending at column 2 starts at 2 - 2 + 1 = 1.
    placeText(lines, digits.text, line, lastColumn - digits.length + 1);
}
