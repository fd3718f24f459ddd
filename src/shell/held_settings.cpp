/*
 * Copies the kept settings between the records that own them and one Settings value; a new setting
 * belongs in both functions, or it is lost in one direction.
 */
#include "shell/held_settings.h"

#include "print/printer_settings.h"
#include "render/calibration.h"
#include "render/view_state.h"

Settings heldSettings() {
    // These fill Settings by position, so their order must be that of its fields.
    return {printerSettings.hpCompatible,  printerSettings.numericTieUpOn, printerSettings.weaveSampleOn,
            printerSettings.graphicTieUpOn, viewState.drawFromRight,         settingsState.multiColorsDefault,
            screenCalibration.pixelsPerInch};
}

void holdSettings(const Settings& settings) {
    printerSettings.hpCompatible = settings.hpCompatible;
    printerSettings.numericTieUpOn = settings.numericTieUpOn;
    printerSettings.weaveSampleOn = settings.weaveSampleOn;
    printerSettings.graphicTieUpOn = settings.graphicTieUpOn;
    viewState.drawFromRight = settings.drawFromRight;
    settingsState.multiColorsDefault = settings.multiColorsDefault;
    screenCalibration.pixelsPerInch = settings.pixelsPerInch;
}
