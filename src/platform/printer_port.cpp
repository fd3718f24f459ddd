#include "platform/printer_port.h"

#include <fcntl.h>
#if __has_include(<linux/lp.h>)
#include <linux/lp.h>
#else
// A system without the Linux printer driver (a browser) has no printer
// ports, but the status decoding keeps the driver's numbers.
#define LPGETSTATUS 0x060b
#define LP_PACK 0x40
#define LP_PERRORP 0x08
#endif
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <new>
#include <vector>

#include "platform/end_requests.h"
#include "platform/files.h"
#include "platform/platform.h"

extern char** environ;

namespace platform {

namespace {

std::string target = DEFAULT_PRINTER_TARGET;
bool defaultTarget = true;  // no target was named

// The open port: a descriptor to write to (never blocking), and the
// spooler's process while lp reads it.
int portDescriptor = -1;
pid_t spoolerProcess = -1;
// The printer stopped taking bytes for the stall limit during this command.
bool portStalled = false;

int stallLimit = DEFAULT_PRINTER_STALL_MILLISECONDS;
// How long one wait for the printer lasts before the program looks at its
// end requests and its window again.
constexpr int WAIT_SLICE_MILLISECONDS = 50;

// The open PDF target: its file and the command's bytes so far.
PrintJobConverter jobConverter = nullptr;
bool documentOpen = false;
bool documentLost = false;  // part of the job could not be kept
std::string documentPath;
std::string documentJob;

// The test hook's string, and whether a command writes into it now.
std::string* captureSink = nullptr;
bool captureOpen = false;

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

// The document is made only at the close, from the whole job, and written
// beside its file before it replaces it: a failed or cancelled print never
// leaves part of a document. It is written whole at once, so it goes only
// to a file, where that write cannot stall the program.
int openDocument(const std::string& path) {
    if (jobConverter == nullptr || path.empty() || path == "-" || !isRegularOrAbsent(path.c_str()) ||
        !canReplaceFile(path.c_str())) {
        return 0;
    }
    documentOpen = true;
    documentLost = false;
    documentPath = path;
    documentJob.clear();
    return 1;
}

// A device that answers the printer driver's status request is a printer
// port; its status decides readiness. Any other device (a null or full
// device, a terminal) takes the bytes as they come and counts as ready.
bool deviceReady(int descriptor) {
    int portStatus = 0;
    if (ioctl(descriptor, LPGETSTATUS, &portStatus) != 0) return true;
    return printerStatusReady(biosStatusFromPort(portStatus));
}

// Opening does not wait: a FIFO nobody reads or a device that is off fails
// at once instead of hanging the program. Writes do not block either; the
// port waits for the printer itself (waitForPrinter). The default file is
// opened without following a link: anyone who may write the current folder
// could otherwise make the next print overwrite any file of the user's.
int openPath(const std::string& path, bool followLinks) {
    int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (!followLinks) flags |= O_NOFOLLOW;
    int descriptor = open(path.c_str(), flags, 0644);
    // A link where the default file belongs is replaced by the file itself;
    // should another link appear in between, the exclusive open refuses it.
    if (descriptor < 0 && !followLinks && errno == ELOOP && unlink(path.c_str()) == 0) {
        descriptor = open(path.c_str(), flags | O_EXCL, 0644);
    }
    if (descriptor < 0) return 0;
    struct stat status {};
    bool ready = fstat(descriptor, &status) == 0;
    if (ready && S_ISREG(status.st_mode)) ready = ftruncate(descriptor, 0) == 0;
    if (ready && S_ISCHR(status.st_mode)) ready = deviceReady(descriptor);
    if (!ready) {
        close(descriptor);
        return 0;
    }
    portDescriptor = descriptor;
    return 1;
}

// lp reads the job from a socket rather than a pipe, so that a spooler that
// has gone makes the write fail with an error instead of raising SIGPIPE in
// the program. Its own report ("request id is ...") is dropped.
int openSpooler(const std::string& queue) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return 0;
    if (fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK) != 0) {
        close(ends[0]);
        close(ends[1]);
        return 0;
    }
    shutdown(ends[0], SHUT_WR);
    shutdown(ends[1], SHUT_RD);
    std::vector<std::string> arguments = {"lp"};
    if (!queue.empty()) {
        arguments.push_back("-d");
        arguments.push_back(queue);
    }
    arguments.push_back("-o");
    arguments.push_back("raw");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The program ignores SIGPIPE; lp gets the usual answer to it back. (A
    // page, which starts no programs, has nothing to hand on.)
    posix_spawnattr_t* spawnAttributes = nullptr;
#ifndef __EMSCRIPTEN__
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    spawnAttributes = &attributes;
#endif
    pid_t process = -1;
    const int failed = posix_spawnp(&process, "lp", &actions, spawnAttributes, argv.data(), environ);
#ifndef __EMSCRIPTEN__
    posix_spawnattr_destroy(&attributes);
#endif
    posix_spawn_file_actions_destroy(&actions);
    close(ends[0]);
    if (failed != 0) {
        close(ends[1]);
        return 0;
    }
    portDescriptor = ends[1];
    spoolerProcess = process;
    return 1;
}

void writeFault() { reportDeviceFault(DEVICE_WRITE_FAULT); }

long long millisecondsNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// One slice of waiting for the printer is over: a termination signal ends
// the program here (its handler does not return), and a window is kept
// alive.
void waitedOnPrinter() {
    serviceTermination();
    current().waitingOnDevice();
}

// One wait of at most a slice for the port to take bytes again, after a
// write it refused; true when the port says it is ready. A device whose
// driver cannot be polled (the parallel port's) says so at once, so when a
// write is refused right after such an answer the wait is a plain pause.
bool waitForPrinter(bool refusedWhenReady) {
    bool ready = false;
    if (refusedWhenReady) {
        poll(nullptr, 0, WAIT_SLICE_MILLISECONDS);
    } else {
        pollfd port{portDescriptor, POLLOUT, 0};
        ready = poll(&port, 1, WAIT_SLICE_MILLISECONDS) > 0;
    }
    waitedOnPrinter();
    return ready;
}

// Waits for lp to end, as long as the stall limit allows; an lp that has
// not ended by then (or whose input stalled, so that it would print only
// part of the job) is stopped. Returns its status, or -1 when it was stopped.
int waitForSpooler() {
    int status = 0;
    const long long start = millisecondsNow();
    for (;;) {
        const pid_t ended = portStalled ? 0 : waitpid(spoolerProcess, &status, WNOHANG);
        if (ended == spoolerProcess) return status;
        if (ended < 0 && errno != EINTR) return -1;
        if (portStalled || millisecondsNow() - start >= stallLimit) {
            kill(spoolerProcess, SIGKILL);
            while (waitpid(spoolerProcess, &status, 0) < 0 && errno == EINTR) {
            }
            return -1;
        }
        poll(nullptr, 0, WAIT_SLICE_MILLISECONDS);
        waitedOnPrinter();
    }
}

// A job with a part missing was reported when the part was lost; it makes
// no document, so that the file keeps what it held.
void closeDocument() {
    documentOpen = false;
    std::string document;
    const bool written = !documentLost && jobConverter != nullptr &&
                         jobConverter(documentJob.data(), documentJob.size(), document) &&
                         replaceFile(documentPath.c_str(), document.data(), document.size());
    documentJob.clear();
    documentJob.shrink_to_fit();
    if (!written && !documentLost) writeFault();
}

// Keeping the bytes can fail only for want of memory, which is then a write
// fault like a full disk.
void keepForDocument(const void* bytes, std::size_t count) {
    if (documentLost) return;
    try {
        documentJob.append(static_cast<const char*>(bytes), count);
    } catch (const std::bad_alloc&) {
        documentLost = true;
        writeFault();
    }
}

}  // namespace

void setPrinterTarget(const std::string& name) {
    defaultTarget = name.empty();
    target = defaultTarget ? DEFAULT_PRINTER_TARGET : name;
}

void setPrinterStallLimit(int milliseconds) { stallLimit = milliseconds; }

const std::string& printerTarget() { return target; }

void setPrintJobConverter(PrintJobConverter converter) { jobConverter = converter; }

void setPrinterCapture(std::string* sink) {
    captureSink = sink;
    captureOpen = false;
}

int openPrinterPort() {
    closePrinterPort();
    if (captureSink != nullptr) {
        captureOpen = true;
        return 1;
    }
    if (isSpooler(target)) return openSpooler(target.substr(std::string(SPOOLER_PREFIX).size()));
    if (isDocument(target)) return openDocument(documentPathOf(target));
    return openPath(target, !defaultTarget);
}

void writePrinterPort(const void* bytes, std::size_t count) {
    if (captureOpen) {
        captureSink->append(static_cast<const char*>(bytes), count);
        return;
    }
    if (documentOpen) {
        keepForDocument(bytes, count);
        return;
    }
    if (portDescriptor < 0) return;
    const char* next = static_cast<const char*>(bytes);
    // Since when the printer has taken nothing (-1: it took the last bytes).
    long long stalledSince = -1;
    bool saidReady = false;
    while (count > 0) {
        const ssize_t written = spoolerProcess > 0 ? send(portDescriptor, next, count, MSG_NOSIGNAL)
                                                   : write(portDescriptor, next, count);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const long long now = millisecondsNow();
            if (stalledSince < 0) stalledSince = now;
            if (now - stalledSince >= stallLimit) {
                portStalled = true;
                writeFault();
                return;
            }
            saidReady = waitForPrinter(saidReady);
            continue;
        }
        if (written <= 0) {
            writeFault();
            return;
        }
        stalledSince = -1;
        saidReady = false;
        next += written;
        count -= static_cast<std::size_t>(written);
    }
}

void closePrinterPort() {
    captureOpen = false;
    if (documentOpen) closeDocument();
    if (portDescriptor < 0) return;
    close(portDescriptor);
    portDescriptor = -1;
    if (spoolerProcess > 0) {
        const int status = waitForSpooler();
        spoolerProcess = -1;
        // A stalled job has had its write fault already.
        if (!portStalled && (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)) writeFault();
    }
    portStalled = false;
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
