/*
 * Holds the program-wide printer settings and status, and registers the functions that restore
 * their start values.
 */
#include "print/printer_settings.h"

#include "platform/record_resets.h"

PrinterSettings printerSettings = {0, 1, 1, 1};
PrinterStatus printerStatus = {1};

// Repeats the initialiser above, so the two must change together.
void resetPrinterSettings() { printerSettings = {0, 1, 1, 1}; }

void resetPrinterStatus() { printerStatus = {1}; }

namespace {
// Exists for its initialiser, whose call does the registering.
[[maybe_unused]] const bool settingsRegistered =
    platform::registerRecordReset(platform::RecordLayer::FEATURE, "printer settings", resetPrinterSettings);
[[maybe_unused]] const bool statusRegistered =
    platform::registerRecordReset(platform::RecordLayer::FEATURE, "printer status", resetPrinterStatus);
}  // namespace
