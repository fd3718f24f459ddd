#include "shell/title_screen.h"

#include "draft/draft.h"
#include "render/sample_buffer.h"
#include "render/woven_view.h"
#include "shell/banner.h"
#include "shell/logo_glyphs.h"
#include "ui/surface.h"

namespace {

constexpr int WARP_COLOUR = 8;
constexpr int WEFT_COLOUR = 15;

}  // namespace

int showTitleScreen() {
    showBanner();
    openViewArea();
    setColour(WARP_COLOUR);
    clearSampleBuffer();
    drawWarpPass();
    setColour(WEFT_COLOUR);
    drawPlainWeaveGround();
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
    const YarnGeometry& yarn = state.draft.yarn;
    const int y = pick * (yarn.weftWidth + yarn.weftGap);
    const int x1 = firstEnd * (yarn.warpWidth + yarn.warpGap);
    const int x2 = lastEnd * (yarn.warpWidth + yarn.warpGap) - yarn.warpGap;
    paintHorizontalYarn(x1, y, x2, y, yarn.weftWidth, NO_SAMPLE);
}
