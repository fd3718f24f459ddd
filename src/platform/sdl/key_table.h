// How key presses become the bytes of the BIOS-like keyboard buffer.
//
// Printable characters arrive as text, so that the keyboard layout and the
// shift state are the window system's business; key presses only yield the
// control characters (Enter, Esc, Backspace, Tab) and the extended keys, which
// take two bytes: 0 and the PC scan code.
#pragma once

#include <SDL.h>

// Writes the bytes of one key press into `bytes` and returns how many there
// are (0 for a key that puts nothing in the buffer).
int keyPressBytes(const SDL_Keysym& key, unsigned char bytes[2]);

// Writes the characters of a piece of text input that the buffer can hold
// (ASCII 32..126) into `bytes`, at most `capacity` of them; returns the count.
int textInputBytes(const char* text, unsigned char* bytes, int capacity);
