#include "print/print_command.h"

// The printouts come with the printing work; until then Print keeps the
// Files menu open and sends nothing.
int printDraft(int, int, int, int, int) { return 1; }
