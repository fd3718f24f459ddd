// The draft editor: threading, tie-up and treadling edited on working copies,
// which "OK" writes back into the draft and "cancel" drops.
#pragma once

// The " Tie up     " bar entry. The menu engine's arguments are ignored; the
// result is always 1, so the main loop goes on. The screen under the editor
// is saved and put back after a cancel; after "OK", or when it could not be
// saved, the cloth is drawn again at the current zoom. When the working
// copies cannot be had, the message says so and the editor does not open;
// colours and screen are left as after a cancel.
int runDraftEditor(int item = 0, int top = 0, int left = 0, int bottom = 0, int right = 0);

// Cursor on the tie-up's lower-left cell, no scrolling, the working copies
// filled from the draft, and the harnesses and pedals on show taken from the
// threading and the treadling (8 each for an empty one, at least 2).
void loadWorkingCopies();

// Reads and dispatches keys and clicks until "OK" or "cancel" closes the
// editor: 1 after "OK" (written back), 0 after "cancel".
int runEditorLoop();

// "OK": writes the working copies back into the draft, at most 254 ends and
// picks, and derives the counts from them: the last threaded end, the last
// pick with a pedal pressed, the highest harness with a tie. Returns 0, which
// closes the editor.
int commitWorkingCopies();

// "cancel" as a button action: closes the editor without writing back.
int cancelEditor();

// The editor's keys: each key code with what it does, in a few words, and
// the action the editor runs for it. The editor reads its keys through this
// table alone, so a listing of the keys made from it is always the editor's
// own.
struct EditorKey {
    int key;
    const char* does;
    // Acts on the key; false when the editor closes, with `result` set (1
    // after "OK", 0 after "cancel").
    bool (*act)(int key, int& result);
};
constexpr int EDITOR_KEY_COUNT = 12;
extern const EditorKey EditorKeys[EDITOR_KEY_COUNT];
