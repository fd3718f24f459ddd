// The scroll strips at both ends of the threading and the treadling. A strip
// with more to see in its direction is filled in colour 3 and carries small
// arrows in the background colour; one at the limit is background with a
// bar along the grid's edge.
#include "editor/editor_drawing.h"
#include "ui/surface.h"

namespace {

enum class Arrow { Up, Down, Left, Right };

void paintArrow(Arrow arrow, int x, int y) {
    const int s = (editor.layout.cellSize / 2) * 2;
    const int h = s / 2;
    switch (arrow) {
        case Arrow::Down:
            paintTriangle({x, y}, {x + s, y}, {x + h, y + h}, {x + 2, y + 1});
            break;
        case Arrow::Up:
            paintTriangle({x, y + h}, {x + s, y + h}, {x + h, y}, {x + 2, y + h - 1});
            break;
        case Arrow::Right:
            paintTriangle({x, y}, {x, y + s}, {x + h, y + h}, {x + 1, y + 2});
            break;
        case Arrow::Left:
            paintTriangle({x, y + h}, {x + h, y + s}, {x + h, y}, {x + 2, y + h});
            break;
    }
}

// Two arrows near the ends of a strip along the threading and a third in
// the middle when the grid is tall enough.
void paintThreadingArrows(Arrow arrow, int x) {
    const EditorLayout& l = editor.layout;
    setColour(EDITOR_BACKGROUND);
    paintArrow(arrow, x, l.gridTop + l.cellSize);
    paintArrow(arrow, x, l.originY - 2 * l.cellSize);
    if (editor.shedCount > 5) paintArrow(arrow, x, (l.originY + l.gridTop - l.cellSize) / 2);
}

void paintTreadlingArrows(Arrow arrow, int y) {
    const EditorLayout& l = editor.layout;
    setColour(EDITOR_BACKGROUND);
    paintArrow(arrow, l.originX + l.cellSize, y);
    paintArrow(arrow, l.gridRight - 2 * l.cellSize, y);
    if (editor.pedalCount > 5) paintArrow(arrow, (l.originX + l.gridRight - l.cellSize) / 2, y);
}

}  // namespace

void paintTriangle(Point a, Point b, Point c, Point inside) {
    moveTo(a.x, a.y);
    lineTo(b.x, b.y);
    lineTo(c.x, c.y);
    lineTo(a.x, a.y);
    floodFill(inside.x, inside.y, getColour());
}

namespace {

void fill(int colour, int x1, int y1, int x2, int y2) {
    setColour(colour);
    fillRectangle(x1, y1, x2, y2);
}

}  // namespace

void drawThreadingStrips() {
    const EditorLayout& l = editor.layout;
    // The far end, left of the grid, towards end 255.
    if (editor.threadingScroll < LAST_WORK_LINE - l.visibleEnds) {
        fill(EDITOR_THIN, l.threadingLeft - l.cellSize, l.gridTop, l.threadingLeft - 1, l.originY);
        paintThreadingArrows(Arrow::Left, l.threadingLeft - l.cellSize + 2);
    } else {
        fill(EDITOR_BACKGROUND, l.threadingLeft - l.cellSize, l.gridTop, l.threadingLeft - 1, l.originY);
        fill(EDITOR_THIN, l.threadingLeft - 2, l.gridTop, l.threadingLeft - 1, l.originY);
    }
    // The near end, the gap before the tie-up, towards end 1.
    if (editor.threadingScroll > 0) {
        fill(EDITOR_THIN, l.threadingRight + 1, l.gridTop, l.originX - 3, l.originY);
        paintThreadingArrows(Arrow::Right, l.threadingRight + 3);
    } else {
        fill(EDITOR_BACKGROUND, l.threadingRight + 1, l.gridTop, l.originX - 1, l.originY);
        fill(EDITOR_INK, l.threadingRight + 1, l.gridTop, l.threadingRight + 2, l.originY);
    }
}

void drawTreadlingStrips() {
    const EditorLayout& l = editor.layout;
    // The near end, the gap below the tie-up, towards pick 1.
    if (editor.treadlingScroll > 0) {
        fill(EDITOR_THIN, l.originX, l.originY + 2, l.gridRight, l.treadlingTop - 1);
        paintTreadlingArrows(Arrow::Up, l.originY + 3);
    } else {
        fill(EDITOR_BACKGROUND, l.originX, l.originY + 2, l.gridRight, l.treadlingTop - 1);
        fill(EDITOR_INK, l.originX, l.treadlingTop - 2, l.gridRight, l.treadlingTop - 1);
    }
    // The far end, below the grid, towards pick 255.
    const int bottom = l.treadlingBottom + l.cellSize;
    if (editor.treadlingScroll < LAST_WORK_LINE - l.visiblePicks) {
        fill(EDITOR_THIN, l.originX, l.treadlingBottom, l.gridRight, bottom);
        paintTreadlingArrows(Arrow::Down, l.treadlingBottom + 2);
    } else {
        fill(EDITOR_BACKGROUND, l.originX, l.treadlingBottom, l.gridRight, bottom);
        fill(EDITOR_THIN, l.originX, l.treadlingBottom, l.gridRight, l.treadlingBottom + 2);
    }
}
