#include "shell/critical_error.h"

#include "draft/draft.h"
#include "platform/platform.h"
#include "print/printer_settings.h"
#include "ui/console.h"

namespace {

constexpr const char* UNKNOWN_ERROR_NOTICE = "\rUNKNOWN\n\rERROR\n";

// The teletype takes one character per call, as the video BIOS does.
void teletype(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        const char one[2] = {*c, '\0'};
        consolePrint(one);
    }
}

}  // namespace

bool criticalErrorHandler(int errorCode) {
    switch (errorCode) {
        case DEVICE_WRITE_FAULT:
            // The failing write tells the print command itself; the status
            // tells it once more when it finishes and reports the printer.
            printerStatus.printerOk = 0;
            return false;
        case DEVICE_GENERAL_FAILURE:
            return true;
        default:
            teletype(UNKNOWN_ERROR_NOTICE);
            return true;
    }
}

void installCriticalErrorHandler() { platform::setDeviceFaultHandler(criticalErrorHandler); }
