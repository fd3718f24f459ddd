// The one way the program ends normally: after the exit confirmation, after
// the main loop, and on a termination signal.
#pragma once

// Releases the sample buffer, writes the settings file, gives back the display
// mode that was there before the program started, and ends the program with
// exit code 0. It does not return.
[[noreturn]] void shutdown();
