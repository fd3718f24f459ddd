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
