#include "colour/colors_menu.h"

#include "colour/color_sequence.h"
#include "colour/hue_editor.h"
#include "draft/draft.h"
#include "render/yarn_menu.h"
#include "ui/menu.h"
#include "ui/screen_images.h"

namespace {

constexpr int MENU_TOP = 2;
constexpr int MENU_BOTTOM = 21;
constexpr int SAVED_BOTTOM = 29;  // the sequence dialog reaches further down
constexpr int MENU_SPAN = 23;

}  // namespace

int openColorsMenu(int entry, Menu& plain, Menu& withHue) {
    const MenuColumns columns = pullDownColumns(entry, MENU_SPAN);
    dimMenuBar(entry);
    saveLongImage(MENU_TOP, columns.left, SAVED_BOTTOM, columns.right);
    int result;
    do {
        // An action may switch multiColors, so the table is chosen afresh.
        currentMenu = draftState.draft.multiColors != 0 ? &withHue : &plain;
        result = runMenu(MENU_TOP, columns.left, MENU_BOTTOM, columns.right, *currentMenu);
    } while (result != 0);
    restoreLongImage(MENU_TOP, columns.left);
    return 1;
}

// While multiColors is 0 warp and weft have one colour each, and the items
// edit that colour; with multiColors on they edit the sequences.
int colorsWarpAction(int item, int top, int left, int bottom, int right) {
    if (draftState.draft.multiColors != 0) return editColorSequence(YARN_WARP, item, top, left, bottom, right);
    return editSingleHue(YARN_WARP, item, top, left, bottom, right);
}

int colorsWeftAction(int item, int top, int left, int bottom, int right) {
    if (draftState.draft.multiColors != 0) return editColorSequence(YARN_WEFT, item, top, left, bottom, right);
    return editSingleHue(YARN_WEFT, item, top, left, bottom, right);
}
