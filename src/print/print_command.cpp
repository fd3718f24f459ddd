#include "print/print_command.h"

#include "draft/draft.h"
#include "print/draft_graphic.h"
#include "print/page_header.h"
#include "print/printer_channel.h"
#include "print/printer_settings.h"
#include "print/text_report.h"
#include "print/weave_sample.h"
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

void printout(int headerKind, void (*body)()) {
    printPageHeader(headerKind);
    body();
    endPage();
}

void printSelected() {
    const bool hp = printerSettings.hpCompatible != 0;
    if (hp) sendToPrinter("\x1b&l0H");
    printPageHeader(PAGE_HEADER_RESET);
    if (printerStatus.printerOk == 1 && hp) {
        if (printerSettings.graphicTieUpOn != 0) printout(PAGE_HEADER_PLAIN, printDraftGraphic);
        if (printerSettings.weaveSampleOn != 0 && printerStatus.printerOk == 1 && printing.keepPrinting == 1)
            printout(PAGE_HEADER_SAMPLE, printWeaveSample);
    }
    if (printerStatus.printerOk == 1 && printing.keepPrinting == 1 && (!hp || printerSettings.numericTieUpOn != 0))
        printout(PAGE_HEADER_PLAIN, printTextReport);
}

}  // namespace

int printDraft(int, int, int, int, int) {
    showBusyMenu();
    if (!printerReady()) {
        showPrinterError();
    } else {
        printSelected();
        closePrinter();
        if (printerStatus.printerOk == 0) {
            showPrinterError();
            printerStatus.printerOk = 1;
        }
    }
    printing.keepPrinting = 1;
    return 1;
}
