// Every menu of the program as fixed data: the main bar and the pull-down
// menus, each item wired to the command it runs, and what each menu shows or
// refuses besides its items. The bar's entries pass their menus to the
// subsystems that open them.
#pragma once

#include "ui/menu.h"

// The main bar: six entries whose labels lie on screen row 1.
constexpr int MAIN_BAR_ENTRIES = 6;
extern MenuTable MainBar;

extern Menu YarnMenu;
extern Menu ColorsMenu;
extern Menu ColorsMenuHue;     // with " Hue", while multiColors is 1
extern Menu SettingsMenu;
extern Menu PrinterMenuFull;   // the printer settings while hpCompatible is on
extern Menu PrinterMenuShort;  // ... and while it is off
extern Menu FilesMenu;
extern Menu FilesMenuShort;    // without Save and Print, for an incomplete draft
extern Menu DisplayMenu;       // its screen comes back when it closes

// The pull-down menus in the order a listing of the program's keys shows
// them, each with the bar entry or menu item whose label names it. The Colors
// menu is listed in its fuller form, with " Hue", and the printer settings
// in theirs.
struct ListedMenu {
    const MenuItem* opener;
    const Menu* menu;
};
constexpr int LISTED_MENU_COUNT = 6;
extern const ListedMenu ListedMenus[LISTED_MENU_COUNT];
