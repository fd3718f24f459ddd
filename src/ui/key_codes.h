// Key codes: every input event reaches the program as one signed 16-bit code.
// A character key gives its character code; an extended key (the keyboard
// sends 0, then its PC scan code) gives 122 + the scan code; a click on a menu
// label gives the label's hot key; a click on a key area gives the code the
// area carries, which may be any value, negative ones included.
#pragma once

constexpr int EXTENDED_KEY_OFFSET = 122;

constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESC = 27;
constexpr int KEY_SPACE = 32;

constexpr int KEY_HOME = EXTENDED_KEY_OFFSET + 71;   // 193
constexpr int KEY_UP = EXTENDED_KEY_OFFSET + 72;     // 194
constexpr int KEY_PGUP = EXTENDED_KEY_OFFSET + 73;   // 195
constexpr int KEY_LEFT = EXTENDED_KEY_OFFSET + 75;   // 197
constexpr int KEY_RIGHT = EXTENDED_KEY_OFFSET + 77;  // 199
constexpr int KEY_END = EXTENDED_KEY_OFFSET + 79;    // 201
constexpr int KEY_DOWN = EXTENDED_KEY_OFFSET + 80;   // 202
constexpr int KEY_PGDN = EXTENDED_KEY_OFFSET + 81;   // 203
constexpr int KEY_INS = EXTENDED_KEY_OFFSET + 82;    // 204
constexpr int KEY_DEL = EXTENDED_KEY_OFFSET + 83;    // 205
constexpr int KEY_F1 = EXTENDED_KEY_OFFSET + 59;     // 181; F2..F10 follow in order

// The lower-case form of a key code: only A..Z change.
constexpr int lowerCaseKey(int key) { return key >= 'A' && key <= 'Z' ? key + ('a' - 'A') : key; }
