// The printer as a file or a device.
#include <fcntl.h>
#if __has_include(<linux/lp.h>)
#include <linux/lp.h>
#else
// A system without the Linux printer driver (a browser) has no printer
// ports; a device there never answers the status request.
#define LPGETSTATUS 0x060b
#endif
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/printer_sinks.h"

namespace platform {

namespace {

// A device that answers the printer driver's status request is a printer
// port; its status decides readiness. Any other device (a null or full
// device, a terminal) takes the bytes as they come and counts as ready.
bool deviceReady(int descriptor) {
    int portStatus = 0;
    if (ioctl(descriptor, LPGETSTATUS, &portStatus) != 0) return true;
    return printerStatusReady(biosStatusFromPort(portStatus));
}

class DeviceSink : public PrinterSink {
public:
    explicit DeviceSink(int descriptor) : descriptor(descriptor) {}
    ~DeviceSink() override { close(); }

    bool write(const void* bytes, std::size_t count) override {
        if (descriptor < 0) return false;
        bool stalled = false;
        return writeWaiting(descriptor, false, bytes, count, stalled);
    }

    bool close() override {
        if (descriptor >= 0) ::close(descriptor);
        descriptor = -1;
        return true;
    }

private:
    int descriptor;
};

}  // namespace

// Opening does not wait: a FIFO nobody reads or a device that is off fails
// at once instead of hanging the program. Writes do not block either; the
// sink waits for the printer itself (writeWaiting). The default file is
// opened without following a link: anyone who may write the current folder
// could otherwise make the next print overwrite any file of the user's.
std::unique_ptr<PrinterSink> openDeviceSink(const std::string& path, bool followLinks) {
    int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (!followLinks) flags |= O_NOFOLLOW;
    int descriptor = open(path.c_str(), flags, 0644);
    // A link where the default file belongs is replaced by the file itself;
    // should another link appear in between, the exclusive open refuses it.
    if (descriptor < 0 && !followLinks && errno == ELOOP && unlink(path.c_str()) == 0) {
        descriptor = open(path.c_str(), flags | O_EXCL, 0644);
    }
    if (descriptor < 0) return nullptr;
    struct stat status {};
    bool ready = fstat(descriptor, &status) == 0;
    if (ready && S_ISREG(status.st_mode)) ready = ftruncate(descriptor, 0) == 0;
    if (ready && S_ISCHR(status.st_mode)) ready = deviceReady(descriptor);
    if (!ready) {
        ::close(descriptor);
        return nullptr;
    }
    return std::make_unique<DeviceSink>(descriptor);
}

}  // namespace platform
