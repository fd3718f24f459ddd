// Requests from outside the program to end it: the window system asking the
// window to close (its close button, Alt+F4, a session logout) and the
// termination signals SIGTERM, SIGINT and SIGHUP. This layer only records
// them; the program decides when and how to answer.
#pragma once

namespace platform {

// A close request. Backends call requestClose when the window system asks;
// takeCloseRequest answers whether one is pending and forgets it, so several
// requests made before the program looks count as one.
void requestClose();
bool closeRequested();
bool takeCloseRequest();

// Puts handlers for SIGTERM, SIGINT and SIGHUP in place. A handler only notes
// that a signal came (nothing else is safe inside one); the termination
// handler then runs at the next point where the program waits, where every
// record is whole.
void installTerminationSignals();
using TerminationHandler = void (*)();
void setTerminationHandler(TerminationHandler handler);
// Called by the backends at every point where the program waits: runs the
// termination handler when a signal has been noted since the last call.
void serviceTermination();

// No request pending, no handler (tests start clean). The signal handlers, once
// installed, stay.
void resetEndRequests();

}  // namespace platform
