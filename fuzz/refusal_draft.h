// The draft a reader under fuzzing is handed: a value in every field, so that
// a refusal which touched any of them shows when the draft is compared with a
// copy taken before.
#pragma once

#include "draft/draft.h"

inline void fillForRefusalCheck(Draft& draft) {
    draft = Draft{};
    draft.palette = STARTUP_PALETTE;
    draft.yarn = {1, 3, 2, 5};
    draft.reserved = 0x3C;
    draft.threading[0] = 7;
}
