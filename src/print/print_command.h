// The print command: the draft on the printer, as up to three printouts in a
// fixed order (graphic draft, weave sample, text report) chosen by the
// printer settings.
#pragma once

// The Files menu's " Print" item, run inside the open Files menu (the current
// text window), whose labels it dims while "PRINTING" stands over the Print
// item. A printer that is not ready gets nothing and "PRINTER  " /
// "ERROR    " is shown. Otherwise, with hpCompatible on, "\e&l0H" and then
// the graphic draft (graphicTieUpOn) and the weave sample (weaveSampleOn);
// the text report when hpCompatible is off or numericTieUpOn is on. Each
// printout has its page header before and endPage after; Esc in a graphic
// printout skips the later ones. After a write fault the notice is shown and
// printerOk is 1 again. Returns 1: the menu stays open and is redrawn.
int printDraft(int item, int top, int left, int bottom, int right);
