// The draft as the weaver last kept it: as last saved, opened or begun (at
// start-up and with New). Comparing the program's draft with it tells whether
// leaving now would lose work, which a page asks before its tab closes.
#pragma once

// Remembers the program-wide draft as it is now, in the bytes Save would
// write for it.
void keepDraftAsItIs();

// 1 when Save would now write other bytes than for the draft last kept, else
// 0. Before anything was kept, any draft counts as kept.
[[nodiscard]] int draftChangedSinceKept();

// Forgets the kept draft.
void resetKeptDraft();
