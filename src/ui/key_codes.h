// Key codes: every input event reaches the program as one signed 16-bit code.
// A character key gives its character code; an extended key (the keyboard
// sends 0, then its PC scan code) gives 122 + the scan code; a click on a menu
// label gives the label's hot key; a click on a key area gives the code the
// area carries, which may be any value, negative ones included.
#pragma once

#include <string>

#include "platform/key_names.h"

constexpr int EXTENDED_KEY_OFFSET = 122;

// The code an extended key gives, from its scan code.
constexpr int extendedKeyCode(int scanCode) { return EXTENDED_KEY_OFFSET + scanCode; }

constexpr int KEY_BACKSPACE = platform::CHAR_BACKSPACE;  // 8
constexpr int KEY_TAB = platform::CHAR_TAB;              // 9
constexpr int KEY_ENTER = platform::CHAR_ENTER;          // 13
constexpr int KEY_ESC = platform::CHAR_ESC;              // 27
constexpr int KEY_SPACE = platform::CHAR_SPACE;          // 32

constexpr int KEY_HOME = extendedKeyCode(platform::SCAN_HOME);    // 193
constexpr int KEY_UP = extendedKeyCode(platform::SCAN_UP);        // 194
constexpr int KEY_PGUP = extendedKeyCode(platform::SCAN_PGUP);    // 195
constexpr int KEY_LEFT = extendedKeyCode(platform::SCAN_LEFT);    // 197
constexpr int KEY_RIGHT = extendedKeyCode(platform::SCAN_RIGHT);  // 199
constexpr int KEY_END = extendedKeyCode(platform::SCAN_END);      // 201
constexpr int KEY_DOWN = extendedKeyCode(platform::SCAN_DOWN);    // 202
constexpr int KEY_PGDN = extendedKeyCode(platform::SCAN_PGDN);    // 203
constexpr int KEY_INS = extendedKeyCode(platform::SCAN_INS);      // 204
constexpr int KEY_DEL = extendedKeyCode(platform::SCAN_DEL);      // 205
constexpr int KEY_F1 = extendedKeyCode(platform::SCAN_F1);        // 181; F2..F10 follow in order

// The lower-case form of a key code: only A..Z change.
constexpr int lowerCaseKey(int key) { return key >= 'A' && key <= 'Z' ? key + ('a' - 'A') : key; }

// What a key code's key is called: its name in the key table
// (platform/key_names.h) for a named key, the character itself in upper case
// for a printable one, else "".
std::string keyCodeName(int key);
