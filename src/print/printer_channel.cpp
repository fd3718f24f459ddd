/*
 * Carries a print job's bytes to its sink and shows progress and errors in the menu. The first
 * refused write clears printerOk, which turns later sends into no-ops, so callers can send a whole
 * sequence and check the flag once.
 */
#include "print/printer_channel.h"

#include <cstdio>
#include <cstring>

#include "draft/draft.h"
#include "platform/platform.h"
#include "print/printer_settings.h"
#include "render/view_state.h"
#include "ui/key_codes.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

PrintJob programPrintJob(platform::PrinterSink* printer) {
    return {printer,
            printerSettings.hpCompatible != 0,
            draftState.fileName,
            viewState.zoom,
            viewState.shownZoom,
            viewState.shownBack,
            1,
            1,
            1};
}

void sendToPrinter(PrintJob& job, const void* bytes, int count) {
    // A negative count must stop here, as the cast below would turn it into a huge size.
    if (job.printerOk == 0 || count <= 0 || job.printer == nullptr) return;
    if (!job.printer->write(bytes, static_cast<std::size_t>(count))) job.printerOk = 0;
}

void sendToPrinter(PrintJob& job, const char* text) { sendToPrinter(job, text, static_cast<int>(std::strlen(text))); }

// Closes the sink even after a write fault; a second call finds the pointer null and does nothing.
void closePrinter(PrintJob& job) {
    if (job.printer == nullptr) return;
    if (!job.printer->close()) job.printerOk = 0;
    job.printer = nullptr;
}

int escapePressed() {
    platform::Backend& keyboard = platform::current();
    if (!keyboard.keyWaiting()) return 0;
    return keyboard.readKeyByte() == KEY_ESC ? 1 : 0;
}

void endPage(PrintJob& job) {
    if (job.hpCompatible) sendToPrinter(job, "\x1b*rB");
    sendToPrinter(job, "\f");
}

void showPercent(int percent) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", percent);
    // Keeps the units digit in column 3: 7 starts there, 42 starts in column 2.
    printAt(digits, 6, percent < 10 ? 3 : 2);
    outText("%    ");
}

void showPrinterError() {
    setTextColour(COLOUR_MESSAGE);
    printAt("PRINTER  ", 5, 2);
    printAt("ERROR    ", 6, 2);
    for (int i = 0; i < 4; ++i) pauseTick();
}
