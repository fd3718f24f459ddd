/*
 * Runs one print command from opening the printer to setting the job's flags back to 1. The opened
 * sink is lent to the job, the chosen printouts write through it one after the other, and the
 * flags printerOk and keepPrinting carry a fault or a stop from one printout to the next.
 */
#include "print/print_command.h"

#include "print/draft_graphic.h"
#include "print/page_header.h"
#include "print/text_report.h"
#include "print/weave_sample.h"
#include "render/sample_buffer.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

// The Files menu while it prints: every other item dimmed, "PRINTING" over
// the Print item in the colour the progress texts keep.
void showBusyMenu() {
    setTextColour(COLOUR_DIMMED);
    printAt("New ", 2, 2);
    printAt("Open", 3, 2);
    printAt("Save", 4, 2);
    printAt("        ", 6, 2);
    printAt("eXit Tavelin", 7, 2);
    setTextColour(COLOUR_TEXT);
    printAt("PRINTING", 5, 2);
}

template <typename Body>
void printout(PrintJob& job, int headerKind, Body body) {
    printPageHeader(job, headerKind);
    body();
    endPage(job);
}

void printSelected(PrintJob& job, const Draft& draft, const uint8_t* sample, const PrinterSettings& settings) {
    const bool hp = settings.hpCompatible != 0;
    if (hp) sendToPrinter(job, "\x1b&l0H");
    printPageHeader(job, PAGE_HEADER_RESET);
    const bool graphic = settings.graphicTieUpOn != 0;
    // Tested after the reset header, so a printer that refuses the first bytes gets no graphic
    // printout.
    if (job.printerOk == 1 && hp) {
        if (graphic) {
            printout(job, PAGE_HEADER_PLAIN, [&] { printDraftGraphic(job, draft, settings.weaveSampleOn != 0); });
        }
        if (settings.weaveSampleOn != 0 && job.printerOk == 1 && job.keepPrinting == 1) {
            printout(job, PAGE_HEADER_SAMPLE, [&] { printWeaveSample(job, sample, draft.palette, graphic); });
        }
    }
    // With hpCompatible off the report is the only printout, so it is made even when
    // numericTieUpOn is 0.
    if (job.printerOk == 1 && job.keepPrinting == 1 && (!hp || settings.numericTieUpOn != 0))
        printout(job, PAGE_HEADER_PLAIN, [&] { printTextReport(job, draft); });
}

}  // namespace

int printDraft(PrintJob& job, const Draft& draft, const uint8_t* sample, const PrinterSettings& settings,
               const PrinterOpener& open) {
    job.hpCompatible = settings.hpCompatible != 0;
    showBusyMenu();
    const std::unique_ptr<platform::PrinterSink> printer = open();
    if (printer == nullptr) {
        showPrinterError();
    } else {
        // The job only borrows the sink; closePrinter nulls this pointer before the unique_ptr
        // destroys it.
        job.printer = printer.get();
        printSelected(job, draft, sample, settings);
        closePrinter(job);
        // Read after closePrinter, since a refused close also clears printerOk.
        if (job.printerOk == 0 || printerStatus.printerOk == 0) showPrinterError();
        job.printerOk = 1;
        printerStatus.printerOk = 1;
    }
    // Set on both paths, so an Esc in this command does not skip printouts of the next one that
    // uses the job.
    job.keepPrinting = 1;
    return 1;
}

int printDraft(int, int, int, int, int) {
    PrintJob job = programPrintJob(nullptr);
    return printDraft(job, draftState.draft, SampleBuffer, printerSettings, platform::openPrinterSink);
}
