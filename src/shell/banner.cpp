#include "shell/banner.h"

#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

// The banner is written in the colour a fresh graphics mode gives text, so it
// looks the same whatever a message before it left behind.
constexpr int MODE_START_TEXT_COLOUR = 15;

}  // namespace

void showBanner() {
    clearTitleBar();
    setTextColour(MODE_START_TEXT_COLOUR);
    printAt(BANNER_TEXT, 1, 2);
}
