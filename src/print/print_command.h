// The print command: the draft on the printer at the first parallel port.
#pragma once

// 1 when the draft cannot be printed: no warp ends, an empty tie-up or no
// picks; else 0. The Files menu then offers neither Save nor Print.
int draftIncomplete();

// The Files menu's " Print" item. Returns 1: the menu stays open.
int printDraft(int item, int top, int left, int bottom, int right);
