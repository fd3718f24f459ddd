// The print command: the draft on the printer, as up to three printouts in a
// fixed order (graphic draft, weave sample, text report) chosen by the
// printer settings.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "draft/draft.h"
#include "platform/printer_port.h"
#include "print/printer_channel.h"
#include "print/printer_settings.h"

// Opens the printer for one command: a sink, or null when the printer is not
// ready.
using PrinterOpener = std::function<std::unique_ptr<platform::PrinterSink>()>;

// One print command for `job`, run inside the open Files menu (the current
// text window), whose labels it dims while "PRINTING" stands over the Print
// item. The printer is opened with `open`; a printer that is not ready gets
// nothing and "PRINTER  " / "ERROR    " is shown. Otherwise, with
// hpCompatible of `settings` on, "\e&l0H" and then the graphic draft of
// `draft` (graphicTieUpOn) and the weave sample of `sample` in the draft's
// palette (weaveSampleOn); the text report when hpCompatible is off or
// numericTieUpOn is on. Each printout has its page header before and
// endPage after; Esc in a graphic printout skips the later ones. After a
// write fault (the job's printerOk 0, or the printer status's, which the
// critical-error handler clears) the notice is shown. At the end the job's
// printerOk and keepPrinting and the printer status's printerOk are 1
// again; the job's pageNumber is that of its last page. Returns 1.
int printDraft(PrintJob& job, const Draft& draft, const uint8_t* sample, const PrinterSettings& settings,
               const PrinterOpener& open);

// The Files menu's " Print" item: the print command on the program's draft,
// its sample buffer and the printer settings, to the printer the port's
// target names. Returns 1: the menu stays open and is redrawn.
int printDraft(int item, int top, int left, int bottom, int right);
