// The printer port: where the bytes of a print command go on this machine.
//
// The target is one of
//   a path        a file or a device (/dev/usb/lp0, /dev/lp0). Opening it for
//                 a command replaces a regular file; a device is written as it
//                 is. A parallel-port device is asked for its status.
//   "lp:QUEUE"    the system's print spooler: "lp -d QUEUE -o raw" is started
//                 directly, without a shell, and reads the bytes on its
//                 standard input; "lp:" alone uses the default queue.
//   "pdf:FILE", or a path ending in ".pdf" in any case
//                 a PDF document: the port keeps the command's bytes and at
//                 its close hands them to the print job converter, whose
//                 document then replaces FILE in one step (a temporary file
//                 beside it, renamed over it), so FILE holds either the
//                 whole new printout or what it held before.
// Without a target the port writes "tavelin.prn" in the current directory.
// That file is never opened through a symbolic link: a link standing in its
// place (planted in a shared folder, say) is replaced by the file itself. A
// path named as the target is followed wherever it leads, since a link to a
// printer device is an ordinary set-up.
//
// A print command opens a sink on the target once, writes through it
// unbuffered and closes it at its end. A write the device refuses (a full
// disk, an I/O error, a spooler or reader that has gone) is a write fault:
// it goes through the platform's device-fault hook with DEVICE_WRITE_FAULT,
// the write stops and the sink answers false. A printer that takes no bytes
// waits in the sink: the program's end requests are answered meanwhile and
// the backend keeps its window alive (Backend::waitingOnDevice); a printer
// that has taken nothing for the stall limit is a write fault too.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

constexpr const char* DEFAULT_PRINTER_TARGET = "tavelin.prn";
constexpr const char* SPOOLER_PREFIX = "lp:";
constexpr const char* PDF_PREFIX = "pdf:";
constexpr const char* PDF_SUFFIX = ".pdf";

// Where one print command's bytes go: a file or device, the spooler, a PDF
// document, or whatever else takes a job (the tests' memory).
class PrinterSink {
public:
    virtual ~PrinterSink() = default;
    // Writes all `count` bytes, unbuffered. false when the printer refused
    // them: a write fault, reported through the device-fault hook, and the
    // rest of these bytes is dropped. Nothing is written once the sink is
    // closed.
    [[nodiscard]] virtual bool write(const void* bytes, std::size_t count) = 0;
    // Ends the command's use of the printer. false when the job did not
    // reach it whole, reported there as a write fault unless a write had
    // reported it already. Closing again does nothing and answers true.
    [[nodiscard]] virtual bool close() = 0;
};

// Opens a sink on the chosen target for one print command when the printer
// is ready: the file or device could be opened and, for a parallel-port
// device, its status byte passes printerStatusReady; for the spooler, when
// lp could be started; for a PDF document, when a converter is set and the
// file could be replaced (canReplaceFile). Null otherwise. A sink given up
// without its close is closed then.
std::unique_ptr<PrinterSink> openPrinterSink();

// Makes a document from a whole print job: 1 with its bytes in `document`,
// 0 when it cannot. Set from above, since turning a job into a document is
// no business of the platform.
using PrintJobConverter = int (*)(const void* job, std::size_t count, std::string& document);
void setPrintJobConverter(PrintJobConverter converter);

// Chooses the target for the following print commands; an empty text chooses
// the default file.
void setPrinterTarget(const std::string& target);
const std::string& printerTarget();

// How long a printer may take no bytes before the write counts as failed:
// 30 seconds unless set otherwise. A printer out of paper or a spooler that
// stopped reading is then a printer that is not ready.
constexpr int DEFAULT_PRINTER_STALL_MILLISECONDS = 30000;
void setPrinterStallLimit(int milliseconds);

// The ready test on a status byte in the BIOS form of the first parallel
// port: bits 0 (time-out), 3 (I/O error) and 5 (out of paper) clear, bits 4
// (selected) and 7 (not busy) set.
bool printerStatusReady(int biosStatus);

// The BIOS form of the status register as the Linux printer driver reports
// it (LPGETSTATUS): the driver gives the error and acknowledge lines as the
// port carries them, active low, where the BIOS inverts them.
int biosStatusFromPort(int portStatus);

}  // namespace platform
