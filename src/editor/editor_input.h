// The draft editor's input: one key code per keystroke or relevant click.
#pragma once

// Waits for the next key or click and answers its key code: the character
// of an ordinary key (letters in lower case), 122 + the scan code of an
// extended key, CELL_CLICKED after a click on a grid cell, which has already
// moved the cursor there, or BUTTON_CLICKED + n after a click on panel button
// n. A click on a scroll strip scrolls at once and the wait goes on; other
// clicks are ignored. Without a mouse driver only the keyboard is read and
// the pointer is never shown.
int readEditorKey();

// What a click released at screen pixel (x, y) does: 1 with its key code in
// *key for a cell or a button, 0 when it was a scroll step or hit nothing.
int classifyClick(int x, int y, int* key);
