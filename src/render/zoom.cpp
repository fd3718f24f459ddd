#include "render/zoom.h"

#include "draft/draft.h"
#include "render/woven_view.h"

namespace {

constexpr int MIN_ZOOM_BEFORE_OUT = -30;

int pitchRatio(const YarnGeometry& yarn) {
    return (yarn.warpGap + yarn.warpWidth) * 10 / (yarn.weftGap + yarn.weftWidth);
}

// Zooming out one yarn (gap and width): each divided by 1 - zoom, rounded up;
// a yarn that would vanish altogether keeps one pixel of width.
void shrinkYarn(int16_t& gap, int16_t& width) {
    if (zoomScale(gap) == 0 && zoomScale(width) == 0) {
        gap = 0;
        width = 1;
        return;
    }
    gap = zoomScale(gap - state.zoom);
    width = zoomScale(width - state.zoom);
}

// Takes one pixel from the gap, or from the width when there is no gap left.
// Returns false when the pitch has reached 0: the width is then 1 and the
// narrowing must stop.
bool narrowPitch(int16_t& gap, int16_t& width) {
    if (gap > 0) {
        --gap;
    } else {
        --width;
    }
    if (gap + width == 0) {
        width = 1;
        return false;
    }
    return true;
}

void zoomOutGeometry(YarnGeometry& yarn) {
    // The unzoomed weft pitch is at least 1 for any geometry the yarn dialog
    // makes; a draft file could still carry an empty one, which has no
    // proportion to keep.
    const bool proportion = yarn.weftGap + yarn.weftWidth > 0;
    const int ratio = proportion ? pitchRatio(yarn) : 0;
    shrinkYarn(yarn.warpGap, yarn.warpWidth);
    shrinkYarn(yarn.weftGap, yarn.weftWidth);
    if (!proportion) return;
    while (pitchRatio(yarn) > ratio) {
        if (!narrowPitch(yarn.warpGap, yarn.warpWidth)) break;
    }
    while (pitchRatio(yarn) < ratio) {
        if (!narrowPitch(yarn.weftGap, yarn.weftWidth)) break;
    }
}

}  // namespace

int16_t zoomScale(int v) {
    const int zoom = state.zoom;
    if (zoom > 0) return static_cast<int16_t>(v * (zoom + 1));
    if (zoom < 0) return static_cast<int16_t>(v / (1 - zoom));
    return static_cast<int16_t>(v);
}

int canZoomIn() { return state.zoom < MAX_ZOOM ? 1 : 0; }

int canZoomOut() {
    const YarnGeometry& yarn = state.draft.yarn;
    const bool warpLeft = zoomScale(yarn.warpGap) != 0 || zoomScale(yarn.warpWidth) != 0;
    const bool weftLeft = zoomScale(yarn.weftGap) != 0 || zoomScale(yarn.weftWidth) != 0;
    return state.zoom >= MIN_ZOOM_BEFORE_OUT && warpLeft && weftLeft ? 1 : 0;
}

void applyZoomToGeometry() {
    YarnGeometry& yarn = state.draft.yarn;
    if (state.zoom > 0) {
        yarn = {zoomScale(yarn.warpGap), zoomScale(yarn.warpWidth), zoomScale(yarn.weftGap), zoomScale(yarn.weftWidth)};
    } else if (state.zoom < 0) {
        zoomOutGeometry(yarn);
    }
}

int redrawZoomed(int, int, int, int, int) {
    const YarnGeometry stored = state.draft.yarn;
    applyZoomToGeometry();
    drawWovenView();
    state.draft.yarn = stored;
    return 0;
}

int showBackSide(int, int, int, int, int) {
    state.drawFromRight = state.drawFromRight == 0 ? 1 : 0;
    state.backView = 1;
    redrawZoomed();
    state.drawFromRight = state.drawFromRight == 0 ? 1 : 0;
    state.backView = 0;
    return 0;
}
