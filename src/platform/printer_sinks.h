// The printer port's sinks, one for each kind of target, and what they
// share: writing to a descriptor that never blocks while waiting for a slow
// printer as long as the stall limit allows. Only the printer port opens
// them (platform/printer_port.h says what each promises).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/printer_port.h"

namespace platform {

// A file or device; the default file (`followLinks` false) never through a
// link. Null when it cannot be opened or a parallel port is not ready.
std::unique_ptr<PrinterSink> openDeviceSink(const std::string& path, bool followLinks);

// The spooler's lp for `queue` ("" for the default queue); null when lp
// cannot be started.
std::unique_ptr<PrinterSink> openSpoolerSink(const std::string& queue);

// A PDF document replacing `path` at the close, made by `converter`; null
// without a converter or when the file cannot be replaced.
std::unique_ptr<PrinterSink> openDocumentSink(const std::string& path, PrintJobConverter converter);

// The stall limit in force (setPrinterStallLimit).
int printerStallLimit();

// Reports a write fault through the device-fault hook.
void reportWriteFault();

// One slice of waiting for a printer is over: a termination signal ends the
// program here (its handler does not return), and a window is kept alive.
void waitedOnPrinter();

// How long one wait for the printer lasts before the program looks at its
// end requests and its window again.
constexpr int PRINTER_WAIT_SLICE_MILLISECONDS = 50;

long long printerMilliseconds();

// Writes all `count` bytes to `descriptor`, which never blocks (through
// send without SIGPIPE when `socket`), waiting for room as long as the stall
// limit allows. A refused write or a printer that took nothing for the
// stall limit is a write fault (reported) and the answer false; `stalled`
// then says which.
[[nodiscard]] bool writeWaiting(int descriptor, bool socket, const void* bytes, std::size_t count, bool& stalled);

}  // namespace platform
