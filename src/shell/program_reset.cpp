#include "shell/program_reset.h"

#include "draft/draft.h"
#include "ui/surface.h"

void resetProgram() {
    resetSurface();
    resetProgramState();
}
