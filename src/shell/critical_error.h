// The program-wide critical-error handler: the answer to a device that fails
// inside an operation (a printer that is off, a drive that is not ready), so
// that no such error ever stops the program with an abort prompt.
#pragma once

#include "platform/platform.h"

// Device error codes the handler tells apart.
using platform::DEVICE_GENERAL_FAILURE;
using platform::DEVICE_WRITE_FAULT;

// The handler itself, by device error code. It never retries, ignores or
// aborts:
//   10 (write fault)       printerStatus.printerOk <- 0; the failing
//                          operation returns error 10 to the program at
//                          once (answer false);
//   12 (general failure)   the operation fails, without a message (true);
//   any other code         "\rUNKNOWN\n\rERROR\n" on the console teletype,
//                          character by character, then the operation fails.
// The answer is that of platform::DeviceFaultHandler: true = fail the
// operation, false = return the error code to the program.
bool criticalErrorHandler(int errorCode);

// Installs the handler through the platform's device-fault hook for the rest
// of the run.
void installCriticalErrorHandler();
