#include "render/yarn_previews.h"

#include "render/sample_buffer.h"
#include "render/woven_view.h"
#include "ui/surface.h"

namespace {

constexpr int PREVIEW_SIZE = 128;
constexpr int PREVIEW_GROUND = 2;
constexpr int WARP_TOP = 2;
constexpr int WARP_BOTTOM = 126;
// The first warp end shown is warp position 2, as the dialogs always showed.
constexpr int FIRST_PREVIEW_END = 2;

// A geometry read from a damaged record could give a pitch of 0 or less; the
// preview then steps by one pixel rather than divide by it.
int previewPitch(int gap, int width) { return gap + width >= 1 ? gap + width : 1; }

}  // namespace

void drawPreviewBox(int left, int bottom) {
    setViewport((left + 3) * CELL_WIDTH, (bottom - 9) * CELL_HEIGHT, (left + 19) * CELL_WIDTH,
                (bottom - 1) * CELL_HEIGHT);
    clearViewport();
    setColour(PREVIEW_GROUND);
    fillRectangle(0, 0, PREVIEW_SIZE, PREVIEW_SIZE);
}

void drawWarpPreview(const Draft& draft, int left, int bottom) {
    drawPreviewBox(left, bottom);
    const YarnGeometry& yarn = draft.yarn;
    const int pitch = previewPitch(yarn.warpGap, yarn.warpWidth);
    int x = 0;
    for (int i = FIRST_PREVIEW_END; i <= PREVIEW_SIZE / pitch + FIRST_PREVIEW_END; ++i) {
        setColour(warpColorOf(draft, i));
        paintVerticalYarn(x, WARP_TOP, x, WARP_BOTTOM, yarn.warpWidth, NO_SAMPLE, false);
        x += pitch;
    }
}

void drawWeftPreview(const Draft& draft, int left, int bottom) {
    drawPreviewBox(left, bottom);
    const YarnGeometry& yarn = draft.yarn;
    const int pitch = previewPitch(yarn.weftGap, yarn.weftWidth);
    int y = 0;
    for (int i = 0; i <= PREVIEW_SIZE / pitch + 2; ++i) {
        setColour(weftColorOf(draft, i));
        paintHorizontalYarn(0, y, PREVIEW_SIZE, y, yarn.weftWidth, NO_SAMPLE, false);
        y += pitch;
    }
}
