// The draft sheet laid out on an abstract page, in the conventions most
// handweaving books and programs print: the threading across the top, read
// from the right (end 1 is the rightmost column) with shaft 1 as its bottom
// row; the tie-up at the top right for a rising shed (a mark lifts that
// shaft), its rows the threading's shafts and its columns the treadles from
// 1 at the left; the treadling down the right, read from the top, under the
// tie-up's columns; and the drawdown where they meet, each crossing a cell
// in the warp's colour where the warp is up and the weft's where it is down.
// A bar of the warp colours lies above the threading and one of the weft
// colours beside the treadling. Ends and picks are grouped by fours with
// heavier lines and numbered every ten (and the first); a header above says
// what the draft is.
#pragma once

#include <vector>

#include "draft/draft.h"
#include "sheet/sheet_facts.h"
#include "sheet/sheet_page.h"

// Sizes in page units.
struct SheetMetrics {
    int cell;          // the side of a grid cell
    int thinLine;      // the lines between cells
    int heavyLine;     // every fourth line and the edges of a grid
    int gap;           // between neighbouring grids and bars
    int margin;        // around the whole sheet
    int textHeight;    // a header line
    int textWidth;     // the widest character of a header line
    int numberHeight;  // the numbers along the grids
    int numberWidth;   // the widest digit of those numbers
};

// The part of the draft a page shows: ends firstEnd..lastEnd and picks
// firstPick..lastPick (empty ranges when the draft has no ends or picks),
// on page `page` of `pages`.
struct SheetWindow {
    int firstEnd;
    int lastEnd;
    int firstPick;
    int lastPick;
    int page;
    int pages;
};

// A sheet of paper in page units.
struct SheetPaper {
    int width;
    int height;
};

// Printed sheets are laid out in tenths of a point.
constexpr int PAGE_UNITS_PER_POINT = 10;
constexpr SheetPaper LETTER_SHEET{6120, 7920};  // 8.5 x 11 inches
constexpr SheetPaper A4_SHEET{5953, 8419};      // 210 x 297 millimetres

// Printed sheets: cells of 6 points (12 to the inch), or larger, up to 12
// points, when the whole draft then fits on one sheet of `paper`; the
// header in 8-point type and the numbers five sixths of a cell high.
SheetMetrics printedMetrics(const SheetFacts& facts, const SheetPaper& paper);

// The largest side a picture of the sheet may have, and the largest cell it
// is drawn with.
constexpr int MAX_PICTURE_SIDE = 3999;
constexpr int MAX_PICTURE_CELL = 16;

// A picture of the whole sheet in pixels, with the 8 x 16 glyphs of the
// screen's font: the largest cell up to MAX_PICTURE_CELL that keeps the
// picture within MAX_PICTURE_SIDE pixels on each side.
SheetMetrics pictureMetrics(const SheetFacts& facts);

// The whole draft on one page.
SheetWindow wholeDraft(const SheetFacts& facts);

// The pages a draft too large for one sheet of `paper` is split into, row of
// pages by row of pages from pick 1 down, and in each row from end 1 on.
// Every page holds as many ends and picks as fit, in whole groups of four,
// shared out evenly among the pages of a row or a column.
std::vector<SheetWindow> splitIntoPages(const SheetFacts& facts, const SheetMetrics& metrics, const SheetPaper& paper);

// Draws `window` of the sheet of `draft` (with its facts) onto a page: as
// large as the drawing needs, or the size of `paper` when one is given.
SheetPage drawSheetPage(const Draft& draft, const SheetFacts& facts, const SheetMetrics& metrics,
                        const SheetWindow& window, const SheetPaper* paper = nullptr);

// Where the parts of a page of `window` lie. The drawdown's column of end e
// is window.lastEnd - e and its row of pick p is p - window.firstPick; the
// threading shares its columns and the treadling its rows; the threading's
// and the tie-up's row of shaft h is gridShafts - h, the tie-up's and the
// treadling's column of treadle t is t - 1.
struct SheetFrame {
    int gridShafts;    // rows of the threading and the tie-up, at least 1
    int gridTreadles;  // columns of the tie-up and the treadling, at least 1
    int headerTop;
    int lineStep;      // from one header line to the next
    int numbersTop;    // the end and treadle numbers
    int warpBarTop;
    int threadingTop;
    int drawdownTop;
    int drawdownLeft;
    int tieUpLeft;
    int weftBarLeft;
    int numbersLeft;   // the pick numbers
    int gridsWidth;    // of the grids and their numbers with the margins
    int width;         // of everything with its margins
    int height;
};
SheetFrame sheetFrame(const SheetFacts& facts, const SheetMetrics& metrics, const SheetWindow& window);
