/*
 * Holds two independent notes that the program should end: a close request, set and taken by plain
 * calls, and a termination signal, which is only flagged on arrival and acted on when
 * serviceTermination is next called.
 */
#include "platform/end_requests.h"

#include "platform/record_resets.h"

#include <csignal>
#include <initializer_list>

namespace platform {

namespace {

bool closePending = false;
volatile std::sig_atomic_t signalNoted = 0;
TerminationHandler terminationHandler = nullptr;

extern "C" void noteSignal(int) { signalNoted = 1; }

}  // namespace

void requestClose() { closePending = true; }

bool closeRequested() { return closePending; }

// Reading clears the note, so several requests made before one take count as one.
bool takeCloseRequest() {
    const bool pending = closePending;
    closePending = false;
    return pending;
}

void installTerminationSignals() {
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted waits carry on; the note is looked at when they end.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

void setTerminationHandler(TerminationHandler handler) { terminationHandler = handler; }

// Without a handler the note stays set, so a signal that came early is served once one is
// installed. Clearing it before the call keeps a signal that arrives while the handler runs for
// the next call.
void serviceTermination() {
    if (signalNoted == 0 || terminationHandler == nullptr) return;
    signalNoted = 0;
    terminationHandler();
}

void resetEndRequests() {
    closePending = false;
    signalNoted = 0;
    terminationHandler = nullptr;
}

}  // namespace platform

namespace {
[[maybe_unused]] const bool registered =
    platform::registerRecordReset(platform::RecordLayer::PLATFORM, "end requests", platform::resetEndRequests);
}  // namespace
