// The main menu bar loop and the exit confirmation. The program lives in the
// loop after start-up: it redraws the title bar (the menu bar on row 1, the
// draft's name, zoom and side on row 2), reads one key or click and runs the
// chosen bar entry. It ends only through the exit confirmation, which a
// request to close the window also brings up.
#pragma once

// Runs passes until a pass's result is no longer 1; every bar action and a
// declined exit give 1, so in practice it never returns.
int mainLoop();

// One pass of the loop: the title bar and the window's title, one key, its
// action. Returns the
// action's result (1 to go on).
int mainLoopPass();

// The title bar: row 1 the bar labels (barItem highlighted), row 2 the title
// line: "[" name or "untitled" "]" from column 37, the zoom percentage from
// column 72 when the picture on screen is zoomed, "back of weaving" from
// column 55 when it shows the back.
void drawTitleBar();

// Asks whether to leave the program, in a box of its own at (top, left) when
// `ownBox` is set, else in the current window (the menu that called it). "y"
// (or "Y") ends the program through shutdown; any other answer restores the
// long image at (top, left) and returns `ownBox`. A request to close the
// window while the question is shown counts as "y".
int confirmExit(int top, int left, int ownBox);

// The Files menu's "eXit Tavelin": the question inside the open Files menu
// box; its result 0 closes the menu.
int exitItem(int item, int top, int left, int bottom, int right);
