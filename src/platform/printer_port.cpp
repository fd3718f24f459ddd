#include "platform/printer_port.h"

#if __has_include(<linux/lp.h>)
#include <linux/lp.h>
#else
// A system without the Linux printer driver (a browser) has no printer
// ports, but the status decoding keeps the driver's numbers.
#define LP_PACK 0x40
#define LP_PERRORP 0x08
#endif
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/end_requests.h"
#include "platform/platform.h"
#include "platform/printer_sinks.h"

namespace platform {

namespace {

std::string target = DEFAULT_PRINTER_TARGET;
bool defaultTarget = true;  // no target was named

int stallLimit = DEFAULT_PRINTER_STALL_MILLISECONDS;

PrintJobConverter jobConverter = nullptr;

bool isSpooler(const std::string& name) { return name.rfind(SPOOLER_PREFIX, 0) == 0; }

// The file of a PDF target, or "" when the target is no PDF document.
// "x.PDF" is as much a PDF file as "x.pdf".
std::string documentPathOf(const std::string& name) {
    if (name.rfind(PDF_PREFIX, 0) == 0) return name.substr(std::string(PDF_PREFIX).size());
    const std::string suffix = PDF_SUFFIX;
    if (name.size() <= suffix.size()) return "";
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        const char c = name[name.size() - suffix.size() + i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != suffix[i]) return "";
    }
    return name;
}

bool isDocument(const std::string& name) { return name.rfind(PDF_PREFIX, 0) == 0 || !documentPathOf(name).empty(); }

// One wait of at most a slice for the printer at `descriptor` to take bytes
// again, after a write it refused; true when it says it is ready. A device
// whose driver cannot be polled (the parallel port's) says so at once, so
// when a write is refused right after such an answer the wait is a plain
// pause.
bool waitForPrinter(int descriptor, bool refusedWhenReady) {
    bool ready = false;
    if (refusedWhenReady) {
        poll(nullptr, 0, PRINTER_WAIT_SLICE_MILLISECONDS);
    } else {
        pollfd port{descriptor, POLLOUT, 0};
        ready = poll(&port, 1, PRINTER_WAIT_SLICE_MILLISECONDS) > 0;
    }
    waitedOnPrinter();
    return ready;
}

}  // namespace

void setPrinterTarget(const std::string& name) {
    defaultTarget = name.empty();
    target = defaultTarget ? DEFAULT_PRINTER_TARGET : name;
}

const std::string& printerTarget() { return target; }

void setPrinterStallLimit(int milliseconds) { stallLimit = milliseconds; }

int printerStallLimit() { return stallLimit; }

void setPrintJobConverter(PrintJobConverter converter) { jobConverter = converter; }

std::unique_ptr<PrinterSink> openPrinterSink() {
    if (isSpooler(target)) return openSpoolerSink(target.substr(std::string(SPOOLER_PREFIX).size()));
    if (isDocument(target)) return openDocumentSink(documentPathOf(target), jobConverter);
    return openDeviceSink(target, !defaultTarget);
}

// The handler's answer (fail, or hand an error code back) makes no
// difference here: a write the printer refused is over either way.
void reportWriteFault() { (void)reportDeviceFault(DEVICE_WRITE_FAULT); }

void waitedOnPrinter() {
    serviceTermination();
    current().waitingOnDevice();
}

long long printerMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool writeWaiting(int descriptor, bool socket, const void* bytes, std::size_t count, bool& stalled) {
    const char* next = static_cast<const char*>(bytes);
    // Since when the printer has taken nothing (-1: it took the last bytes).
    long long stalledSince = -1;
    bool saidReady = false;
    while (count > 0) {
        const ssize_t written = socket ? send(descriptor, next, count, MSG_NOSIGNAL) : ::write(descriptor, next, count);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const long long now = printerMilliseconds();
            if (stalledSince < 0) stalledSince = now;
            if (now - stalledSince >= stallLimit) {
                stalled = true;
                reportWriteFault();
                return false;
            }
            saidReady = waitForPrinter(descriptor, saidReady);
            continue;
        }
        if (written <= 0) {
            reportWriteFault();
            return false;
        }
        stalledSince = -1;
        saidReady = false;
        next += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

bool printerStatusReady(int biosStatus) {
    constexpr int TIME_OUT = 0x01, IO_ERROR = 0x08, SELECTED = 0x10, OUT_OF_PAPER = 0x20, NOT_BUSY = 0x80;
    return (biosStatus & (TIME_OUT | IO_ERROR | OUT_OF_PAPER)) == 0 &&
           (biosStatus & (SELECTED | NOT_BUSY)) == (SELECTED | NOT_BUSY);
}

int biosStatusFromPort(int portStatus) {
    constexpr int ACTIVE_LOW_LINES = LP_PERRORP | LP_PACK;
    constexpr int RESERVED_BITS = 0x07;
    return (portStatus ^ ACTIVE_LOW_LINES) & 0xFF & ~RESERVED_BITS;
}

}  // namespace platform
