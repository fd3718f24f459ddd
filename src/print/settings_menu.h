// The Settings menu and the printer settings: toggles whose state each item
// shows in its own label.
#pragma once

struct Menu;

// The " Settings " bar entry: saves the screen under rows 2..9 of the menu's
// columns, dims the bar, brings the labels of `settings` (the Settings menu)
// up to date, runs it and puts the screen back. Returns 1.
int openSettingsMenu(int entry, Menu& settings);

// Writes the Multi colors mark ("ON " / "OFF") and the Draw from mark
// ("Right" / " Left") into the labels of the Settings menu's items 1 and 2
// from multiColors and drawFromRight.
void updateSettingsLabels(Menu& settings);

// The Settings menu's items. The printer settings run `full` while
// hpCompatible is on and `plain` while it is off.
int openPrinterSettings(int item, int top, int left, int bottom, int right, Menu& full, Menu& plain);
int toggleMultiColors(int item, int top, int left, int bottom, int right);
int toggleDrawFromRight(int item, int top, int left, int bottom, int right);

// The printer settings menu's items.
int toggleHpCompatible(int item, int top, int left, int bottom, int right);
int toggleWeaveSample(int item, int top, int left, int bottom, int right);
int toggleGraphicTieUp(int item, int top, int left, int bottom, int right);
int toggleNumericTieUp(int item, int top, int left, int bottom, int right);

// What the printer settings menu shows besides its items: the options a
// plain printer gets, dimmed (the labels of `full`, the full form's items 1
// to 3), once after its box is drawn, and the boxes around the marks on every
// pass. (top, left) is the menu box's first cell.
void drawPlainPrinterItems(Menu& full);
void drawMarkBoxes(int top, int left);
