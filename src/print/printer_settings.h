// The printer settings and the printer's status: what a print command makes
// and for which printer, chosen in the Settings menu and kept in the settings
// file, and whether the printer has reported a write fault.
#pragma once

#include <cstdint>

// Flags: 0 off, any other value on; the menus store 0 and 1.
struct PrinterSettings {
    uint8_t hpCompatible;    // the printer understands HP PCL raster graphics
    uint8_t weaveSampleOn;   // a print command includes the weave sample
    uint8_t graphicTieUpOn;  // ... the graphic draft
    uint8_t numericTieUpOn;  // ... the text report
};

extern PrinterSettings printerSettings;

// hpCompatible off, the three printouts on: the values at program start.
void resetPrinterSettings();

// The printer as the critical-error handler last heard of it: printerOk is 1
// until a device reports a write fault. A print command learns of its own
// printer's faults from the printer itself (its PrintJob); it looks at this
// status too when it ends, and sets it to 1 again.
struct PrinterStatus {
    uint8_t printerOk;
};

extern PrinterStatus printerStatus;

// printerOk 1: the value at program start.
void resetPrinterStatus();
