// The draft editor: threading, tie-up and treadling edited on working copies.
#pragma once

// The " Tie up     " bar entry. The menu engine's arguments are ignored; the
// result is always 1, so the main loop goes on.
int runDraftEditor(int item = 0, int top = 0, int left = 0, int bottom = 0, int right = 0);
