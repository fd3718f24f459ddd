#include "colour/level_bars.h"

#include "colour/palette.h"
#include "render/sample_buffer.h"
#include "render/woven_view.h"
#include "ui/surface.h"

namespace {

constexpr int BAR_GROUND = 2;
constexpr int RED_BAR_COLOUR = 5;
constexpr int GREEN_BAR_COLOUR = 6;
constexpr int BLUE_BAR_COLOUR = 7;

// A level read from outside the editors is kept to the display's range, so a
// bar never reaches past the length of a full level.
int barEnd(int level) {
    if (level < MIN_LEVEL) level = MIN_LEVEL;
    if (level > MAX_LEVEL) level = MAX_LEVEL;
    return level * BAR_BOX_WIDTH / MAX_LEVEL;
}

void drawBar(int y, int level, int colour) {
    setColour(colour);
    paintHorizontalYarn(0, y, barEnd(level), y, BAR_THICKNESS, NO_SAMPLE, false);
}

}  // namespace

void drawLevelBars(int top, int left, int red, int green, int blue) {
    const int x = (left + 8) * CELL_WIDTH;
    const int y = (top + 3) * CELL_HEIGHT;
    setViewport(x, y, x + BAR_BOX_WIDTH - 1, y + BAR_BOX_HEIGHT - 1);
    clearViewport();
    setColour(BAR_GROUND);
    fillRectangle(0, 0, BAR_BOX_WIDTH, BAR_BOX_HEIGHT);
    drawBar(RED_BAR_Y, red, RED_BAR_COLOUR);
    drawBar(GREEN_BAR_Y, green, GREEN_BAR_COLOUR);
    drawBar(BLUE_BAR_Y, blue, BLUE_BAR_COLOUR);
}
