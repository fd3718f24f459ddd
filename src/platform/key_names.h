// The keys that have names: what the keyboard buffer gets for each, and the
// names input scripts call them by. The window's key table, the script reader
// and the program's key codes all take their numbers from here, so a key means
// the same thing everywhere.
#pragma once

#include <string>

namespace platform {

// Control characters a key puts in the buffer as they are.
constexpr int CHAR_BACKSPACE = 8;
constexpr int CHAR_TAB = 9;
constexpr int CHAR_ENTER = 13;
constexpr int CHAR_ESC = 27;
constexpr int CHAR_SPACE = 32;

// PC scan codes of the extended keys, which put 0 and then the code in the
// buffer. F1..F10 are consecutive.
constexpr int SCAN_F1 = 59;
constexpr int SCAN_F10 = 68;
constexpr int SCAN_HOME = 71;
constexpr int SCAN_UP = 72;
constexpr int SCAN_PGUP = 73;
constexpr int SCAN_LEFT = 75;
constexpr int SCAN_RIGHT = 77;
constexpr int SCAN_END = 79;
constexpr int SCAN_DOWN = 80;
constexpr int SCAN_PGDN = 81;
constexpr int SCAN_INS = 82;
constexpr int SCAN_DEL = 83;
static_assert(SCAN_F10 == SCAN_F1 + 9, "F1..F10 have consecutive scan codes");

// One key as the buffer gets it: a plain character (scanCode 0), or an
// extended key (character 0) given by its scan code.
struct KeyStroke {
    int character;
    int scanCode;
};
constexpr KeyStroke plainKey(int character) { return {character, 0}; }
constexpr KeyStroke extendedKey(int scanCode) { return {0, scanCode}; }

// Writes the buffer bytes of `key` into `bytes` and returns how many there
// are: 1 for a plain character, 2 (0, scan code) for an extended key.
int keyStrokeBytes(KeyStroke key, unsigned char bytes[2]);

struct NamedKey {
    const char* name;
    KeyStroke key;
};

// Every named key: Enter Esc Tab Backspace Space, Home Up PgUp Left Right End
// Down PgDn Ins Del, F1..F10.
extern const NamedKey NAMED_KEYS[];
extern const int NAMED_KEY_COUNT;

// The key called `name`, spelled exactly as in NAMED_KEYS (case counts), or
// nullptr when no key has that name.
const NamedKey* findNamedKey(const std::string& name);

}  // namespace platform
