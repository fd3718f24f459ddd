// Screen checks for the menu and dialog tests. Text is checked cell by cell
// against the font's glyphs, on the live screen or in a snapshot taken while
// the program waited for input; a background pattern shows what a menu or
// dialog covered and whether it came back.
// `colours` gives the colour of each character in turn as a digit string
// ("3444" : the first character in colour 3, the rest in 4); a shorter string
// repeats its last digit. `lines` limits the check to the cells' top pixel
// rows (a box border may cross the rest).
#pragma once

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "draft/draft.h"
#include "test_support.h"
#include "ui/input.h"
#include "ui/font.h"
#include "ui/surface.h"

inline bool cellsShow(const PaletteImage* image, int row, int column, const char* text, const std::string& colours,
                      int lines = CELL_HEIGHT) {
    for (int i = 0; text[i] != '\0'; ++i) {
        const char digit = colours[std::min<size_t>(static_cast<size_t>(i), colours.size() - 1)];
        const int colour = digit - '0';
        const uint8_t* glyph = fontGlyphs[static_cast<unsigned char>(text[i])];
        for (int line = 0; line < lines; ++line) {
            for (int bit = 0; bit < CELL_WIDTH; ++bit) {
                const int expected = (glyph[line] & (0x80 >> bit)) ? colour : 0;
                const int x = (column + i - 1) * CELL_WIDTH + bit;
                const int y = (row - 1) * CELL_HEIGHT + line;
                const int actual = image != nullptr ? image->at(x, y) : pixelAt(x, y);
                if (actual != expected) return false;
            }
        }
    }
    return true;
}

inline bool cellsShow(int row, int column, const char* text, const std::string& colours) {
    return cellsShow(nullptr, row, column, text, colours);
}

// A menu label in its normal look: colour 3 with the hot key (its second
// character) in colour 4; `column` is where the label's first character is.
inline std::string normalLook(const char* label) {
    std::string colours(std::char_traits<char>::length(label), '3');
    if (colours.size() > 1) colours[1] = '4';
    return colours;
}

// The background pattern: yarn colours 8..15, different from the neighbours.
inline int patternAt(int x, int y) { return 8 + (x * 7 + y * 3) % 8; }

inline void paintPattern() {
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) surface.screen.pixels[y][x] = static_cast<uint8_t>(patternAt(x, y));
}

// True when every pixel of the rectangle (both corners included) shows the
// pattern.
inline bool patternIn(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (pixelAt(x, y) != patternAt(x, y)) return false;
    return true;
}

// The screen as it is now, in the form of a snapshot.
inline PaletteImage liveScreen() {
    PaletteImage image;
    image.width = SCREEN_WIDTH;
    image.height = SCREEN_HEIGHT;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) image.pixels.push_back(static_cast<uint8_t>(pixelAt(x, y)));
    return image;
}

// Snapshots taken by the script's "snap" lines, named after the running test
// so that tests run side by side never share a file. They stay in the build
// tree, to be looked at when a test fails.
inline std::string snapshotPath(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return testOutputDirectory("snapshots") + "/" + test->test_suite_name() + "_" + test->name() + "_" + name +
           ".png";
}

inline std::string snapLine(const std::string& name) { return "snap " + snapshotPath(name) + "\n"; }

inline PaletteImage snapshot(const std::string& name) {
    PaletteImage image;
    EXPECT_TRUE(readPaletteImage(snapshotPath(name), image)) << name;
    return image;
}

// The mouse as start-up sets it up: the driver's first reset answers
// presence, the set-up reads the pointer's first position.
inline void startMouse() {
    input.mousePresent = resetMouse();
    setupMouse();
}
