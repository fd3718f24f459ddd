// The Settings menu and the printer settings: toggles whose state each item
// shows in its own label.
//
// The printer settings come in two forms: `full` (" HP compatible   x   ",
// " Weave sample    x   ", " Graphic tie up  x   ", " Numeric tie up  x   ",
// "oK") while hpCompatible is on, and `plain` (" HP compatable       ",
// "oK") while it is off. The functions below take the menus they change from
// their caller, so the tables stay with the code that wires them.
#pragma once

#include <cstdint>

struct Menu;

// The " Settings " bar entry: saves the screen under rows 2..9 of the menu's
// columns, dims the bar, brings the labels of `settings` (the Settings menu)
// up to date, runs it and puts the screen back. Returns 1.
int openSettingsMenu(int entry, Menu& settings);

// Writes the marks of the Settings menu's items 1 and 2 in place, from the
// draft's multiColors and from drawFromRight: the labels then read
//   " Multi colors    ON  "  or  " Multi colors    OFF "
//   " Draw from     Right"  or  " Draw from      Left"
void updateSettingsLabels(Menu& settings);

// The Settings menu's " Printer settings    " item, run from inside the
// Settings menu (the currentMenu): marks the item, saves the screen under the
// submenu, two columns right of the Settings menu, and runs the form that
// hpCompatible chooses. Choosing the HP item closes that form and opens the
// other at once, with its first item current; oK or Esc ends it. The screen
// is put back and the Settings menu is the currentMenu again. Returns 1.
int openPrinterSettings(int item, int top, int left, int bottom, int right, Menu& full, Menu& plain);

// The Settings menu's toggles. Multi colors sets the draft's multiColors
// and `multiColorsDefault` (the settings' multi-colour choice, which its
// caller holds) both to the negation of multiColors; Draw from flips
// drawFromRight. Each stores 0 or 1, rewrites the labels of `settings` and
// returns 1. Neither redraws the cloth: the change shows at its next drawing.
int toggleMultiColors(int item, int top, int left, int bottom, int right, Menu& settings,
                      uint8_t& multiColorsDefault);
int toggleDrawFromRight(int item, int top, int left, int bottom, int right, Menu& settings);

// The printer settings' toggles: each flips its setting to 0 or 1 and brings
// the printer menus up to date. The HP toggle returns 0, which closes the
// form in use so that openPrinterSettings opens the other; the others
// return 1.
int toggleHpCompatible(int item, int top, int left, int bottom, int right, Menu& full, Menu& plain);
int toggleWeaveSample(int item, int top, int left, int bottom, int right, Menu& full, Menu& plain);
int toggleGraphicTieUp(int item, int top, int left, int bottom, int right, Menu& full, Menu& plain);
int toggleNumericTieUp(int item, int top, int left, int bottom, int right, Menu& full, Menu& plain);

// Writes the marks of the full form's items 1 to 3 ("x" or space at
// character 17) from weaveSampleOn, graphicTieUpOn and numericTieUpOn, and
// answers the form in use: `full` while hpCompatible is on, else `plain`.
Menu& updatePrinterMenu(Menu& full, Menu& plain);

// Drawn by the menu engine once the printer menu's box is drawn (the box is
// the text window): while hpCompatible is off, the full form's items 1 to 3
// with the marks a plain printer gets (space, space, "x"), dimmed at their
// rows 2 to 4, column 1. The settings themselves are not changed; the next
// updatePrinterMenu writes their true marks back. Nothing while it is on.
void drawPlainPrinterItems(Menu& full);

// Drawn by the menu engine on every pass of the printer menu: an outline in
// the graphics colour around the mark cell of the items on rows 1 to 4 of the
// box whose first text row is `top` and first column `left` (screen cells).
// Row 1's outline is in colour 3; rows 2 to 4 are in colour 3 while
// hpCompatible is on and in the dimmed colour 1 while it is off.
void drawMarkBoxes(int top, int left);
