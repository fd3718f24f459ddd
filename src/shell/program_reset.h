// Puts every piece of program-wide state back to its value at program start:
// each record that registered its reset (platform/record_resets.h) is reset,
// layer by layer from the bottom, ending with the main bar installed as the
// menu bar. Tests call it before each case.
#pragma once

void resetProgram();
