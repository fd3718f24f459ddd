#include "shell/title_screen.h"

#include "draft/draft.h"
#include "render/sample_buffer.h"
#include "render/view_area.h"
#include "render/woven_view.h"
#include "shell/banner.h"
#include "shell/logo_glyphs.h"
#include "ui/surface.h"

namespace {

constexpr int WEFT_COLOUR = 15;

}  // namespace

int showTitleScreen() {
    showBanner();
    // The view area becomes the viewport, cleared, for the logo's floats;
    // warp and ground are drawn straight onto the same area.
    openViewArea();
    Canvas view = viewCanvas();
    clearSampleBuffer();
    drawWarpPass(draftState.draft, draftState.draft.yarn, false, view, SampleBuffer);
    drawPlainWeaveGround(draftState.draft.yarn, WEFT_COLOUR, false, view);
    setColour(WEFT_COLOUR);
    drawLogo();
    closeViewArea();
    return 1;
}

void drawLogo() {
    for (const LogoPlacement& letter : Logo) {
        for (int i = 0; i < letter.glyph->count; ++i) {
            const LogoFloat& f = letter.glyph->floats[i];
            logoFloat(letter.pick + f.pick, letter.end + f.firstEnd, letter.end + f.lastEnd);
        }
    }
}

void logoFloat(int pick, int firstEnd, int lastEnd) {
    const YarnGeometry& yarn = draftState.draft.yarn;
    const int y = pick * (yarn.weftWidth + yarn.weftGap);
    const int x1 = firstEnd * (yarn.warpWidth + yarn.warpGap);
    const int x2 = lastEnd * (yarn.warpWidth + yarn.warpGap) - yarn.warpGap;
    // The logo is drawn as the ground is, never mirrored: no cloth is being
    // drawn while the title screen is.
    paintHorizontalYarn(x1, y, x2, y, yarn.weftWidth, NO_SAMPLE, false);
}
