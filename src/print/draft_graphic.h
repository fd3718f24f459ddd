// The graphic draft: threading, tie-up and treadling printed as grids in PCL
// raster graphics at 150 dots per inch, 16 dots by 16 rows a cell, heavy
// lines after every eight ends, pedals and picks. A long threading continues
// in strips of 72 ends on further pages, a long treadling breaks its page
// before picks 73 and 161.
#pragma once

#include "draft/draft.h"
#include "print/printer_channel.h"

// The grid's size: the highest harness used in the threading and the highest
// pedal pressed in the treadling, each at least 2, and 8 when the draft has
// no ends or no picks.
int graphicHarnessCount(const Draft& draft);
int graphicPedalCount(const Draft& draft);

// The whole graphic draft of `draft`, sent to the job's printer, with its
// progress shown in the open Files menu: steps 1, 3, 7, 9 as percentages
// when `weaveSampleFollows` (it counts on from 10), else 10, 30, 70, 90.
// Without memory for its row buffers: "NOT ENOUGH MEMORY TO PRINT GRAPHICS"
// and nothing is sent. Esc before a harness row or pick clears the job's
// keepPrinting and ends the graphic draft; a write fault (printerOk 0) ends
// it too.
void printDraftGraphic(PrintJob& job, const Draft& draft, bool weaveSampleFollows);
