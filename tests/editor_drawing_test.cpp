// The draft editor's screen: the geometry for every number of harnesses and
// pedals, a whole screen compared pixel by pixel with a model of its grids
// built here from the geometry alone, the strips and labels after scrolling,
// the number labels and the focus frames.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "draft/draft.h"
#include "editor_fixture.h"
#include "editor/draft_editor.h"
#include "editor/editor_drawing.h"
#include "editor/editor_state.h"
#include "screen_checks.h"
#include "shell/menu_tables.h"
#include "test_support.h"
#include "ui/font.h"
#include "ui/surface.h"

namespace {

constexpr int TIE_UP_ENTRY = 0;

TEST(EditorLayout, FollowsTheNumbersOfHarnessesAndPedals) {
    const struct {
        int sheds, pedals;
        EditorLayout expected;
    } cases[] = {
        // lineGroup, cellSize, originY, originX, gridTop, gridRight, threadingRight, threadingLeft,
        // visibleEnds, treadlingTop, treadlingBottom, visiblePicks
        {8, 8, {4, 13, 112, 528, 8, 632, 515, 21, 38, 125, 463, 26}},
        {16, 16, {8, 8, 144, 504, 16, 632, 496, 8, 61, 152, 472, 40}},
        {2, 2, {4, 13, 48, 608, 22, 634, 595, 23, 44, 61, 464, 31}},
        {4, 9, {8, 13, 64, 512, 12, 629, 499, 18, 37, 77, 467, 30}},
        {4, 8, {4, 13, 64, 528, 12, 632, 515, 21, 38, 77, 467, 30}},
        {12, 3, {4, 10, 128, 600, 8, 630, 590, 10, 58, 138, 468, 33}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sheds) + " x " + std::to_string(c.pedals));
        EXPECT_EQ(layoutFor(c.sheds, c.pedals), c.expected);
    }
}

TEST(EditorLayout, EveryCountKeepsTheEditorInsideTheSavedScreen) {
    // The editor saves the band down to y 240 and the column from x 407.
    for (int sheds = 2; sheds <= 16; ++sheds) {
        for (int pedals = 2; pedals <= 16; ++pedals) {
            SCOPED_TRACE(std::to_string(sheds) + " x " + std::to_string(pedals));
            const EditorLayout l = layoutFor(sheds, pedals);
            EXPECT_LE(l.originY, 144);
            EXPECT_GE(l.originX, 504);
            EXPECT_GE(l.gridTop, 0);
            EXPECT_LE(l.gridRight, 639);
            EXPECT_GE(l.threadingLeft - l.cellSize, 0);
            EXPECT_EQ((l.threadingRight - l.threadingLeft) % l.cellSize, 0);
            EXPECT_EQ((l.treadlingBottom - l.treadlingTop) % l.cellSize, 0);
            EXPECT_GT(l.visibleEnds, 0);
            EXPECT_GT(l.visiblePicks, 0);
        }
    }
}

// An expected screen: a colour for each pixel the model knows, -1 elsewhere.
struct Model {
    std::vector<int> pixels = std::vector<int>(SCREEN_WIDTH * SCREEN_HEIGHT, -1);
    int& at(int x, int y) { return pixels[static_cast<size_t>(y) * SCREEN_WIDTH + x]; }
    void fill(int x1, int y1, int x2, int y2, int colour) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) at(x, y) = colour;
    }
    void outline(int x1, int y1, int x2, int y2, int colour) {
        fill(x1, y1, x2, y1, colour);
        fill(x1, y2, x2, y2, colour);
        fill(x1, y1, x1, y2, colour);
        fill(x2, y1, x2, y2, colour);
    }
};

// The 8 x 8 editor, worked out by hand: cells of 13 pixels, the tie-up's
// lower-left corner at (528, 112), threading from x 21 to 515 with 38 ends,
// treadling from y 125 to 463 with 26 picks, every fourth line thick.
constexpr int CELL = 13, OX = 528, OY = 112, TOP = 8, RIGHT = 632;
constexpr int T_RIGHT = 515, T_LEFT = 21, ENDS = 38;
constexpr int P_TOP = 125, P_BOTTOM = 463, PICKS = 26;
constexpr int INK = 4, THIN = 3, FOCUS = 1;

int lineColour(int i) { return i % 4 == 0 ? INK : THIN; }

void markCell(Model& m, int left, int top, int offset) {
    m.fill(left + 6 + offset, top + 2, left + 7 + offset, top + CELL - 2, INK);
}

// The known draft: threading ends 1..6 on harnesses 1, 2, 3, 4, 8, 1; tie-up
// harness h to pedal h for 1..4 and harness 8 to pedal 8; picks 1..5 on
// pedals 1, 2, 3, 4, 8.
Draft knownDraft() {
    Draft d = draftState.draft;
    clearDraft(d);
    const int harnesses[] = {1, 2, 3, 4, 8, 1};
    d.threading[0] = 6;
    for (int e = 1; e <= 6; ++e) d.threading[e] = static_cast<uint8_t>(harnesses[e - 1]);
    for (int h : {1, 2, 3, 4, 8}) d.tieUp[h][h] = 1;
    d.tieUp[0][0] = 8;
    const int pedals[] = {1, 2, 3, 4, 8};
    d.treadling[0][0] = 5;
    for (int p = 1; p <= 5; ++p) d.treadling[p][pedals[p - 1]] = 1;
    return d;
}

Model modelOfKnownDraft() {
    Model m;
    // Tie-up: background, vertical lines, then each harness's marks and the
    // horizontal lines over them; the cursor frame on harness 1, pedal 1.
    m.fill(OX, TOP, RIGHT, OY, 0);
    for (int i = 0; i <= 8; ++i) m.fill(OX + i * CELL, TOP, OX + i * CELL, OY, lineColour(i));
    for (int h : {1, 2, 3, 4, 8}) markCell(m, OX + (h - 1) * CELL, OY - h * CELL, 0);
    for (int i = 0; i <= 8; ++i) m.fill(OX, OY - i * CELL, RIGHT, OY - i * CELL, lineColour(i));
    m.outline(OX + 1, OY - CELL + 1, OX + CELL - 1, OY - 1, FOCUS);

    // Threading: column c is end c, counted leftwards from x 515.
    m.fill(T_LEFT, TOP, T_RIGHT, OY, 0);
    for (int i = 0; i <= ENDS; ++i) m.fill(T_RIGHT - i * CELL, TOP, T_RIGHT - i * CELL, OY, lineColour(i));
    const int harnesses[] = {1, 2, 3, 4, 8, 1};
    for (int e = 1; e <= 6; ++e) markCell(m, T_RIGHT - e * CELL, OY - harnesses[e - 1] * CELL, -1);
    for (int i = 0; i <= 8; ++i) m.fill(T_LEFT, OY - i * CELL, T_RIGHT, OY - i * CELL, lineColour(i));
    // Ticks below the thick lines, where no label covers them.
    m.fill(T_RIGHT, OY + 1, T_RIGHT, OY + 4, INK);
    m.fill(T_RIGHT - 4 * CELL, OY + 1, T_RIGHT - 4 * CELL, OY + 4, INK);
    // The near strip before the tie-up: background with a black bar.
    m.fill(T_RIGHT + 1, TOP, OX - 1, OY, 0);
    m.fill(T_RIGHT + 1, TOP, T_RIGHT + 2, OY, INK);

    // Treadling: row r is pick r, from y 125 down.
    m.fill(OX, P_TOP, RIGHT, P_BOTTOM, 0);
    for (int i = 0; i <= PICKS; ++i) m.fill(OX, P_TOP + i * CELL, RIGHT, P_TOP + i * CELL, lineColour(i));
    // Ticks left of the thick lines; the labels at picks 8, 16 and 24 cover
    // theirs.
    for (int i : {0, 4, 12, 20}) m.fill(OX - 4, P_TOP + i * CELL, OX - 1, P_TOP + i * CELL, INK);
    const int pedals[] = {1, 2, 3, 4, 8};
    for (int p = 1; p <= 5; ++p) markCell(m, OX + (pedals[p - 1] - 1) * CELL, P_TOP + (p - 1) * CELL, 0);
    for (int i = 0; i <= 8; ++i) m.fill(OX + i * CELL, P_TOP, OX + i * CELL, P_BOTTOM, lineColour(i));
    // The near strip below the tie-up: background with a black bar.
    m.fill(OX, OY + 2, RIGHT, P_TOP - 3, 0);
    m.fill(OX, P_TOP - 2, RIGHT, P_TOP - 1, INK);
    return m;
}

// A strip with more to see: colour 3 but for its arrows, whose boxes
// (x, y, width, height) may hold either colour and show colour 0 inside.
struct ArrowBox {
    int x, y, width, height, insideX, insideY;
};

void expectStrip(const PaletteImage& image, int x1, int y1, int x2, int y2, const std::vector<ArrowBox>& arrows) {
    int wrong = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            bool inArrow = false;
            for (const ArrowBox& a : arrows)
                inArrow |= x >= a.x && x <= a.x + a.width && y >= a.y && y <= a.y + a.height;
            const int colour = image.at(x, y);
            if (inArrow ? (colour != 0 && colour != THIN) : colour != THIN) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
    for (const ArrowBox& a : arrows) EXPECT_EQ(image.at(a.insideX, a.insideY), 0) << a.x << "," << a.y;
}

// The glyphs of `text` at pixel (x, y) in colour 4, in the cells' first
// `rows` pixel rows.
bool labelShows(const PaletteImage& image, int x, int y, const char* text, int rows = CELL_HEIGHT) {
    for (int i = 0; text[i] != '\0'; ++i) {
        const uint8_t* glyph = fontGlyphs[static_cast<unsigned char>(text[i])];
        for (int line = 0; line < rows; ++line)
            for (int bit = 0; bit < CELL_WIDTH; ++bit)
                if (image.at(x + i * CELL_WIDTH + bit, y + line) != ((glyph[line] & (0x80 >> bit)) ? INK : 0))
                    return false;
    }
    return true;
}

class EditorScreenTest : public HeadlessTest {
protected:
    void openWith(const std::string& script) {
        feed(script);
        EXPECT_EQ(MainBar[TIE_UP_ENTRY].action(TIE_UP_ENTRY, 1, 1, 1, 80), 1);
    }
};

TEST_F(EditorScreenTest, TheScreenOfAKnownDraftMatchesItsModel) {
    draftState.draft = knownDraft();
    paintPattern();
    openWith(snapLine("editor") + "key Esc\nkey Esc\n");
    const PaletteImage image = snapshot("editor");
    Model model = modelOfKnownDraft();
    int wrong = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            if (model.at(x, y) >= 0 && image.at(x, y) != model.at(x, y)) ++wrong;
    EXPECT_EQ(wrong, 0);

    // The far strips, with more to see: three arrows each, 12 pixels long.
    expectStrip(image, T_LEFT - CELL, TOP, T_LEFT - 1, OY,
                {{10, 21, 6, 12, 13, 27}, {10, 86, 6, 12, 13, 92}, {10, 53, 6, 12, 13, 59}});
    expectStrip(image, OX, P_BOTTOM + 1, RIGHT, P_BOTTOM + CELL,
                {{541, 465, 12, 6, 547, 467}, {606, 465, 12, 6, 612, 467}, {573, 465, 12, 6, 579, 467}});

    // Labels at every eighth end and pick: right-aligned on the column edge.
    EXPECT_TRUE(labelShows(image, 520, 224, "8"));
    EXPECT_TRUE(labelShows(image, 512, 320, "16"));
    // Threading labels stand in the text row below the grid, whose top pixel
    // row the grid's bottom line crosses.
    PaletteImage below = image;
    for (int x = 0; x < SCREEN_WIDTH; ++x) below.pixels[static_cast<size_t>(OY) * SCREEN_WIDTH + x] = 0;
    EXPECT_TRUE(labelShows(below, 416, OY, "8"));
    EXPECT_TRUE(labelShows(below, 304, OY, "16"));

    // The panel's labels in the text cells the origin gives them.
    EXPECT_TRUE(labelShows(image, OX - 200, OY + 32, "SHEDS"));
    EXPECT_TRUE(labelShows(image, OX - 200, OY + 64, "clear"));
    EXPECT_TRUE(labelShows(image, OX - 64, OY + 32, "OK"));
    // The right edge of the "cancel" button crosses its last letter.
    EXPECT_TRUE(labelShows(image, OX - 80, OY + 64, "cance"));
    EXPECT_TRUE(labelShows(image, OX - 80, OY + 128, "PEDALS"));
    EXPECT_TRUE(labelShows(image, OX - 80, OY + 192, "clear"));
    // The triangles are filled: the up triangle's middle and the left one's.
    EXPECT_EQ(image.at(OX - 225, OY + 42), INK);
    EXPECT_EQ(image.at(OX - 40, OY + 161), INK);
    EXPECT_EQ(image.at(OX - 139, OY + 38), INK);
    EXPECT_EQ(image.at(OX - 44, OY + 108), INK);
    // The cloth stays visible left of the panel's column, below its band.
    EXPECT_EQ(image.at(10, OY + 100), patternAt(10, OY + 100));
    EXPECT_EQ(image.at(OX - 98, 470), patternAt(OX - 98, 470));
    EXPECT_EQ(image.at(OX - 97, 470), 0);
}

using EditorDrawingTest = OpenEditorTest;

TEST_F(EditorDrawingTest, AScrolledThreadingMovesItsThickLinesLabelsAndStrips) {
    editor.threadingScroll = 3;
    redrawThreading();
    PaletteImage image = liveScreen();
    // End 4 is visible column 1: its left edge is thick with a tick, the
    // threading's right edge thin and without one.
    EXPECT_EQ(image.at(T_RIGHT - CELL, OY + 4), INK);
    EXPECT_EQ(image.at(T_RIGHT - CELL, 50), INK);
    EXPECT_EQ(image.at(T_RIGHT, 50), THIN);
    EXPECT_EQ(image.at(T_RIGHT, OY + 2), 0);
    // The strip before the tie-up now has arrows pointing right.
    expectStrip(image, T_RIGHT + 1, TOP, OX - 3, OY,
                {{518, 21, 6, 12, 519, 27}, {518, 86, 6, 12, 519, 92}, {518, 53, 6, 12, 519, 59}});
    // The first label is end 8's, at visible column 5; the old one is gone.
    for (int x = 0; x < SCREEN_WIDTH; ++x) image.pixels[static_cast<size_t>(OY) * SCREEN_WIDTH + x] = 0;
    EXPECT_TRUE(labelShows(image, 448, OY, "8"));
    EXPECT_TRUE(labelShows(image, 416, OY, " "));

    // Scrolled to its end the far strip is background with a thin bar, and
    // the leftmost column shows end 255.
    editor.threadingWork[255] = 2;
    editor.threadingScroll = LAST_WORK_LINE - ENDS;
    redrawThreading();
    for (int x = T_LEFT - CELL; x < T_LEFT - 2; ++x) EXPECT_EQ(pixelAt(x, 50), 0) << x;
    EXPECT_EQ(pixelAt(T_LEFT - 2, 50), THIN);
    EXPECT_EQ(pixelAt(T_LEFT - 1, 50), THIN);
    EXPECT_EQ(pixelAt(T_LEFT + 5, OY - 2 * CELL + 6), INK);
}

TEST_F(EditorDrawingTest, ATreadlingScrolledToItsEndShowsPick255AndBarsAtBothStrips) {
    editor.treadlingWork[255][3] = 1;
    editor.treadlingScroll = LAST_WORK_LINE - PICKS;
    redrawTreadling();
    const int lastRow = P_TOP + (PICKS - 1) * CELL;
    EXPECT_EQ(pixelAt(OX + 2 * CELL + 6, lastRow + 6), INK);
    // Near strip: colour 3 with arrows pointing up; far strip: background
    // with a thin bar along the grid's bottom edge.
    EXPECT_EQ(pixelAt(OX + 1, OY + 2), THIN);
    EXPECT_EQ(pixelAt(OX + CELL + 6, OY + 5), 0);
    EXPECT_EQ(pixelAt(OX + 1, P_BOTTOM + 2), THIN);
    EXPECT_EQ(pixelAt(OX + 1, P_BOTTOM + 3), 0);
    EXPECT_EQ(pixelAt(OX + CELL + 6, P_BOTTOM + 4), 0);
    // Pick 248's label: three digits, two text columns left of a one-digit
    // label at the same point.
    const int y248 = P_TOP + (248 - 229) * CELL - 12;
    const int row = (y248 % 16 > 8 ? y248 + 16 : y248) / 16;
    EXPECT_TRUE(labelShows(liveScreen(), OX - 24, row * 16, "248"));
}

TEST_F(EditorDrawingTest, NumberLabelsEndAtTheTextColumnLeftOfTheirPoint) {
    const struct {
        int x, y, n;
        int row, column;  // of the first digit
        const char* text;
    } cases[] = {
        {100, 40, 5, 3, 12, "5"},      // y in the upper half of its row
        {100, 41, 5, 4, 12, "5"},      // lower half: the next row
        {100, 40, 42, 3, 11, "42"},
        {103, 40, 123, 3, 10, "123"},  // x within a column counts as its left edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        drawNumberLabel(c.x, c.y, c.n);
        EXPECT_TRUE(cellsShow(c.row, c.column, c.text, "4"));
        clearTextWindow();
    }
}

TEST_F(EditorDrawingTest, AnEndOnAHiddenHarnessShowsNoMark) {
    editor.threadingWork[1] = 12;
    editor.threadingWork[2] = 8;
    drawThreadingColumn(1);
    drawThreadingColumn(2);
    for (int h = 1; h <= 8; ++h) EXPECT_EQ(pixelAt(T_RIGHT - CELL + 5, OY - h * CELL + 6), 0) << h;
    EXPECT_EQ(pixelAt(T_RIGHT - 2 * CELL + 5, OY - 8 * CELL + 6), INK);
    EXPECT_EQ(pixelAt(T_RIGHT - 2 * CELL + 6, OY - 8 * CELL + 2), INK);
    EXPECT_EQ(pixelAt(T_RIGHT - 2 * CELL + 6, OY - 8 * CELL + 11), INK);
    EXPECT_EQ(pixelAt(T_RIGHT - 2 * CELL + 6, OY - 8 * CELL + 12), 0);
    EXPECT_EQ(pixelAt(T_RIGHT - 2 * CELL + 7, OY - 8 * CELL + 6), 0);
}

TEST_F(EditorDrawingTest, AFrameLeftFromAnotherLayoutIsNotErasedOutsideItsGrid) {
    // Column 39 of the threading lies in the far strip of the 8 x 8 editor.
    editor.shownCursor = {GRID_THREADING, 39, 4};
    editor.cursor = {GRID_TIEUP, 2, 2};
    drawCursorFrame(EDITOR_FOCUS);
    for (int y = TOP; y <= OY; ++y) EXPECT_EQ(pixelAt(T_LEFT - CELL + 1, y), THIN) << y;
    EXPECT_EQ(pixelAt(OX + CELL + 1, OY - CELL - 1), EDITOR_FOCUS);
    EXPECT_EQ(editor.shownCursor, editor.cursor);
}

TEST_F(EditorDrawingTest, TheFocusedButtonHasADoubleFrameAndTheCursorFrameTurnsInk) {
    const int rects[8][4] = {{-81, 30, -33, 50},   {-81, 60, -33, 80},  {-52, 94, -33, 121},  {-52, 148, -33, 175},
                             {-81, 189, -33, 209}, {-240, 30, -210, 50}, {-153, 30, -123, 50}, {-206, 60, -157, 80}};
    for (int focus : {0, 4, 7, int{FOCUS_GRID}}) {
        SCOPED_TRACE(focus);
        drawFocusFrames(focus);
        for (int b = 0; b < 8; ++b) {
            const int* r = rects[b];
            const bool focused = b == focus;
            EXPECT_EQ(pixelAt(OX + r[0], OY + r[1] + 3), focused ? FOCUS : THIN) << b;
            EXPECT_EQ(pixelAt(OX + r[2], OY + r[3] - 3), focused ? FOCUS : THIN) << b;
            EXPECT_EQ(pixelAt(OX + r[0] - 1, OY + r[1] + 3), focused ? FOCUS : 0) << b;
            EXPECT_EQ(pixelAt(OX + r[2] - 3, OY + r[3] + 1), focused ? FOCUS : 0) << b;
        }
        EXPECT_EQ(pixelAt(OX + 1, OY - 1), focus == FOCUS_GRID ? FOCUS : INK);
    }
}

}  // namespace
