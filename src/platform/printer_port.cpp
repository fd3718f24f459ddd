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
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"

extern char** environ;

namespace platform {

namespace {

std::string target = DEFAULT_PRINTER_TARGET;

// The open port: a descriptor to write to, and the spooler's process while lp
// reads it.
int portDescriptor = -1;
pid_t spoolerProcess = -1;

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
std::string documentPathOf(const std::string& name) {
    if (name.rfind(PDF_PREFIX, 0) == 0) return name.substr(std::string(PDF_PREFIX).size());
    const std::string suffix = PDF_SUFFIX;
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name;
    return "";
}

bool isDocument(const std::string& name) { return name.rfind(PDF_PREFIX, 0) == 0 || !documentPathOf(name).empty(); }

// The document is made only at the close, from the whole job, and written
// beside its file before it replaces it: a failed or cancelled print never
// leaves part of a document.
int openDocument(const std::string& path) {
    if (jobConverter == nullptr || path.empty() || !canReplaceFile(path.c_str())) return 0;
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

int openPath(const std::string& path) {
    // Opening does not wait: a FIFO nobody reads or a device that is off
    // fails at once instead of hanging the program. Writes then block as a
    // printer stream does.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (descriptor < 0) return 0;
    struct stat status {};
    bool ready = fstat(descriptor, &status) == 0;
    if (ready && S_ISREG(status.st_mode)) ready = ftruncate(descriptor, 0) == 0;
    if (ready && S_ISCHR(status.st_mode)) ready = deviceReady(descriptor);
    if (ready) ready = fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) == 0;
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
    pid_t process = -1;
    const int failed = posix_spawnp(&process, "lp", &actions, nullptr, argv.data(), environ);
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

void setPrinterTarget(const std::string& name) { target = name.empty() ? DEFAULT_PRINTER_TARGET : name; }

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
    return openPath(target);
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
    while (count > 0) {
        const ssize_t written = spoolerProcess > 0 ? send(portDescriptor, next, count, MSG_NOSIGNAL)
                                                   : write(portDescriptor, next, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            writeFault();
            return;
        }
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
        int status = 0;
        while (waitpid(spoolerProcess, &status, 0) < 0 && errno == EINTR) {
        }
        spoolerProcess = -1;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) writeFault();
    }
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
