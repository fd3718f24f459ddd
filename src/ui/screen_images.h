// The two places where the pixels under a menu or dialog are kept while it is
// open: the long image (a pull-down menu or a full-size dialog) and the short
// image (a second window inside or below it). A slot holds at most one saved
// rectangle, in the graphics surface's image format, or nothing.
//
// A rectangle is named in cells (top, left, bottom, right) and covers the
// pixels from x = 8 * left - 9 (at least 0), y = 16 * top to x = 8 * right (at
// most 639), y = 16 * bottom (at most 479): it starts one pixel left of column
// `left` and one row of cells below row `top`, so a menu at row 2 keeps the
// title bar out of its image. Coordinates are screen pixels whatever the
// graphics viewport is.
#pragma once

#include "platform/memory.h"

struct ImageSlot {
    platform::Block image;  // empty: the slot is empty
};

extern ImageSlot longImage;
extern ImageSlot shortImage;

// Saves the rectangle into the slot: 1 when saved, 0 when no memory could be
// had. On failure the slot is empty and "NOT ENOUGH MEMORY TO SAVE SCREEN
// IMAGE" (long) or "NOT ENOUGH MEMORY TO SAVE SHORT SCREEN IMAGE" (short) is
// shown. A slot that still holds an image gives it back first.
int saveLongImage(int top, int left, int bottom, int right);
int saveShortImage(int top, int left, int bottom, int right);

// The same saves without the message, for callers that carry on quietly:
// true when saved.
[[nodiscard]] bool saveLongImageQuietly(int top, int left, int bottom, int right);
[[nodiscard]] bool saveShortImageQuietly(int top, int left, int bottom, int right);

// Sets the whole screen as the viewport and puts the saved pixels back with
// their top-left corner where (top, left) names it. The slot keeps its image,
// so it can be restored again; an empty slot restores nothing.
void restoreLongImage(int top, int left);
void restoreShortImage(int top, int left);

// Gives the slot's memory back; the slot is empty afterwards.
void releaseLongImage();
void releaseShortImage();

// Both slots emptied, as at program start.
void releaseImageSlots();
