// The Display menu: front or back of the cloth and the zoom level, with a
// panel that shows the level as a percentage.
#include "render/display_menu.h"

#include "draft/draft.h"
#include "render/view_state.h"
#include "render/zoom.h"
#include "ui/menu.h"
#include "ui/screen_images.h"
#include "ui/text_cells.h"
#include "ui/surface.h"

namespace {

constexpr int MENU_TOP = 2;
constexpr int MENU_BOTTOM = 10;
constexpr int MENU_SPAN = 15;

}  // namespace

// Zooming in is tested first, so if neither step were possible only the zoom-in item would be
// named.
int unavailableDisplayItem() {
    if (!canZoomIn(viewState.zoom)) return DISPLAY_IN;
    if (!canZoomOut(draftState.draft.yarn, viewState.zoom)) return DISPLAY_OUT;
    return NO_MENU_ITEM;
}

// Changes only the level; the cloth on the screen is not redrawn here. At the limit nothing
// changes and the result is still 1.
int zoomIn(int, int, int, int, int) {
    if (canZoomIn(viewState.zoom)) ++viewState.zoom;
    return 1;
}

// The lower limit depends on the draft's yarn as well as the level, so it is tested afresh on each
// call.
int zoomOut(int, int, int, int, int) {
    if (canZoomOut(draftState.draft.yarn, viewState.zoom)) --viewState.zoom;
    return 1;
}

int zoomReset(int, int, int, int, int) {
    viewState.zoom = 0;
    return 1;
}

void showZoomPanel() {
    setTextColour(COLOUR_TEXT);
    printAt("DISPLAY WEAVE", 1, 2);
    printAt("ZOOM", 5, 2);
    printAt(zoomPercentText(viewState.zoom).text, 5, 7);
}

int openDisplayMenu(int entry, Menu& menu) {
    const MenuColumns columns = pullDownColumns(entry, MENU_SPAN);
    // The image must be taken before runMenu covers this area.
    saveLongImage(MENU_TOP, columns.left, MENU_BOTTOM, columns.right);
    dimMenuBar(entry);
    currentMenu = &menu;
    runMenu(MENU_TOP, columns.left, MENU_BOTTOM, columns.right, menu);
    return 1;
}
