// The printer channel: the one road by which every printout reaches the
// printer, with the flags that stop a print command, the end of a page and
// the progress and error texts shown in the open Files menu while it runs.
#pragma once

#include <cstdint>

// The print command's own state, program-wide.
struct PrintingState {
    // 1 except inside a print command after the user pressed Esc in a
    // graphic printout; the later printouts of that command are then skipped.
    uint8_t keepPrinting;
    // The number of the last page header sent; 0 at the start of a command.
    int16_t pageNumber;
};

extern PrintingState printing;

// keepPrinting 1, pageNumber 1: the values at program start.
void resetPrinting();

// Opens the printer port for a print command: 1 when the printer is ready,
// else 0 (nothing may then be sent). closePrinter ends the command's use of
// it; a spooler that refuses the job clears printerOk there, like any write
// fault.
int printerReady();
void closePrinter();

// Sends `count` bytes to the printer, unbuffered, without looking at the
// result: a failing printer clears printerOk through the critical-error
// handler. Nothing is sent while printerOk is 0. The text form sends the
// characters of a literal, without its terminating zero.
void sendToPrinter(const void* bytes, int count);
void sendToPrinter(const char* text);

// 1 when a key is waiting and it is Esc. A waiting key is read and used up
// whatever it is; an extended key takes two calls, neither of which is Esc.
// Never waits.
int escapePressed();

// The end of a page: "\e*rB" when hpCompatible is on, then a form feed.
void endPage();

// The progress of a graphic printout at row 6 of the current text window,
// column 3 below 10 and column 2 from 10, followed by "%    ", in the current
// text colour.
void showPercent(int percent);

// "PRINTER  " at row 5 and "ERROR    " at row 6, column 2, in colour 5, then
// four pauses.
void showPrinterError();
