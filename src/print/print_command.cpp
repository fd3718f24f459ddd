#include "print/print_command.h"

#include "draft/draft.h"

int draftIncomplete() {
    const Draft& draft = state.draft;
    return draft.threading[0] == 0 || draft.tieUp[0][0] == 0 || draft.treadling[0][0] == 0 ? 1 : 0;
}

// The printouts come with the printing work; until then Print keeps the
// Files menu open and sends nothing.
int printDraft(int, int, int, int, int) { return 1; }
