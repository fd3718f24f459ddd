#include "settings/settings_store.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "draft/yarn_measures.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "platform/record_resets.h"
#include "ui/text_cells.h"

SettingsState settingsState;

void resetSettingsState() { settingsState = SettingsState{}; }

namespace {

constexpr const char* UNABLE_TO_OPEN_MESSAGE = "UNABLE TO OPEN TAVELIN.INI";
constexpr char RECORD_TAG[] = "TV0.994";

enum SettingsOffset {
    OFFSET_HP_COMPATIBLE = 10,
    OFFSET_NUMERIC_TIE_UP = 11,
    OFFSET_WEAVE_SAMPLE = 12,
    OFFSET_GRAPHIC_TIE_UP = 13,
    OFFSET_DRAW_FROM_RIGHT = 14,
    OFFSET_MULTI_COLORS = 15,
    OFFSET_PIXELS_PER_INCH = 16,
};

// What a marker file's presence and absence give.
constexpr uint8_t MARKER_PRESENT = 0;
constexpr uint8_t MARKER_ABSENT = 255;

// The settings file's path, found at start-up and kept until the settings
// are written at exit.
std::string settingsPath;
bool haveSettingsName = false;
// The record the settings file was last read or written with.
unsigned char keptRecord[SETTINGS_RECORD_SIZE] = {};

[[maybe_unused]] const bool stateRegistered =
    platform::registerRecordReset(platform::RecordLayer::FEATURE, "settings", resetSettingsState);
[[maybe_unused]] const bool storeRegistered =
    platform::registerRecordReset(platform::RecordLayer::FEATURE, "settings store", resetSettingsStore);

// The record of `settings`.
void buildSettingsRecord(const Settings& settings, unsigned char record[SETTINGS_RECORD_SIZE]) {
    std::memset(record, 0, SETTINGS_RECORD_SIZE);
    std::memcpy(record, RECORD_TAG, sizeof RECORD_TAG - 1);
    record[OFFSET_HP_COMPATIBLE] = settings.hpCompatible;
    record[OFFSET_NUMERIC_TIE_UP] = settings.numericTieUpOn;
    record[OFFSET_WEAVE_SAMPLE] = settings.weaveSampleOn;
    record[OFFSET_GRAPHIC_TIE_UP] = settings.graphicTieUpOn;
    record[OFFSET_DRAW_FROM_RIGHT] = settings.drawFromRight;
    record[OFFSET_MULTI_COLORS] = settings.multiColorsDefault;
    record[OFFSET_PIXELS_PER_INCH] = settings.pixelsPerInch;
}

// The calibration dialog only ever stores 24..119; anything else comes from
// a damaged file and would draw its line off the screen, so it is taken as
// the nearest calibration the dialog could have made.
int calibrationOf(const unsigned char* record) {
    return std::clamp<int>(record[OFFSET_PIXELS_PER_INCH], MIN_PIXELS_PER_INCH, MAX_PIXELS_PER_INCH);
}

// Reads up to a whole record from the file at `path`; the number of bytes
// read, or -1 when it cannot be opened or read.
long readSettingsRecord(const char* path, unsigned char (&record)[SETTINGS_RECORD_SIZE]) {
    platform::InputFile* file = platform::openInputFile(path);
    if (file == nullptr) return -1;
    const long length = platform::readInputFile(file, record, SETTINGS_RECORD_SIZE);
    platform::closeInputFile(file);
    return length;
}

// Sets the settings from the bytes the file had; a short file leaves the
// settings whose bytes are missing as they are.
void applySettingsRecord(const unsigned char* record, int length, Settings& settings, Draft& draft) {
    auto has = [length](int offset) { return offset < length; };
    if (has(OFFSET_HP_COMPATIBLE)) settings.hpCompatible = record[OFFSET_HP_COMPATIBLE];
    if (has(OFFSET_NUMERIC_TIE_UP)) settings.numericTieUpOn = record[OFFSET_NUMERIC_TIE_UP];
    if (has(OFFSET_WEAVE_SAMPLE)) settings.weaveSampleOn = record[OFFSET_WEAVE_SAMPLE];
    if (has(OFFSET_GRAPHIC_TIE_UP)) settings.graphicTieUpOn = record[OFFSET_GRAPHIC_TIE_UP];
    if (has(OFFSET_DRAW_FROM_RIGHT)) settings.drawFromRight = record[OFFSET_DRAW_FROM_RIGHT];
    if (has(OFFSET_MULTI_COLORS)) {
        settings.multiColorsDefault = record[OFFSET_MULTI_COLORS];
        draft.multiColors = record[OFFSET_MULTI_COLORS];
    }
    if (has(OFFSET_PIXELS_PER_INCH)) settings.pixelsPerInch = static_cast<uint8_t>(calibrationOf(record));
}

// Reads the settings file when there is one. Returns 1 when the settings came
// from it; 0 when there is none or it could not be opened (the latter with
// its message), and the marker files decide.
int readSettingsFile(Settings& settings, Draft& draft) {
    const char* path = settingsPath.c_str();
    if (!platform::fileExists(path)) return 0;
    unsigned char record[SETTINGS_RECORD_SIZE] = {};
    const long length = readSettingsRecord(path, record);
    // A file that is there but cannot be read counts as one that cannot be
    // opened: the marker files decide instead.
    if (length < 0) {
        showMessage(UNABLE_TO_OPEN_MESSAGE);
        return 0;
    }
    applySettingsRecord(record, static_cast<int>(length), settings, draft);
    return 1;
}

// A marker file acts once: its presence or absence sets the setting, and then
// it is gone.
uint8_t takeMarker(const char* name) {
    std::string path = platform::findFileIgnoringCase("", name);
    uint8_t value = platform::fileExists(path.c_str()) ? MARKER_PRESENT : MARKER_ABSENT;
    // An absent marker has nothing to delete; one that cannot be deleted is
    // found again at the next start and sets the same value then.
    (void)platform::deleteFile(path.c_str());
    return value;
}

// Writes `record` as the settings file, replacing the old one only once the
// new one is complete.
bool writeSettingsRecord(const unsigned char record[SETTINGS_RECORD_SIZE]) {
    // The per-user folder may not exist yet; a folder beside the program
    // always does, so making it is harmless there.
    return platform::makeDirectories(platform::directoryOf(settingsPath)) &&
           platform::replaceFile(settingsPath.c_str(), record, SETTINGS_RECORD_SIZE);
}

}  // namespace

std::string settingsFilePath(const char* programPath) {
    const std::string besideProgram = platform::programDirectory(programPath != nullptr ? programPath : "");
    std::string path = platform::findFileIgnoringCase(besideProgram, SETTINGS_FILE_NAME);
    // The file beside the program is this user's only when this user can
    // write it there. A program installed for every user lies in a folder its
    // users cannot write, and a file left there by one run as another user
    // (root, through sudo) is not theirs either: each of them keeps the
    // settings in a folder of their own.
    if (platform::canReplaceFile(path.c_str())) return path;
    const std::string perUser = platform::userConfigDirectory();
    if (perUser.empty()) return path;
    return platform::findFileIgnoringCase(perUser, SETTINGS_FILE_NAME);
}

void loadSettings(const char* programPath, Settings& settings, Draft& draft) {
    settingsPath = settingsFilePath(programPath);
    haveSettingsName = true;
    if (!readSettingsFile(settings, draft)) {
        settings.hpCompatible = takeMarker(HP_GRAPHICS_OFF_MARKER);
        settings.drawFromRight = takeMarker(WARP_RIGHT_MARKER);
    }
    buildSettingsRecord(settings, keptRecord);
}

void saveSettings(const Settings& settings) {
    if (!haveSettingsName) return;
    unsigned char record[SETTINGS_RECORD_SIZE];
    buildSettingsRecord(settings, record);
    if (!writeSettingsRecord(record)) showMessage(UNABLE_TO_OPEN_MESSAGE);
    resetSettingsStore();
}

int storedPixelsPerInch(const char* programPath) {
    unsigned char record[SETTINGS_RECORD_SIZE] = {};
    const std::string path = settingsFilePath(programPath);
    if (readSettingsRecord(path.c_str(), record) <= OFFSET_PIXELS_PER_INCH) return DEFAULT_PIXELS_PER_INCH;
    return calibrationOf(record);
}

SettingsKept saveSettingsIfChanged(const Settings& settings) {
    if (!haveSettingsName) return SettingsKept::UNCHANGED;
    unsigned char record[SETTINGS_RECORD_SIZE];
    buildSettingsRecord(settings, record);
    if (std::memcmp(record, keptRecord, SETTINGS_RECORD_SIZE) == 0) return SettingsKept::UNCHANGED;
    std::memcpy(keptRecord, record, SETTINGS_RECORD_SIZE);
    return writeSettingsRecord(record) ? SettingsKept::WRITTEN : SettingsKept::FAILED;
}

void resetSettingsStore() {
    settingsPath.clear();
    haveSettingsName = false;
    std::memset(keptRecord, 0, sizeof keptRecord);
}
