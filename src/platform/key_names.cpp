/*
 * Holds the table that ties key names to key strokes, finds a name in it, and turns a stroke into
 * buffer bytes. A caller looks up the name first and then passes the entry's key on to be encoded.
 */
#include "platform/key_names.h"

namespace platform {

// F2 to F9 are counted from SCAN_F1, so F5 is 59 + 4 = 63; this relies on the codes being
// consecutive.
const NamedKey NAMED_KEYS[] = {
    {"Enter", plainKey(CHAR_ENTER)},        {"Esc", plainKey(CHAR_ESC)},
    {"Tab", plainKey(CHAR_TAB)},            {"Backspace", plainKey(CHAR_BACKSPACE)},
    {"Space", plainKey(CHAR_SPACE)},        {"Home", extendedKey(SCAN_HOME)},
    {"Up", extendedKey(SCAN_UP)},           {"PgUp", extendedKey(SCAN_PGUP)},
    {"Left", extendedKey(SCAN_LEFT)},       {"Right", extendedKey(SCAN_RIGHT)},
    {"End", extendedKey(SCAN_END)},         {"Down", extendedKey(SCAN_DOWN)},
    {"PgDn", extendedKey(SCAN_PGDN)},       {"Ins", extendedKey(SCAN_INS)},
    {"Del", extendedKey(SCAN_DEL)},         {"F1", extendedKey(SCAN_F1)},
    {"F2", extendedKey(SCAN_F1 + 1)},       {"F3", extendedKey(SCAN_F1 + 2)},
    {"F4", extendedKey(SCAN_F1 + 3)},       {"F5", extendedKey(SCAN_F1 + 4)},
    {"F6", extendedKey(SCAN_F1 + 5)},       {"F7", extendedKey(SCAN_F1 + 6)},
    {"F8", extendedKey(SCAN_F1 + 7)},       {"F9", extendedKey(SCAN_F1 + 8)},
    {"F10", extendedKey(SCAN_F10)},
};
const int NAMED_KEY_COUNT = static_cast<int>(sizeof NAMED_KEYS / sizeof NAMED_KEYS[0]);

int keyStrokeBytes(KeyStroke key, unsigned char bytes[2]) {
    // The scan code alone decides the form. Up becomes 0, 72, where the leading 0 marks an
    // extended key; Enter is the single byte 13.
    if (key.scanCode == 0) {
        bytes[0] = static_cast<unsigned char>(key.character);
        return 1;
    }
    bytes[0] = 0;
    bytes[1] = static_cast<unsigned char>(key.scanCode);
    return 2;
}

const NamedKey* findNamedKey(const std::string& name) {
    for (int i = 0; i < NAMED_KEY_COUNT; ++i) {
        // The pointer refers to the static table, so it stays valid and must not be freed.
        if (name == NAMED_KEYS[i].name) return &NAMED_KEYS[i];
    }
    return nullptr;
}

}  // namespace platform
