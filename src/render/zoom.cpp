#include "render/zoom.h"

#include <cstdio>

#include "render/view_state.h"
#include "render/woven_view.h"

namespace {

constexpr int MIN_ZOOM_BEFORE_OUT = -30;

int pitchRatio(const YarnGeometry& yarn) {
    return (yarn.warpGap + yarn.warpWidth) * 10 / (yarn.weftGap + yarn.weftWidth);
}

// Zooming out one yarn (gap and width): each divided by 1 - zoom, rounded up;
// a yarn that would vanish altogether keeps one pixel of width.
void shrinkYarn(int16_t& gap, int16_t& width, int zoom) {
    if (zoomScale(gap, zoom) == 0 && zoomScale(width, zoom) == 0) {
        gap = 0;
        width = 1;
        return;
    }
    gap = zoomScale(gap - zoom, zoom);
    width = zoomScale(width - zoom, zoom);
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

YarnGeometry zoomedOut(YarnGeometry yarn, int zoom) {
    // The unzoomed weft pitch is at least 1 for any geometry the yarn dialog
    // makes; a draft file could still carry an empty one, which has no
    // proportion to keep.
    const bool proportion = yarn.weftGap + yarn.weftWidth > 0;
    const int ratio = proportion ? pitchRatio(yarn) : 0;
    shrinkYarn(yarn.warpGap, yarn.warpWidth, zoom);
    shrinkYarn(yarn.weftGap, yarn.weftWidth, zoom);
    if (!proportion) return yarn;
    while (pitchRatio(yarn) > ratio) {
        if (!narrowPitch(yarn.warpGap, yarn.warpWidth)) break;
    }
    while (pitchRatio(yarn) < ratio) {
        if (!narrowPitch(yarn.weftGap, yarn.weftWidth)) break;
    }
    return yarn;
}

}  // namespace

int16_t zoomScale(int v, int zoom) {
    if (zoom > 0) return static_cast<int16_t>(v * (zoom + 1));
    if (zoom < 0) return static_cast<int16_t>(v / (1 - zoom));
    return static_cast<int16_t>(v);
}

PercentText zoomPercentText(int zoom) {
    PercentText percent;
    std::snprintf(percent.text, sizeof percent.text, "%d%%", zoomScale(100, zoom));
    return percent;
}

YarnGeometry zoomedGeometry(const YarnGeometry& yarn, int zoom) {
    if (zoom > 0) {
        return {zoomScale(yarn.warpGap, zoom), zoomScale(yarn.warpWidth, zoom), zoomScale(yarn.weftGap, zoom),
                zoomScale(yarn.weftWidth, zoom)};
    }
    if (zoom < 0) return zoomedOut(yarn, zoom);
    return yarn;
}

int canZoomIn(int zoom) { return zoom < MAX_ZOOM ? 1 : 0; }

int canZoomOut(const YarnGeometry& yarn, int zoom) {
    const bool warpLeft = zoomScale(yarn.warpGap, zoom) != 0 || zoomScale(yarn.warpWidth, zoom) != 0;
    const bool weftLeft = zoomScale(yarn.weftGap, zoom) != 0 || zoomScale(yarn.weftWidth, zoom) != 0;
    return zoom >= MIN_ZOOM_BEFORE_OUT && warpLeft && weftLeft ? 1 : 0;
}

int lowestZoom(const YarnGeometry& yarn) {
    int zoom = 0;
    while (canZoomOut(yarn, zoom)) --zoom;
    return zoom;
}

int redrawZoomed(int, int, int, int, int) {
    showWovenCloth(zoomedGeometry(draftState.draft.yarn, viewState.zoom), {viewState.backView != 0, viewState.drawFromRight != 0});
    return 0;
}

int showBackSide(int, int, int, int, int) {
    // The back is seen from the other side of the cloth: mirrored exactly
    // when the front is not.
    showWovenCloth(zoomedGeometry(draftState.draft.yarn, viewState.zoom), {true, viewState.drawFromRight == 0});
    // Back has always handled the two flags as toggles, inverting
    // drawFromRight for its drawing and back again, so a stored value other
    // than 0 comes out as 1; backView ends off.
    viewState.drawFromRight = viewState.drawFromRight != 0 ? 1 : 0;
    viewState.backView = 0;
    return 0;
}
