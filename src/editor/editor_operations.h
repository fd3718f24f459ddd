// The editing operations on the working copies: cursor moves within and
// between the grids, scroll steps, toggling a cell, Home and End, inserting
// and deleting an end or a pick, and the panel's count and clear buttons.
// Each changes the program-wide EditorState and redraws only what changed.
#pragma once

// The cell under the cursor is set or cleared. In the threading the end
// under the cursor gets the cursor's harness, or none when it had that one.
void toggleCell();

// Up, Down, Left or Right (key codes 194, 202, 197, 199): the cursor moves
// one cell, wrapping to the next line at an edge and passing from one grid
// to the next as the grids adjoin; the frame follows in the focus colour.
void moveCursor(int key);

// One scroll step towards end or pick 1 (Back) or 255 (On). The cursor keeps
// its visible column or row. A step at the limit does nothing, except that
// scrollThreadingBack draws the threading again in any case.
void scrollThreadingBack();
void scrollThreadingOn();
void scrollTreadlingBack();
void scrollTreadlingOn();

// The highest end (1..254) with a harness and the highest pick (1..254) with
// a pedal pressed; 0 when there is none.
int lastUsedEnd();
int lastUsedPick();

// Home: the first cell of the cursor's grid, scrolled back to the start.
void cursorHome();
// End: the top right of the tie-up, or the last used end or pick with the
// first free one beside it in view.
void cursorEnd();
// An empty end or pick opens at the cursor, the ones up to the last used
// move on by one; deleteLine takes the one at the cursor out and closes the
// gap. Nothing happens in the tie-up. The cursor and offsets stay.
void insertLine();
void deleteLine();

// The panel's buttons 2..7; each returns 1, keeping the editor open. A
// change of the number of pedals or harnesses redraws the whole screen and
// keeps the mouse pointer on the button that moved.
int addPedal();
int removePedal();
int clearTreadling();
int addShed();
int removeShed();
int clearThreading();
