#include "platform/platform.h"

#include <cstdlib>

namespace platform {

namespace {
Backend* activeBackend = nullptr;
QuitHandler quitHandler = nullptr;
DeviceFaultHandler deviceFaultHandler = nullptr;
}  // namespace

Backend& current() {
    // Running without a backend is a programming error in main() or a test
    // fixture; there is nothing sensible to draw on or read from.
    if (activeBackend == nullptr) std::abort();
    return *activeBackend;
}

void install(Backend* backend) { activeBackend = backend; }

void setQuitHandler(QuitHandler handler) { quitHandler = handler; }

void requestQuit() {
    if (quitHandler != nullptr) {
        quitHandler();
        return;
    }
    std::exit(0);
}

void setDeviceFaultHandler(DeviceFaultHandler handler) { deviceFaultHandler = handler; }

bool reportDeviceFault(int errorCode) {
    if (deviceFaultHandler == nullptr) return true;
    return deviceFaultHandler(errorCode);
}

}  // namespace platform
