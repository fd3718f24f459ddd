// Puts every piece of program-wide state back to its value at program start:
// the draft and its flags, the screen, input and menu state with the main
// bar installed, image slots, renderer tables and the draft editor's record.
// Tests call it before each case.
#pragma once

void resetProgram();
