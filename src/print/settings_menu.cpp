#include "print/settings_menu.h"

#include <cstring>

#include "draft/draft.h"
#include "ui/menu.h"
#include "ui/screen_images.h"

namespace {

constexpr int MENU_TOP = 2;
constexpr int MENU_BOTTOM = 6;
constexpr int SAVED_BOTTOM = 9;
constexpr int MENU_SPAN = 19;

constexpr int MULTI_COLORS_ITEM = 1;
constexpr int DRAW_FROM_ITEM = 2;
constexpr int MULTI_COLORS_MARK = 18;  // "N " or "FF" at characters 18 and 19
constexpr int DRAW_FROM_MARK = 15;     // "Right" or " Left" at characters 15..19

}  // namespace

int openSettingsMenu(int entry, Menu& settings) {
    const MenuColumns columns = pullDownColumns(entry, MENU_SPAN);
    saveLongImage(MENU_TOP, columns.left, SAVED_BOTTOM, columns.right);
    dimMenuBar(entry);
    updateSettingsLabels(settings);
    currentMenu = &settings;
    runMenu(MENU_TOP, columns.left, MENU_BOTTOM, columns.right, settings);
    restoreLongImage(MENU_TOP, columns.left);
    return 1;
}

void updateSettingsLabels(Menu& settings) {
    std::memcpy(settings.items[MULTI_COLORS_ITEM].label + MULTI_COLORS_MARK,
                state.draft.multiColors != 0 ? "N " : "FF", 2);
    std::memcpy(settings.items[DRAW_FROM_ITEM].label + DRAW_FROM_MARK, state.drawFromRight != 0 ? "Right" : " Left",
                5);
}

// The printer settings submenu and the toggles come with the printer
// settings work; until then each item leaves everything as it is and keeps
// its menu open.
int openPrinterSettings(int, int, int, int, int, Menu&, Menu&) { return 1; }
int toggleMultiColors(int, int, int, int, int) { return 1; }
int toggleDrawFromRight(int, int, int, int, int) { return 1; }
int toggleHpCompatible(int, int, int, int, int) { return 1; }
int toggleWeaveSample(int, int, int, int, int) { return 1; }
int toggleGraphicTieUp(int, int, int, int, int) { return 1; }
int toggleNumericTieUp(int, int, int, int, int) { return 1; }
void drawPlainPrinterItems(Menu&) {}
void drawMarkBoxes(int, int) {}
