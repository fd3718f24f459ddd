// Keyboard and mouse input as key codes. The keyboard gives characters and
// extended keys; the mouse, when a driver is present, gives the hot key of a
// clicked menu label or the code of a clicked key area, so every dialog is
// written once, against key codes.
//
// Every operation that talks to the mouse driver does nothing and reports 0
// while input.mousePresent is 0; the readers then read the keyboard only. A
// reader that finds neither a key nor a mouse change waits in the platform's
// event wait instead of spinning.
#pragma once

#include <cstdint>

#include "ui/key_codes.h"

struct MenuItem;

// One clickable rectangle of text cells, relative to the dialog's window. A
// click counts for it on its `row` at a column strictly between `column` and
// `column` + `width`, so it covers the width - 1 cells after `column`.
struct KeyArea {
    int16_t key;
    int16_t column;
    int16_t row;
    int16_t width;
};

// The pointer in screen pixels (0..639, 0..479) and the buttons (bit 0: the
// left button is down; the other bits are ignored).
struct MouseState {
    int16_t x;
    int16_t y;
    int16_t buttons;
};

// What the input layer remembers between calls, program-wide.
struct InputState {
    // The answer of the driver's first reset, which start-up stores here:
    // nonzero when a driver is installed.
    int mousePresent;
    MouseState lastMouse;  // the last driver state seen
    // Set when a poll sees the left button down, cleared when the click has
    // been taken. The three readers share it, so a press seen by one and a
    // release seen by another still make a click.
    int pressLatch;
    long clickTime;        // double-click memory: seconds and position of the
    int clickX, clickY;    // previous test
};

extern InputState input;

// Everything back to 0, as at program start: no mouse until start-up finds
// one.
void resetInputState();

// The first reset of the driver, made at start-up whatever mousePresent says:
// nonzero when a driver is installed. Start-up stores the answer in
// input.mousePresent.
int resetMouse();

// Start-up, when mousePresent is nonzero: resets the driver again and, when it
// answers, shows the pointer and reads its position and buttons into the last
// state. Returns the number of buttons the driver reports.
int setupMouse();

// 1 when the driver's position or buttons differ from the last state seen;
// the last state and *s then take the new state. 0 when nothing changed.
int pollMouse(MouseState* s);

void showPointer();
void hidePointer();
// Moves the pointer to screen pixel (x, y).
void setPointerPosition(int x, int y);
// Moves the pointer to the last state's x and y = 16 * n (the top of text row
// n + 1), bringing it back into a menu or dialog after one has closed.
void parkPointer(int n);
// Forgets a press still held from a dialog, so that it does not click in the
// menu underneath.
void clearPressLatch();

// The three readers. (top, left) is the screen cell of the window's top-left
// corner; a click is taken on the release that ends it and tested against the
// `count` entries. getMenuKey tests menu labels (a hit gives the label's hot
// key, its second character in lower case) and gives typed letters in lower
// case; getKey tests key areas and gives keys as typed. getRepeatKey tests key
// areas while the button is held still on one and gives its key again after
// every repeat delay until the button is released or the pointer moves off.
int getMenuKey(int top, int left, int count, const MenuItem* items);
int getKey(int top, int left, int count, const KeyArea* areas);
int getRepeatKey(int top, int left, int count, const KeyArea* areas);

// Reads one waiting key from the keyboard buffer as a key code: an extended
// key, which arrives as 0 followed by its scan code, gives 122 + the scan
// code. Call it only while a key is waiting.
int readKeyboardKey();

// What the closable readers give when the window system has asked the window
// to close. Key areas carry 16-bit codes, so no key or click can give it.
constexpr int KEY_CLOSE_REQUEST = 0x10000;

// getMenuKey and getKey that also answer a close request: when one is pending
// (already before any key is read, or arriving while they wait) they take it
// and give KEY_CLOSE_REQUEST. The other readers leave a request pending, so it
// waits until the program is back where it can answer it.
int getMenuKeyOrClose(int top, int left, int count, const MenuItem* items);
int getKeyOrClose(int top, int left, int count, const KeyArea* areas);

// 1 when this click follows the previous test within the same second of the
// calendar clock and less than 4 pixels (|dx| + |dy|) away, else 0. Each call
// becomes the previous test of the next.
int isDoubleClick();
