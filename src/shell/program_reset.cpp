#include "shell/program_reset.h"

#include "platform/record_resets.h"
#include "shell/menu_tables.h"
#include "ui/menu.h"

namespace {

// The menu engine starts without a bar; the program's is the main bar.
void installMainBar() { menuBar = MainBar; }

[[maybe_unused]] const bool registered =
    platform::registerRecordReset(platform::RecordLayer::SHELL, "menu bar", installMainBar);

}  // namespace

void resetProgram() { platform::recordResets().runAll(); }
