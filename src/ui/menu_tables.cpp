// Every menu of the program as fixed data. Labels live in writable storage
// because the settings menus show their state by changing characters of their
// own labels.
#include "colour/colors_menu.h"
#include "colour/hue_editor.h"
#include "files/file_commands.h"
#include "editor/draft_editor.h"
#include "print/print_command.h"
#include "print/settings_menu.h"
#include "render/calibration.h"
#include "render/yarn_menu.h"
#include "render/zoom.h"
#include "shell/main_loop.h"
#include "ui/menu.h"

namespace {

// The second character of a label is its hot key, here t, y, c, d, s and f. Within one table they
// have to differ, since the first match wins.
char barTieUp[] = " Tie up     ";
char barYarn[] = " Yarn  ";
char barColors[] = " Colors  ";
char barDisplay[] = " Display ";
char barSettings[] = " Settings ";
char barFiles[] = " Files   ";

// Both words begin alike, so the capital second letters, a and e, tell their hot keys apart.
char yarnWarp[] = "wArp";
char yarnWeft[] = "wEft";
char yarnOk[] = "oK";

char colorsHue[] = " Hue";
char colorsWarp[] = "wArp";
char colorsWeft[] = "wEft";
char colorsOk[] = "oK";

char settingsPrinter[] = " Printer settings    ";
// The state starts at character 17 with a capital O, which drawMenuItem does not take for its
// lower-case "x" mark.
char settingsMultiColors[] = " Multi colors    OFF ";
char settingsDrawFrom[] = " Draw from     Right";
char settingsCalibrate[] = " Calibrate  ";
char settingsOk[] = "oK";

char printerHp[] = " HP compatible   x   ";
char printerWeaveSample[] = " Weave sample    x   ";
char printerGraphicTieUp[] = " Graphic tie up  x   ";
char printerNumericTieUp[] = " Numeric tie up  x   ";
char printerOkLabel[] = "oK";
// An array apart from printerHp, blank at character 17 where a mark would go; writing into one
// does not change the other.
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

constexpr MenuItem END = {nullptr, 0, 0, 0, nullptr};

}  // namespace

// The order matters: dimMenuBar and pullDownColumns take an index into it. Entry 0, with column 4
// and width 10, answers clicks in columns 5 to 13.
MenuItem MainBar[] = {
    {barTieUp, 4, 1, 10, runDraftEditor},
    {barYarn, 17, 1, 6, openYarnMenu},
    {barColors, 28, 1, 8, openColorsMenu},
    {barDisplay, 41, 1, 9, openDisplayMenu},
    {barSettings, 55, 1, 9, openSettingsMenu},
    {barFiles, 70, 1, 6, openFilesMenu},
    END,
};

MenuItem YarnMenu[] = {
    {yarnWarp, 2, 1, 4, editWarpGeometry},
    {yarnWeft, 10, 1, 4, editWeftGeometry},
    {yarnOk, 18, 1, 4, closeMenu},
    END,
};

MenuItem ColorsMenu[] = {
    {colorsWarp, 2, 1, 4, colorsWarpAction},
    {colorsWeft, 10, 1, 4, colorsWeftAction},
    {colorsOk, 18, 1, 4, closeMenu},
    END,
};

// Warp is item 0 in ColorsMenu but item 1 here, so an action shared by both tables cannot tell its
// item from the index alone.
MenuItem ColorsMenuHue[] = {
    {colorsHue, 1, 1, 4, editPaletteHues},
    {colorsWarp, 7, 1, 4, colorsWarpAction},
    {colorsWeft, 13, 1, 4, colorsWeftAction},
    {colorsOk, 19, 1, 4, closeMenu},
    END,
};

MenuItem SettingsMenu[] = {
    {settingsPrinter, 1, 1, 19, openPrinterSettings},
    {settingsMultiColors, 1, 2, 19, toggleMultiColors},
    {settingsDrawFrom, 1, 3, 19, toggleDrawFromRight},
    {settingsCalibrate, 1, 4, 12, calibrateScreen},
    {settingsOk, 1, 5, 8, closeMenu},
    END,
};

MenuItem PrinterMenuFull[] = {
    {printerHp, 1, 1, 19, toggleHpCompatible},
    {printerWeaveSample, 1, 2, 19, toggleWeaveSample},
    {printerGraphicTieUp, 1, 3, 19, toggleGraphicTieUp},
    {printerNumericTieUp, 1, 4, 19, toggleNumericTieUp},
    {printerOkLabel, 1, 5, 8, closeMenu},
    END,
};

// "oK" stays on row 5 as in the full table, so runMenu ends either box at top + 6 unless the
// caller's bottom comes first. Rows 2 to 4 hold no item.
MenuItem PrinterMenuShort[] = {
    {plainPrinterHp, 1, 1, 19, toggleHpCompatible},
    {plainPrinterOk, 1, 5, 8, closeMenu},
    END,
};

MenuItem FilesMenu[] = {
    {filesNew, 1, 2, 5, newCommand},
    {filesOpen, 1, 3, 5, openCommand},
    {filesSave, 1, 4, 5, saveCommand},
    {filesPrint, 1, 5, 5, printDraft},
    {filesOk, 1, 6, 5, closeMenu},
    {filesExit, 1, 7, 12, exitItem},
    END,
};

// Items keep their rows from FilesMenu. With no item for s or p, those keys just ring the bell.
MenuItem FilesMenuShort[] = {
    {filesNew, 1, 2, 5, newCommand},
    {filesOpen, 1, 3, 5, openCommand},
    {filesOk, 1, 6, 5, closeMenu},
    {filesExit, 1, 7, 12, exitItem},
    END,
};

// runMenu ends the box by the row of the last item, so the lowest item has to come last; here row
// 9 gives top + 10.
MenuItem DisplayMenu[] = {
    {displayFront, 2, 2, 8, redrawZoomed},
    {displayBack, 2, 3, 8, showBackSide},
    {displayIn, 2, 6, 14, zoomIn},
    {displayOut, 2, 7, 14, zoomOut},
    {displayFull, 2, 8, 14, zoomReset},
    {displayOk, 2, 9, 8, closeMenu},
    END,
};
