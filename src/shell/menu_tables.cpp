// Labels live in writable storage because the settings menus show their
// state by changing characters of their own labels.
#include "shell/menu_tables.h"

#include "colour/colors_menu.h"
#include "colour/hue_editor.h"
#include "editor/draft_editor.h"
#include "files/file_commands.h"
#include "print/print_command.h"
#include "print/settings_menu.h"
#include "render/calibration.h"
#include "render/display_menu.h"
#include "render/yarn_menu.h"
#include "render/zoom.h"
#include "settings/settings_store.h"
#include "shell/main_loop.h"

namespace {

// hotKeyOf is given nothing but the label, so rewording one can change the key that chooses the
// item.
char barTieUp[] = " Tie up     ";
char barYarn[] = " Yarn  ";
char barColors[] = " Colors  ";
char barDisplay[] = " Display ";
char barSettings[] = " Settings ";
char barFiles[] = " Files   ";

char yarnWarp[] = "wArp";
char yarnWeft[] = "wEft";
char yarnOk[] = "oK";

char colorsHue[] = " Hue";
char colorsWarp[] = "wArp";
char colorsWeft[] = "wEft";
char colorsOk[] = "oK";

char settingsPrinter[] = " Printer settings    ";
// The run of spaces before the state must stay at least two long: labelName cuts there, and the
// key guide then lists "Multi colors" without OFF.
char settingsMultiColors[] = " Multi colors    OFF ";
char settingsDrawFrom[] = " Draw from     Right";
char settingsCalibrate[] = " Calibrate  ";
char settingsOk[] = "oK";

// The mark stands behind a wide gap for the same reason: the listing shows "HP compatible" without
// the x.
char printerHp[] = " HP compatible   x   ";
char printerWeaveSample[] = " Weave sample    x   ";
char printerGraphicTieUp[] = " Graphic tie up  x   ";
char printerNumericTieUp[] = " Numeric tie up  x   ";
char printerOkLabel[] = "oK";
char plainPrinterHp[] = " HP compatable       ";
char plainPrinterOk[] = "oK";

char filesNew[] = " New ";
char filesOpen[] = " Open ";
char filesSave[] = " Save ";
char filesPrint[] = " Print";
char filesOk[] = "oK    ";
char filesExit[] = "eXit Tavelin";

char displayFront[] = " Front ";
char displayBack[] = " Back ";
char displayIn[] = " In ";
char displayOut[] = " Out   ";
char displayFull[] = " 100%  ";
char displayOk[] = "oK    ";

// Closes each item table. Code that walks a table, such as the key guide's addMenu, stops at the
// null label, so a table without this entry would be read past its end.
constexpr MenuItem END = {nullptr, 0, 0, 0, nullptr};

// The bar's entries: each opens its pull-down with the menus it runs.
int yarnEntry(int entry, int, int, int, int) { return openYarnMenu(entry, YarnMenu); }
// Both colour menus go along, one without the Hue item and one with it. The box the bar hands over
// is ignored here, as in the other bar entries.
int colorsEntry(int entry, int, int, int, int) { return openColorsMenu(entry, ColorsMenu, ColorsMenuHue); }
int displayEntry(int entry, int, int, int, int) { return openDisplayMenu(entry, DisplayMenu); }
int settingsEntry(int entry, int, int, int, int) { return openSettingsMenu(entry, SettingsMenu); }
// Passes the full Files menu and the short one, which lacks Save and Print as items.
int filesEntry(int entry, int, int, int, int) { return openFilesMenu(entry, FilesMenu, FilesMenuShort); }

// The Settings menu's printer item, with both forms of the printer menu.
int printerSettingsItem(int item, int top, int left, int bottom, int right) {
    // The menus named here are defined further down and only declared so far. Wrappers like this
    // one close the circle: the tables need the functions, and the functions need the menus.
    return openPrinterSettings(item, top, left, bottom, right, PrinterMenuFull, PrinterMenuShort);
}

// The toggles show their state in the labels of the tables they belong to,
// and the printer toggles choose between the two printer menus.
int multiColorsItem(int item, int top, int left, int bottom, int right) {
    // Besides the table with its label, this toggle is handed the setting itself; the draw-from
    // toggle below gets the table alone.
    return toggleMultiColors(item, top, left, bottom, right, SettingsMenu, settingsState.multiColorsDefault);
}
int drawFromItem(int item, int top, int left, int bottom, int right) {
    return toggleDrawFromRight(item, top, left, bottom, right, SettingsMenu);
}
int hpCompatibleItem(int item, int top, int left, int bottom, int right) {
    // The HP item stands in both printer tables, so it can be chosen from either form.
    return toggleHpCompatible(item, top, left, bottom, right, PrinterMenuFull, PrinterMenuShort);
}
int weaveSampleItem(int item, int top, int left, int bottom, int right) {
    return toggleWeaveSample(item, top, left, bottom, right, PrinterMenuFull, PrinterMenuShort);
}
int graphicTieUpItem(int item, int top, int left, int bottom, int right) {
    return toggleGraphicTieUp(item, top, left, bottom, right, PrinterMenuFull, PrinterMenuShort);
}
int numericTieUpItem(int item, int top, int left, int bottom, int right) {
    return toggleNumericTieUp(item, top, left, bottom, right, PrinterMenuFull, PrinterMenuShort);
}

// Either printer menu shows the full form's options as a plain printer gets
// them.
void plainPrinterItems() { drawPlainPrinterItems(PrinterMenuFull); }

// After the label come the column and then the row: the three items stand side by side on row 1,
// at columns 2, 10 and 18.
MenuItem YarnItems[] = {
    {yarnWarp, 2, 1, 4, editWarpGeometry},
    {yarnWeft, 10, 1, 4, editWeftGeometry},
    {yarnOk, 18, 1, 4, closeMenu},
    END,
};

MenuItem ColorsItems[] = {
    {colorsWarp, 2, 1, 4, colorsWarpAction},
    {colorsWeft, 10, 1, 4, colorsWeftAction},
    {colorsOk, 18, 1, 4, closeMenu},
    END,
};

// The same three items as above with Hue in front; the columns move to 1, 7, 13 and 19 to make
// room for it.
MenuItem ColorsHueItems[] = {
    {colorsHue, 1, 1, 4, editPaletteHues},
    {colorsWarp, 7, 1, 4, colorsWarpAction},
    {colorsWeft, 13, 1, 4, colorsWeftAction},
    {colorsOk, 19, 1, 4, closeMenu},
    END,
};

// The printer item must stay first: ListedMenus takes SettingsItems[0] as the opener of the
// printer menu.
MenuItem SettingsItems[] = {
    {settingsPrinter, 1, 1, 19, printerSettingsItem},
    {settingsMultiColors, 1, 2, 19, multiColorsItem},
    {settingsDrawFrom, 1, 3, 19, drawFromItem},
    {settingsCalibrate, 1, 4, 12, calibrateScreen},
    {settingsOk, 1, 5, 8, closeMenu},
    END,
};

MenuItem PrinterFullItems[] = {
    {printerHp, 1, 1, 19, hpCompatibleItem},
    {printerWeaveSample, 1, 2, 19, weaveSampleItem},
    {printerGraphicTieUp, 1, 3, 19, graphicTieUpItem},
    {printerNumericTieUp, 1, 4, 19, numericTieUpItem},
    {printerOkLabel, 1, 5, 8, closeMenu},
    END,
};

// The oK item keeps row 5, as in the full table, though it is only the second item here. Rows 2 to
// 4 hold no item of this table.
MenuItem PrinterShortItems[] = {
    {plainPrinterHp, 1, 1, 19, hpCompatibleItem},
    {plainPrinterOk, 1, 5, 8, closeMenu},
    END,
};

// Save and Print appear in both Files menus: offered in the full one, shown
// dimmed at the same rows in the short one.
constexpr MenuItem FILES_SAVE = {filesSave, 1, 4, 5, saveCommand};
// Constant although the label is writable: what is fixed is the address of the characters, not the
// characters themselves.
constexpr MenuItem FILES_PRINT = {filesPrint, 1, 5, 5, printDraft};

MenuItem FilesItems[] = {
    {filesNew, 1, 2, 5, newCommand},
    {filesOpen, 1, 3, 5, openCommand},
    FILES_SAVE,
    FILES_PRINT,
    {filesOk, 1, 6, 5, closeMenu},
    {filesExit, 1, 7, 12, exitItem},
    END,
};

// The items keep the rows they have in the full table, which leaves 4 and 5 free for the dimmed
// entries. Their indexes do differ: oK is item 4 in the full table and item 2 here.
MenuItem FilesShortItems[] = {
    {filesNew, 1, 2, 5, newCommand},
    {filesOpen, 1, 3, 5, openCommand},
    {filesOk, 1, 6, 5, closeMenu},
    {filesExit, 1, 7, 12, exitItem},
    END,
};

// Kept apart from the items, so a search through the short table does not find Save or Print. It
// ends with END as the item tables do.
constexpr MenuItem FILES_SHORT_DIMMED[] = {FILES_SAVE, FILES_PRINT, END};

// The two sides stand on rows 2 and 3, the zoom items on rows 6 to 8 and oK on row 9.
MenuItem DisplayItems[] = {
    {displayFront, 2, 2, 8, redrawZoomed},
    {displayBack, 2, 3, 8, showBackSide},
    {displayIn, 2, 6, 14, zoomIn},
    {displayOut, 2, 7, 14, zoomOut},
    {displayFull, 2, 8, 14, zoomReset},
    {displayOk, 2, 9, 8, closeMenu},
    END,
};

}  // namespace

// The position of an entry counts: barItem is an index into this table, the key guide takes entry
// 0 for the editor, and ListedMenus refers to entries 1 to 5. Moving one means changing those
// places too. Tie up runs the draft editor directly and has no Menu of its own.
MenuItem MainBar[] = {
    {barTieUp, 4, 1, 10, runDraftEditor},
    {barYarn, 17, 1, 6, yarnEntry},
    {barColors, 28, 1, 8, colorsEntry},
    {barDisplay, 41, 1, 9, displayEntry},
    {barSettings, 55, 1, 9, settingsEntry},
    {barFiles, 70, 1, 6, filesEntry},
    END,
};

// What each pull-down shows or refuses beside its items; a hook left out is
// not called.
Menu YarnMenu = {.items = YarnItems};
// A Menu points at its table and does not copy it, so a label changed by a toggle is seen through
// the menu as well.
Menu ColorsMenu = {.items = ColorsItems};
Menu ColorsMenuHue = {.items = ColorsHueItems};
Menu SettingsMenu = {.items = SettingsItems};
// Both printer forms use the same two hooks, so a change to either hook affects both menus.
Menu PrinterMenuFull = {.items = PrinterFullItems, .drawOnce = plainPrinterItems, .drawEachPass = drawMarkBoxes};
Menu PrinterMenuShort = {.items = PrinterShortItems, .drawOnce = plainPrinterItems, .drawEachPass = drawMarkBoxes};
Menu FilesMenu = {.items = FilesItems, .restoreOnClose = true};
Menu FilesMenuShort = {.items = FilesShortItems, .dimmedItems = FILES_SHORT_DIMMED, .restoreOnClose = true};
Menu DisplayMenu = {
    .items = DisplayItems,
    .drawOnce = showZoomPanel,
    .unavailableItem = unavailableDisplayItem,
    .restoreOnClose = true,
};

// Pairs each menu with the item that opens it; that item's label becomes the section name in the
// key guide, and the order here is the order of the sections. Where a menu has two forms the
// longer one is listed, since it holds every action of the shorter. The printer menu is opened
// from Settings, not from the bar, so its section is called "Printer settings".
const ListedMenu ListedMenus[LISTED_MENU_COUNT] = {
    {&MainBar[1], &YarnMenu},          {&MainBar[2], &ColorsMenuHue},         {&MainBar[3], &DisplayMenu},
    {&MainBar[4], &SettingsMenu},      {&SettingsItems[0], &PrinterMenuFull}, {&MainBar[5], &FilesMenu},
};
