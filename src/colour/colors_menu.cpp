#include "colour/colors_menu.h"

#include "draft/draft.h"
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
        currentMenu = state.draft.multiColors != 0 ? &withHue : &plain;
        result = runMenu(MENU_TOP, columns.left, MENU_BOTTOM, columns.right, *currentMenu);
    } while (result != 0);
    restoreLongImage(MENU_TOP, columns.left);
    return 1;
}

// The sequence dialog and the single-colour hue editors come with the colour
// work; until then the menu simply stays open.
int colorsWarpAction(int, int, int, int, int) { return 1; }

int colorsWeftAction(int, int, int, int, int) { return 1; }
