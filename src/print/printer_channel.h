// The printer channel: the one road by which every printout reaches the
// printer. A print command carries its own record of where its bytes go and
// how it went (a write the printer refused, Esc in a graphic printout, the
// pages so far); every printout writes through it, and it ends a page and
// shows the progress and error texts in the open Files menu.
#pragma once

#include <cstdint>

#include "platform/printer_port.h"

// One print command's own record.
struct PrintJob {
    // Where the bytes go; null while the printer is not open, when nothing
    // is sent.
    platform::PrinterSink* printer;
    // The printer settings' hpCompatible: the page ends with "\e*rB" too.
    bool hpCompatible;
    // What the page headers say: the draft's name ("" for none), the zoom the
    // Display menu shows, and the zoom and side of the cloth as last drawn.
    const char* fileName;
    int8_t zoom;
    int8_t shownZoom;
    uint8_t shownBack;
    // 1 until the printer refuses a write (or the job at its close); then
    // nothing more is sent.
    uint8_t printerOk;
    // 1 until the user presses Esc in a graphic printout; the later
    // printouts of the command are then skipped.
    uint8_t keepPrinting;
    // The number of the last page header sent.
    int16_t pageNumber;
};

// A job for the program's draft as it stands, writing to `printer`: its
// name, the view flags' zoom and side, the printer settings' hpCompatible;
// printerOk and keepPrinting 1, pageNumber 1.
PrintJob programPrintJob(platform::PrinterSink* printer);

// Sends `count` bytes to the job's printer, unbuffered. Nothing is sent
// while printerOk is 0; a write the printer refuses (a write fault, which
// the printer reports to the critical-error handler) sets it to 0. The text
// form sends the characters of a literal, without its terminating zero.
void sendToPrinter(PrintJob& job, const void* bytes, int count);
void sendToPrinter(PrintJob& job, const char* text);

// Ends the job's use of its printer: a job that did not reach the printer
// whole clears printerOk. The printer is null afterwards.
void closePrinter(PrintJob& job);

// 1 when a key is waiting and it is Esc. A waiting key is read and used up
// whatever it is; an extended key takes two calls, neither of which is Esc.
// Never waits.
int escapePressed();

// The end of a page: "\e*rB" when the job's hpCompatible is on, then a form
// feed.
void endPage(PrintJob& job);

// The progress of a graphic printout at row 6 of the current text window,
// column 3 below 10 and column 2 from 10, followed by "%    ", in the current
// text colour.
void showPercent(int percent);

// "PRINTER  " at row 5 and "ERROR    " at row 6, column 2, in colour 5, then
// four pauses.
void showPrinterError();
