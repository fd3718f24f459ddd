// The Files menu: New, Open and Save of drafts, Print and the way out.
#pragma once

struct Menu;

// The " Files   " bar entry: saves the screen under rows 2..12 of the menu's
// columns into the long image and rows 10..27 (where the file dialogs open)
// into the short image, dims the bar, runs `incomplete` (the menu without
// Save and Print) when the draft is incomplete and `full` otherwise, and gives
// the short image back. The long image is put back by the menu's "oK" (or Esc)
// or covered by a new drawing; the main loop releases it. Returns 1.
int openFilesMenu(int entry, Menu& full, Menu& incomplete);

// The Files menu's New, Open and Save items: 0 when the command has done its
// work (the menu closes), 1 to keep the menu open.
int newCommand(int item, int top, int left, int bottom, int right);
int openCommand(int item, int top, int left, int bottom, int right);
int saveCommand(int item, int top, int left, int bottom, int right);
