#include "shell/program_reset.h"

#include "draft/draft.h"
#include "editor/editor_state.h"
#include "files/kept_draft.h"
#include "print/printer_channel.h"
#include "platform/end_requests.h"
#include "render/woven_view.h"
#include "settings/settings_store.h"
#include "shell/menu_tables.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/screen_images.h"
#include "ui/surface.h"
#include "ui/text_entry.h"

void resetProgram() {
    resetSurface();
    resetInputState();
    resetTextEntry();
    resetMenuState();
    menuBar = MainBar;
    releaseImageSlots();
    resetProgramState();
    resetRenderer();
    resetSettingsStore();
    resetPrinting();
    resetEditorState();
    resetKeptDraft();
    platform::resetEndRequests();
}
