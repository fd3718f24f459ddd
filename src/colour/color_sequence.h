// The sequence dialog: the user types the colour numbers of the warp or weft
// sequence one key at a time, then reads the list back and confirms it. The
// draft's sequence changes only on that confirmation; the woven view shows it
// at its next redraw.
//
// The dialog opens below the Colors menu and takes the menu item's index and
// the menu's box (top, left, bottom, right; screen cells). It reaches eight
// rows below the menu's box, into the screen the Colors menu saved.
#pragma once

#include <cstdint>

#include "draft/draft.h"
#include "ui/input.h"

// The working list of the dialog, laid out like a sequence: cell 0 the count,
// cells 1..254 colour indices.
constexpr int WORKING_LIST_CELLS = MAX_COLOUR_ENTRIES + 1;

// The digits "1".."8" over the bars of the colour list, Enter and Esc over
// their prompts; relative to the window two rows above the Colors menu.
constexpr int SEQUENCE_KEY_COUNT = 10;
extern const KeyArea SequenceKeys[SEQUENCE_KEY_COUNT];

// "y" and "n" over "(Y)/N" of the question.
constexpr int CONFIRM_KEY_COUNT = 2;
extern const KeyArea ConfirmKeys[CONFIRM_KEY_COUNT];

// The dialog for `which` (YARN_WARP or YARN_WEFT). Digits 1..8 add an entry,
// up to 254; Enter ends the typing and leads to the review; Esc ends the
// dialog and leaves the draft's sequence as it was. Other keys ring the bell.
// When the working list cannot be had it shows "Not enough memory for warp
// colors" or "... weft colors" and changes nothing. Returns 1, so the menu
// stays open; the screen the Colors menu saved is back afterwards.
int editColorSequence(int which, int item, int top, int left, int bottom, int right);

// The review on the entry area (top, left, bottom, right; screen cells) with
// the working list `working` (WORKING_LIST_CELLS cells). With both the
// draft's sequence and the list empty there is nothing to review: returns 1
// at once. Otherwise an empty list first takes the draft's sequence (at most
// 254 entries); the list is shown, pausing twice before every 18th entry, and
// the question "IS THAT CORRECT? (Y)/N" asked above the area. "n" or "N"
// zeroes the list and returns 1 (type it anew); any other key copies the
// whole list into the draft's sequence and returns 0 (settled).
int reviewColorSequence(int which, uint8_t* working, int top, int left, int bottom, int right);
