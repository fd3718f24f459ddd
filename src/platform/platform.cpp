#include "platform/platform.h"

#include "platform/null_backend.h"

namespace platform {

namespace {
Backend* activeBackend = nullptr;
DeviceFaultHandler deviceFaultHandler = nullptr;

// The backend in force while none is installed. It is made on first use, so
// it is there however early in the program current() is asked for.
Backend& noBackend() {
    static NullBackend fallback;
    return fallback;
}

}  // namespace

Backend& current() { return activeBackend != nullptr ? *activeBackend : noBackend(); }

void install(Backend* backend) { activeBackend = backend; }

void setDeviceFaultHandler(DeviceFaultHandler handler) { deviceFaultHandler = handler; }

bool reportDeviceFault(int errorCode) {
    if (deviceFaultHandler == nullptr) return true;
    return deviceFaultHandler(errorCode);
}

}  // namespace platform
