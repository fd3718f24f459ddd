// The one-line name entry field of the file dialogs, with the list of names
// shown below it. The field shows its text with an underline cursor, edits it
// from the keyboard, lets the mouse place the cursor, pick a name from the
// list or accept with a double click, and pages the list. It works in the
// dialog's box as the current text window (field at row 3, column 3; the
// prompts at rows 5 and 6; the list from row 8; the paging marks on row 25)
// and reads its input through getKey with NAME_FIELD_AREAS.
#pragma once

#include "ui/input.h"

// Name entry keys that come from clicks: a character cell of the field
// (NAME_CELL_KEY + k for the cell of character k) and a row of the list
// (FIRST_LIST_ROW_KEY - r for list row r, from 0).
constexpr int NAME_CELL_KEY = -64;
constexpr int NAME_CELLS = 9;  // characters 0..7 and the place after the eighth
constexpr int FIRST_LIST_ROW_KEY = -1;
constexpr int LIST_ROWS = 17;
constexpr int NAME_FIELD_ROW = 3;

// The field's clickable areas, relative to the dialog's box: "ENTER WHEN
// DONE", every character cell, "<esc> to cancel", "<PgUp>", "<PgDn>" and
// every list row.
constexpr int NAME_FIELD_AREA_COUNT = 30;
extern const KeyArea NAME_FIELD_AREAS[NAME_FIELD_AREA_COUNT];

// What the field needs of the list below it: the dialog draws it and keeps
// its names.
struct NameList {
    // Draws the page `step` (-1, 0 or 1) away from the one shown last and
    // returns the index of the first name it shows.
    int (*showPage)(int step);
    // The name at `index`, below the `fileCount` given to editName.
    const char* (*nameAt)(int index);
    // Told the index of a name the field has just taken from the list, so
    // the list knows which of its entries was chosen; may be null.
    void (*took)(int index);
};

// 1 for an ASCII letter, a digit, "-" or "_", else 0: the characters a name
// can hold. Every other code, extended keys included, gives 0.
int isNameChar(int character);

// Draws the cursor under character position p of the field on row `row` of
// the box, in the current graphics colour: a line from x = 8 * (65 + p) to
// x = 8 * (66 + p) - 2 at y = 16 * (row + 1) - 2 on the screen. The columns
// are those of a field at column 3 of a box whose left column is 64, where
// the file dialogs open.
void drawFieldCursor(int row, int p);

// Edits `text` in place until Enter, Esc or a double click on the field or
// on a name of the list. `text` has room for `size` bytes and one more; it
// holds at most size - 1 characters, all of them name characters. On Esc
// every byte of the text is 0, which tells the caller the dialog was
// cancelled; otherwise the text is the answer. `fileCount` is the number of
// names in `list`; (top, left) is the box's top-left screen cell, to map
// clicks.
//
// The field opens with the cursor after the text and with the replace flag
// set: the next name character replaces the whole text. Paging the list sets
// the flag again; every other key clears it. A click on a list row puts that
// name in the field, and a second click there within the same second accepts
// it. A name character that does not fit rings the bell; any other key that
// the field does not use is ignored without a sound.
void editName(int size, char* text, int fileCount, int top, int left, const NameList& list);
