// The settings the settings file keeps, as the program holds them: each in
// the record of the part it belongs to. The shell alone sees all of those
// records, so it gathers them for the settings store and gives them back.
#pragma once

#include "settings/settings_store.h"

// The settings as the records hold them now.
Settings heldSettings();

// Puts `settings` into the records they belong to.
void holdSettings(const Settings& settings);
