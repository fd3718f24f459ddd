#include "shell/shutdown.h"

#include <cstdio>
#include <cstdlib>

#include "render/sample_buffer.h"
#include "settings/settings_store.h"
#include "shell/held_settings.h"
#include "ui/surface.h"

namespace {

// Set once shutdown has begun. Writing the settings can show a message whose
// pauses let another termination signal be answered; that second request
// must not start the whole sequence again.
bool shuttingDown = false;

}  // namespace

void shutdown() {
    if (!shuttingDown) {
        shuttingDown = true;
        releaseSampleBuffer();
        // The settings go to disk while the screen can still show the message
        // that says they could not be written.
        saveSettings(heldSettings());
    }
    restoreDisplayMode();
    std::fflush(stdout);
    std::exit(0);
}
