// The program proper, once a backend is installed: start-up, the main loop
// and shutdown. `programPath` is argv[0] (the settings file lives beside it);
// `draftPath` is the draft named on the command line, or empty.
#pragma once

int runProgram(const char* programPath, const char* draftPath);
