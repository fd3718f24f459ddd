// The pages of a print job as a printer lays them out: raster images and
// lines of text placed on sheets of one paper size. Positions are in dots of
// 1/300 inch from the physical top left corner of the sheet.
#pragma once

#include <string>
#include <vector>

// A sheet size, and where the printer's logical page (its column 0 and its
// raster position 0) begins on it, as a PCL printer places it in portrait.
struct PaperSize {
    int width;        // dots
    int height;       // dots
    int logicalLeft;  // dots from the left edge of the sheet
};

constexpr PaperSize PAPER_LETTER = {2550, 3300, 75};
constexpr PaperSize PAPER_A4 = {2480, 3508, 71};

// The fixed text layout of a printer without font commands: a monospaced
// font of 10 characters per inch on lines 6 to the inch.
constexpr int CHARACTER_PITCH_DOTS = 30;
constexpr int LINE_PITCH_DOTS = 50;
constexpr int DOTS_PER_INCH = 300;

// Raster rows of one resolution sent one under the other from one left
// edge. Each row holds one bit per pixel, bit 7 of its first byte the
// leftmost, a set bit black; rows may differ in length.
struct RasterImage {
    double left;
    double top;
    int resolution;  // pixels per inch: 150 or 300
    std::vector<std::string> rows;
};

// Characters printed one after the other on one baseline, the first one's
// cell starting at `left`; each takes CHARACTER_PITCH_DOTS.
struct TextRun {
    double left;
    double baseline;
    std::string characters;
};

struct PrintedPage {
    std::vector<RasterImage> images;
    std::vector<TextRun> text;
};

struct PrintedPages {
    PaperSize paper;
    std::vector<PrintedPage> pages;
};
