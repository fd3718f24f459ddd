#include "sheet/sheet_layout.h"

#include <algorithm>
#include <string>

#include "draft/draft.h"
#include "ui/font.h"

namespace {

// Ends and picks are grouped by fours, and numbered every ten.
constexpr int GROUP = 4;
constexpr int NUMBER_STEP = 10;
// The widest number along a grid: 254.
constexpr int NUMBER_DIGITS = 3;

constexpr int SMALLEST_PICTURE_CELL = 4;

// Printed cells, in tenths of a point, and the steps between their sizes.
constexpr int SMALLEST_PRINTED_CELL = 60;
constexpr int LARGEST_PRINTED_CELL = 120;
constexpr int PRINTED_CELL_STEP = 10;

SheetMetrics printedMetricsWithCell(int cell) { return {cell, 3, 8, 40, 360, 80, 48, cell * 5 / 6, cell / 2}; }

int count(int first, int last) { return std::max(last - first + 1, 0); }

int headerWidth(const SheetFacts& facts, const SheetMetrics& metrics, const std::string& windowLine) {
    size_t longest = windowLine.size();
    for (const std::string& line : facts.header) longest = std::max(longest, line.size());
    return static_cast<int>(longest) * metrics.textWidth;
}

std::string rangeText(int first, int last, const char* what) {
    if (last < first) return std::string("no ") + what;
    return std::string(what) + " " + std::to_string(first) + "-" + std::to_string(last);
}

// The header's last line: which part of the draft the page shows, and how
// to read it.
std::string windowLine(const SheetWindow& window) {
    std::string line = window.pages > 1 ? "Page " + std::to_string(window.page) + " of " +
                                              std::to_string(window.pages) + ": "
                                        : "";
    std::string range = rangeText(window.firstEnd, window.lastEnd, "ends") + ", " +
                        rangeText(window.firstPick, window.lastPick, "picks");
    if (window.pages <= 1) range[0] = static_cast<char>(range[0] - 'a' + 'A');
    return line + range + ". End 1 at the right, pick 1 at the top.";
}

int roundUpToGroup(int n) { return (n + GROUP - 1) / GROUP * GROUP; }

// Shapes are added in painting order.
struct Painter {
    SheetPage& page;
    const SheetMetrics& metrics;

    SheetShape& add(ShapeKind kind, int x, int y, int width, int height, uint8_t colour) {
        SheetShape& shape = page.shapes.emplace_back();
        shape.kind = kind;
        shape.x = x;
        shape.y = y;
        shape.width = width;
        shape.height = height;
        shape.colour = colour;
        return shape;
    }
    void rectangle(int x, int y, int width, int height, uint8_t colour) {
        add(ShapeKind::RECTANGLE, x, y, width, height, colour);
    }
    void line(int x, int y, int width, int height, uint8_t colour) { add(ShapeKind::LINE, x, y, width, height, colour); }
    void frame(int x, int y, int width, int height, int stroke, uint8_t colour) {
        add(ShapeKind::FRAME, x, y, width, height, colour).stroke = stroke;
    }
    void text(int x, int y, int height, TextAnchor anchor, std::string words) {
        SheetShape& shape = add(ShapeKind::TEXT, x, y, 0, height, INK_BLACK);
        shape.anchor = anchor;
        shape.text = std::move(words);
    }

    // A grid `columns` x `rows` cells from (left, top): thin lines between
    // its cells, heavy ones where `heavyColumn` and `heavyRow` say (between
    // groups) and round its edges. Heavy lines are painted last, so they
    // stay whole where lines cross.
    template <typename HeavyColumn, typename HeavyRow>
    void grid(int left, int top, int columns, int rows, HeavyColumn heavyColumn, HeavyRow heavyRow) {
        const int cell = metrics.cell;
        for (int pass = 0; pass < 2; ++pass) {
            const bool heavyPass = pass == 1;
            for (int i = 0; i <= columns; ++i) {
                const bool heavy = i == 0 || i == columns || heavyColumn(i);
                if (heavy != heavyPass) continue;
                const int thickness = heavy ? metrics.heavyLine : metrics.thinLine;
                line(left + i * cell, top, thickness, rows * cell + metrics.heavyLine, heavy ? INK_BLACK : INK_GRID);
            }
            for (int j = 0; j <= rows; ++j) {
                const bool heavy = j == 0 || j == rows || heavyRow(j);
                if (heavy != heavyPass) continue;
                const int thickness = heavy ? metrics.heavyLine : metrics.thinLine;
                line(left, top + j * cell, columns * cell + metrics.heavyLine, thickness, heavy ? INK_BLACK : INK_GRID);
            }
        }
    }

    // A filled square in the middle of the cell at (left, top), clear of
    // the heaviest line at its edge.
    void mark(int left, int top) {
        const int cell = metrics.cell;
        const int inset = std::max(1, (cell - metrics.heavyLine) / 5);
        const int side = cell - metrics.heavyLine - 2 * inset;
        rectangle(left + metrics.heavyLine + inset, top + metrics.heavyLine + inset, side, side, INK_BLACK);
    }
};

// The colours of a line of `length` cells, each filled in turn: runs of one
// colour become one rectangle, which keeps PDF and SVG sheets small.
template <typename ColourAt, typename Place>
void paintCellRuns(int length, ColourAt colourAt, Place place) {
    int start = 0;
    for (int i = 1; i <= length; ++i) {
        if (i < length && colourAt(i) == colourAt(start)) continue;
        // Colour indices are taken modulo 16, as the screen takes them.
        place(start, i - start, static_cast<uint8_t>(colourAt(start) & 15));
        start = i;
    }
}

// Whether a line after end, pick, shaft or treadle `number` (counted from 1)
// closes a group of four and is drawn heavy.
bool closesGroup(int number) { return number > 0 && number % GROUP == 0; }

// Whether end or pick `number` has its number printed beside the grid.
bool numbered(int number) { return number == 1 || number % NUMBER_STEP == 0; }

}  // namespace

SheetFrame sheetFrame(const SheetFacts& facts, const SheetMetrics& metrics, const SheetWindow& window) {
    SheetFrame frame{};
    frame.gridShafts = std::max(facts.shafts, 1);
    frame.gridTreadles = std::max(facts.treadles, 1);
    frame.headerTop = metrics.margin;
    frame.lineStep = metrics.textHeight + metrics.textHeight / 4;
    const int headerLines = static_cast<int>(facts.header.size()) + 1;
    frame.numbersTop = frame.headerTop + headerLines * frame.lineStep + metrics.gap;
    frame.warpBarTop = frame.numbersTop + metrics.numberHeight + metrics.gap / 2;
    frame.threadingTop = frame.warpBarTop + metrics.cell + metrics.gap;
    frame.drawdownTop = frame.threadingTop + frame.gridShafts * metrics.cell + metrics.gap;
    frame.drawdownLeft = metrics.margin;
    frame.tieUpLeft = frame.drawdownLeft + count(window.firstEnd, window.lastEnd) * metrics.cell + metrics.gap;
    frame.weftBarLeft = frame.tieUpLeft + frame.gridTreadles * metrics.cell + metrics.gap;
    frame.numbersLeft = frame.weftBarLeft + metrics.cell + metrics.gap;
    frame.gridsWidth = frame.numbersLeft + NUMBER_DIGITS * metrics.numberWidth + metrics.margin;
    const int textWidth = 2 * metrics.margin + headerWidth(facts, metrics, windowLine(window));
    frame.width = std::max(frame.gridsWidth, textWidth);
    frame.height =
        frame.drawdownTop + count(window.firstPick, window.lastPick) * metrics.cell + metrics.heavyLine + metrics.margin;
    return frame;
}

SheetMetrics pictureMetrics(const SheetFacts& facts) {
    SheetMetrics metrics{};
    const SheetWindow whole = wholeDraft(facts);
    for (int cell = MAX_PICTURE_CELL; cell >= SMALLEST_PICTURE_CELL; --cell) {
        metrics = {cell, 1, 2, GLYPH_WIDTH, 2 * GLYPH_WIDTH, GLYPH_HEIGHT, GLYPH_WIDTH, GLYPH_HEIGHT, GLYPH_WIDTH};
        const SheetFrame frame = sheetFrame(facts, metrics, whole);
        if (frame.width <= MAX_PICTURE_SIDE && frame.height <= MAX_PICTURE_SIDE) break;
    }
    return metrics;
}

SheetMetrics printedMetrics(const SheetFacts& facts, const SheetPaper& paper) {
    for (int cell = LARGEST_PRINTED_CELL; cell > SMALLEST_PRINTED_CELL; cell -= PRINTED_CELL_STEP) {
        const SheetMetrics metrics = printedMetricsWithCell(cell);
        if (splitIntoPages(facts, metrics, paper).size() == 1) return metrics;
    }
    return printedMetricsWithCell(SMALLEST_PRINTED_CELL);
}

SheetWindow wholeDraft(const SheetFacts& facts) {
    return {1, facts.drawdown.ends, 1, facts.drawdown.picks, 1, 1};
}

std::vector<SheetWindow> splitIntoPages(const SheetFacts& facts, const SheetMetrics& metrics, const SheetPaper& paper) {
    const int ends = facts.drawdown.ends;
    const int picks = facts.drawdown.picks;
    // What a page needs besides the cells of the ends and picks it shows.
    const SheetFrame empty = sheetFrame(facts, metrics, {1, 0, 1, 0, 1, 2});
    auto fitting = [&](int room, int fixed) {
        const int cells = (room - fixed) / metrics.cell / GROUP * GROUP;
        return std::max(cells, GROUP);
    };
    // The header's text is as wide on every page, and fits the paper.
    int endsPerPage = fitting(paper.width, empty.gridsWidth);
    int picksPerPage = fitting(paper.height, empty.height);
    const int columns = std::max((ends + endsPerPage - 1) / endsPerPage, 1);
    const int rows = std::max((picks + picksPerPage - 1) / picksPerPage, 1);
    endsPerPage = std::max(roundUpToGroup((ends + columns - 1) / columns), GROUP);
    picksPerPage = std::max(roundUpToGroup((picks + rows - 1) / rows), GROUP);
    const int usedColumns = std::max((ends + endsPerPage - 1) / endsPerPage, 1);
    const int usedRows = std::max((picks + picksPerPage - 1) / picksPerPage, 1);
    std::vector<SheetWindow> pages;
    for (int row = 0; row < usedRows; ++row) {
        for (int column = 0; column < usedColumns; ++column) {
            const int firstEnd = column * endsPerPage + 1;
            const int firstPick = row * picksPerPage + 1;
            pages.push_back({firstEnd, std::min(ends, firstEnd + endsPerPage - 1), firstPick,
                             std::min(picks, firstPick + picksPerPage - 1), 0, usedColumns * usedRows});
        }
    }
    for (size_t i = 0; i < pages.size(); ++i) pages[i].page = static_cast<int>(i) + 1;
    return pages;
}

SheetPage drawSheetPage(const Draft& draft, const SheetFacts& facts, const SheetMetrics& metrics,
                        const SheetWindow& window, const SheetPaper* paper) {
    const SheetFrame frame = sheetFrame(facts, metrics, window);
    SheetPage page;
    page.width = paper != nullptr ? paper->width : frame.width;
    page.height = paper != nullptr ? paper->height : frame.height;
    Painter painter{page, metrics};
    const int cell = metrics.cell;
    const int ends = count(window.firstEnd, window.lastEnd);
    const int picks = count(window.firstPick, window.lastPick);
    const int shafts = frame.gridShafts;
    const int treadles = frame.gridTreadles;
    auto endAt = [&](int column) { return window.lastEnd - column; };
    auto pickAt = [&](int row) { return window.firstPick + row; };
    auto columnX = [&](int column) { return frame.drawdownLeft + column * cell; };
    auto rowY = [&](int row) { return frame.drawdownTop + row * cell; };
    auto shaftY = [&](int shaft) { return frame.threadingTop + (shafts - shaft) * cell; };
    auto treadleX = [&](int treadle) { return frame.tieUpLeft + (treadle - 1) * cell; };

    painter.rectangle(0, 0, page.width, page.height, INK_PAPER);

    // The colour bars and the drawdown's cells.
    paintCellRuns(ends, [&](int column) { return warpColorOf(draft, endAt(column) - 1); },
                  [&](int column, int length, uint8_t colour) {
                      painter.rectangle(columnX(column), frame.warpBarTop, length * cell, cell, colour);
                  });
    paintCellRuns(picks, [&](int row) { return weftColorOf(draft, pickAt(row) - 1); },
                  [&](int row, int length, uint8_t colour) {
                      painter.rectangle(frame.weftBarLeft, rowY(row), cell, length * cell, colour);
                  });
    for (int row = 0; row < picks; ++row) {
        const int pick = pickAt(row);
        const int weft = weftColorOf(draft, pick - 1);
        paintCellRuns(
            ends,
            [&](int column) {
                const int end = endAt(column);
                return facts.drawdown.up(end, pick) ? warpColorOf(draft, end - 1) : weft;
            },
            [&](int column, int length, uint8_t colour) {
                painter.rectangle(columnX(column), rowY(row), length * cell, cell, colour);
            });
    }

    // The grids. A line at boundary i of the ends' columns lies left of end
    // lastEnd - i; of the picks' rows, below pick firstPick + j - 1; of the
    // shafts' rows, above shaft shafts - j; of the treadles' columns, right
    // of treadle i.
    auto endGroup = [&](int i) { return closesGroup(endAt(i)); };
    auto pickGroup = [&](int j) { return closesGroup(pickAt(j) - 1); };
    auto shaftGroup = [&](int j) { return closesGroup(shafts - j); };
    auto treadleGroup = [&](int i) { return closesGroup(i); };
    auto none = [](int) { return false; };
    painter.grid(frame.drawdownLeft, frame.warpBarTop, ends, 1, endGroup, none);
    painter.grid(frame.drawdownLeft, frame.threadingTop, ends, shafts, endGroup, shaftGroup);
    painter.grid(frame.tieUpLeft, frame.threadingTop, treadles, shafts, treadleGroup, shaftGroup);
    painter.grid(frame.drawdownLeft, frame.drawdownTop, ends, picks, endGroup, pickGroup);
    painter.grid(frame.tieUpLeft, frame.drawdownTop, treadles, picks, treadleGroup, pickGroup);
    painter.grid(frame.weftBarLeft, frame.drawdownTop, 1, picks, none, pickGroup);

    // The marks of the threading, the tie-up and the treadling.
    for (int column = 0; column < ends; ++column) {
        const int shaft = draft.threading[endAt(column)];
        if (shaft >= 1 && shaft <= shafts) painter.mark(columnX(column), shaftY(shaft));
    }
    for (int shaft = 1; shaft <= std::min(shafts, HARNESSES); ++shaft) {
        for (int treadle = 1; treadle <= std::min(treadles, PEDALS); ++treadle) {
            if (draft.tieUp[shaft][treadle] != 0) painter.mark(treadleX(treadle), shaftY(shaft));
        }
    }
    for (int row = 0; row < picks; ++row) {
        for (int treadle = 1; treadle <= std::min(treadles, PEDALS); ++treadle) {
            if (draft.treadling[pickAt(row)][treadle] != 0) painter.mark(treadleX(treadle), rowY(row));
        }
    }

    // The long floats, each outlined as one piece where it crosses this
    // page, inside its own cells: the outline, then a line of paper inside
    // it that keeps it apart from a yarn of the outline's colour.
    const int inset = metrics.heavyLine;
    const int stroke = std::max(metrics.heavyLine, cell / 6);
    for (const FloatSpan& span : facts.longFloats) {
        int firstColumn, lastColumn, firstRow, lastRow;
        if (span.warp) {
            if (span.line < window.firstEnd || span.line > window.lastEnd) continue;
            firstColumn = lastColumn = window.lastEnd - span.line;
            firstRow = std::max(span.first, window.firstPick) - window.firstPick;
            lastRow = std::min(span.last, window.lastPick) - window.firstPick;
        } else {
            if (span.line < window.firstPick || span.line > window.lastPick) continue;
            firstRow = lastRow = span.line - window.firstPick;
            firstColumn = window.lastEnd - std::min(span.last, window.lastEnd);
            lastColumn = window.lastEnd - std::max(span.first, window.firstEnd);
        }
        if (firstColumn > lastColumn || firstRow > lastRow) continue;
        const int x = columnX(firstColumn) + inset;
        const int y = rowY(firstRow) + inset;
        const int width = (lastColumn - firstColumn + 1) * cell - inset;
        const int height = (lastRow - firstRow + 1) * cell - inset;
        painter.frame(x, y, width, height, stroke, INK_OUTLINE);
        painter.frame(x + stroke, y + stroke, width - 2 * stroke, height - 2 * stroke, metrics.thinLine, INK_PAPER);
    }

    // The header and the numbers.
    int lineTop = frame.headerTop;
    for (const std::string& line : facts.header) {
        painter.text(metrics.margin, lineTop, metrics.textHeight, TextAnchor::START, line);
        lineTop += frame.lineStep;
    }
    painter.text(metrics.margin, lineTop, metrics.textHeight, TextAnchor::START, windowLine(window));
    const int numberHeight = metrics.numberHeight;
    for (int column = 0; column < ends; ++column) {
        if (!numbered(endAt(column))) continue;
        painter.text(columnX(column) + cell / 2, frame.numbersTop, numberHeight, TextAnchor::MIDDLE,
                     std::to_string(endAt(column)));
    }
    for (int row = 0; row < picks; ++row) {
        if (!numbered(pickAt(row))) continue;
        painter.text(frame.numbersLeft, rowY(row) + cell / 2 - numberHeight / 2, numberHeight, TextAnchor::START,
                     std::to_string(pickAt(row)));
    }
    // Shafts and treadles are numbered one by one where the numbers fit,
    // else the first and every fourth.
    const int shaftStep = cell >= numberHeight ? 1 : GROUP;
    for (int shaft = 1; shaft <= shafts; ++shaft) {
        if (shaft != 1 && shaft % shaftStep != 0) continue;
        painter.text(frame.weftBarLeft, shaftY(shaft) + cell / 2 - numberHeight / 2, numberHeight, TextAnchor::START,
                     std::to_string(shaft));
    }
    const int treadleStep = 2 * cell >= 5 * metrics.numberWidth ? 1 : GROUP;
    for (int treadle = 1; treadle <= treadles; ++treadle) {
        if (treadle != 1 && treadle % treadleStep != 0) continue;
        painter.text(treadleX(treadle) + cell / 2, frame.numbersTop, numberHeight, TextAnchor::MIDDLE,
                     std::to_string(treadle));
    }
    return page;
}
