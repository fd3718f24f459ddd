// The records that tests set up between steps: the draft and its name, the
// view flags, the calibration, the printer settings and status and the
// settings' own record, back to their start values without touching the
// screen, the input or the sample buffer; and the settings store driven on
// those records.
#pragma once

#include "draft/draft.h"
#include "print/printer_settings.h"
#include "render/calibration.h"
#include "render/view_state.h"
#include "settings/settings_store.h"
#include "shell/held_settings.h"

inline void resetProgramRecords() {
    resetDraftState();
    resetViewState();
    resetScreenCalibration();
    resetPrinterSettings();
    resetPrinterStatus();
    resetSettingsState();
}

// The settings store on the program's own records, as the program drives it
// at start-up, at exit and while a page is open.

inline void loadSettings(const char* programPath) {
    Settings settings = heldSettings();
    loadSettings(programPath, settings, draftState.draft);
    holdSettings(settings);
}

inline void saveSettings() { saveSettings(heldSettings()); }

inline SettingsKept saveSettingsIfChanged() { return saveSettingsIfChanged(heldSettings()); }
