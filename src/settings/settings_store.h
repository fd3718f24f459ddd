// The settings store: the program's own choices kept from one run to the next
// in a 20-byte settings file beside the program, and the two marker files of
// an older storage that decide two choices once when there is no such file.
//
// The record, the whole file:
//   0..6   "TV0.994"            10 hpCompatible     14 drawFromRight
//   7..9   0                    11 numericTieUpOn   15 multiColorsDefault
//                               12 weaveSampleOn    16 pixelsPerInch
//                               13 graphicTieUpOn   17..19 0
// Only bytes 10 to 16 are ever read.
#pragma once

#include <cstdint>
#include <string>

#include "draft/draft.h"

constexpr int SETTINGS_RECORD_SIZE = 20;
constexpr const char* SETTINGS_FILE_NAME = "tavelin.ini";
constexpr const char* HP_GRAPHICS_OFF_MARKER = "hpgr_off.tvm";
constexpr const char* WARP_RIGHT_MARKER = "wp_rgt.tvm";

// The settings the file keeps, under the names the program holds them by.
// Each lives in the record of the part of the program it belongs to (the
// printer settings with printing, drawFromRight with the view flags,
// pixelsPerInch with the calibration, multiColorsDefault below); the store
// reads and writes them as one value, which its caller gathers and gives
// back.
struct Settings {
    uint8_t hpCompatible;
    uint8_t numericTieUpOn;
    uint8_t weaveSampleOn;
    uint8_t graphicTieUpOn;
    uint8_t drawFromRight;
    uint8_t multiColorsDefault;
    uint8_t pixelsPerInch;
};

// The settings that belong to no other record: the multi-colour choice of
// the Settings menu, which the settings file keeps and which gives a draft
// its multiColors at start-up.
struct SettingsState {
    uint8_t multiColorsDefault;
};

extern SettingsState settingsState;

// multiColorsDefault 0, as at program start.
void resetSettingsState();

// Where the settings file of the program started as `programPath` (argv[0])
// is: beside the program (platform::programDirectory), under any case, when
// this user could write it there (platform::canReplaceFile: a file in a
// folder this user may write, or a device such as /dev/null that a link of
// that name leads to), so a portable copy keeps its settings with it;
// otherwise in the per-user folder (platform::userConfigDirectory), which
// saveSettings creates when needed. Without a per-user folder it stays
// beside the program.
std::string settingsFilePath(const char* programPath);

// At start-up, once the graphics mode is on. Finds the settings file with
// settingsFilePath and keeps its name until saveSettings.
//
// A settings file found there sets hpCompatible, numericTieUpOn,
// weaveSampleOn, graphicTieUpOn, drawFromRight, multiColorsDefault together
// with the multiColors of `draft`, and pixelsPerInch in `settings`; the
// marker files are then left alone. A file shorter than the record sets only the settings whose
// bytes it has; the others keep the values they hold. A pixelsPerInch byte
// outside 24..119 is not a calibration and is brought to the nearer of 24
// and 119.
//
// Without a settings file, or when it cannot be opened ("UNABLE TO OPEN
// TAVELIN.INI"), the marker files of the current directory decide:
// hpCompatible is 0 when "hpgr_off.tvm" exists and 255 when not,
// drawFromRight 0 when "wp_rgt.tvm" exists and 255 when not; both marker
// files are then deleted, so they act once. Names are matched without regard
// to case.
void loadSettings(const char* programPath, Settings& settings, Draft& draft);

// At exit. Writes the record of `settings` (multiColorsDefault, not the
// draft's multiColors) under the name loadSettings built, replacing
// the old file only once the new one is complete. When it cannot be written:
// "UNABLE TO OPEN TAVELIN.INI" and the old file, if any, stays as it was.
// Then the name is forgotten; without one (loadSettings never ran) nothing is
// written, so settings that were never read cannot overwrite a file.
void saveSettings(const Settings& settings);

// The screen calibration (pixelsPerInch) kept in the settings file that
// settingsFilePath finds for `programPath`, brought into 24..119 as
// loadSettings brings it; the start-up calibration when there is no such
// file, it cannot be read or it is too short to hold one. For commands that
// run without the program: nothing is shown, written or deleted.
int storedPixelsPerInch(const char* programPath);

// While the program runs: writes the settings file at once when `settings`
// differ from those it was last read or written with, so a change outlives a
// run that never reaches the exit (a page whose tab is closed). Nothing is
// shown and the name is kept for saveSettings; a write that fails is not
// tried again until the settings change once more, and saveSettings at exit
// still tells about it. Returns what happened.
enum class [[nodiscard]] SettingsKept { UNCHANGED, WRITTEN, FAILED };
SettingsKept saveSettingsIfChanged(const Settings& settings);

// Forgets the settings file name (tests start clean).
void resetSettingsStore();
