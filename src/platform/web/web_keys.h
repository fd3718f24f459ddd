// How the browser's key events become the bytes of the BIOS-like keyboard
// buffer. Named keys go through the program's one key table
// (platform/key_names.h), so a key means the same in the page as in the
// window and in input scripts; a key whose value is one printable ASCII
// character puts that character in the buffer.
#pragma once

// Writes the buffer bytes for a key press with the DOM KeyboardEvent.key
// value `key` into `bytes` and returns how many there are (0 for a key that
// puts nothing in the buffer, such as Shift or a non-ASCII character).
int webKeyBytes(const char* key, unsigned char bytes[2]);

// Whether a key press with the DOM key value `key` leaves the screen for the
// page's controls instead of going to the program: Shift+Tab does, so the
// page's buttons can be reached from the keyboard while Tab itself stays
// the program's (the draft editor moves between its grids and buttons with
// it).
bool webKeyLeavesScreen(const char* key, bool shift);
