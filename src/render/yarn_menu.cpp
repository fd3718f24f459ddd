#include "render/yarn_menu.h"

#include "ui/menu.h"
#include "ui/screen_images.h"
#include "ui/text_cells.h"

namespace {

constexpr int MENU_TOP = 2;
constexpr int MENU_BOTTOM = 3;
constexpr int SAVED_BOTTOM = 21;  // the dialogs open below the menu bar row
constexpr int MENU_SPAN = 23;

}  // namespace

int openYarnMenu(int entry, Menu& menu) {
    const MenuColumns columns = pullDownColumns(entry, MENU_SPAN);
    dimMenuBar(entry);
    saveLongImage(MENU_TOP, columns.left, SAVED_BOTTOM, columns.right);
    clearBox(MENU_TOP, columns.left, MENU_BOTTOM, columns.right);
    currentMenu = &menu;
    while (runMenu(MENU_TOP, columns.left, MENU_BOTTOM, columns.right, menu) != 0) {
    }
    restoreLongImage(MENU_TOP, columns.left);
    return 1;
}

// The spacing and width dialog comes with the yarn geometry work; until then
// the menu simply stays open.
int editYarnGeometry(int, int, int, int, int, int) { return 1; }

int editWarpGeometry(int item, int top, int left, int bottom, int right) {
    return editYarnGeometry(YARN_WARP, item, top, left, bottom, right);
}

int editWeftGeometry(int item, int top, int left, int bottom, int right) {
    return editYarnGeometry(YARN_WEFT, item, top, left, bottom, right);
}
