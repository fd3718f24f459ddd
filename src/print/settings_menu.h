// The Settings menu and the printer settings: toggles whose state each item
// shows in its own label.
#pragma once

// The " Settings " bar entry: saves the screen under rows 2..9 of the menu's
// columns, dims the bar, brings the labels up to date, runs SettingsMenu and
// puts the screen back. Returns 1.
int openSettingsMenu(int entry, int top = 0, int left = 0, int bottom = 0, int right = 0);

// Writes the Multi colors mark ("ON " / "OFF") and the Draw from mark
// ("Right" / " Left") into their labels from multiColors and drawFromRight.
void updateSettingsLabels();

// The Settings menu's items.
int openPrinterSettings(int item, int top, int left, int bottom, int right);
int toggleMultiColors(int item, int top, int left, int bottom, int right);
int toggleDrawFromRight(int item, int top, int left, int bottom, int right);

// The printer settings menu's items.
int toggleHpCompatible(int item, int top, int left, int bottom, int right);
int toggleWeaveSample(int item, int top, int left, int bottom, int right);
int toggleGraphicTieUp(int item, int top, int left, int bottom, int right);
int toggleNumericTieUp(int item, int top, int left, int bottom, int right);

// What the printer settings menu shows besides its items: the options a
// plain printer gets, dimmed, once after its box is drawn, and the boxes
// around the marks on every pass. (top, left) is the menu box's first cell.
void drawPlainPrinterItems();
void drawMarkBoxes(int top, int left);
