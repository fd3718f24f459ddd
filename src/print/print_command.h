// The print command: the draft on the printer at the first parallel port.
#pragma once

// The Files menu's " Print" item. Returns 1: the menu stays open.
int printDraft(int item, int top, int left, int bottom, int right);
