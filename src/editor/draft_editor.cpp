/*
 * Runs the draft editor as a closed session: it saves the screen beneath, switches four colours,
 * edits working copies of the draft and then restores or redraws what was there. runDraftEditor
 * brackets the session, loadWorkingCopies fills the copies, and runEditorLoop passes each key to
 * actOnKey, which handles clicks itself and looks other codes up in EditorKeys. A handler that
 * answers false ends the loop, and the result left behind decides how the screen comes back. All
 * of them share the program-wide `editor` state; commitWorkingCopies carries the edits into the
 * draft.
 */
#include "editor/draft_editor.h"

#include <algorithm>
#include <cstring>

#include "colour/palette.h"
#include "draft/draft.h"
#include "editor/editor_drawing.h"
#include "editor/editor_input.h"
#include "editor/editor_operations.h"
#include "editor/editor_state.h"
#include "render/zoom.h"
#include "ui/input.h"
#include "ui/key_codes.h"
#include "ui/screen_images.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

// The four screen colours the editor gives its own levels while it is open,
// and the program's levels they get back.
struct EditorColour {
    int index;
    PaletteEntry editorLevels;
    PaletteEntry screenLevels;
};

constexpr EditorColour EDITOR_COLOURS[] = {
    {EDITOR_BACKGROUND, {50, 50, 50}, {18, 18, 18}},
    {EDITOR_THIN, {40, 35, 20}, {10, 40, 53}},
    {EDITOR_INK, {0, 0, 0}, {63, 63, 63}},
    {EDITOR_FOCUS, {20, 20, 63}, {0, 0, 50}},
};

// The member pointer picks which set of levels to load. Opening and closing walk the same table,
// so a colour added there is both changed and put back.
void loadColours(PaletteEntry EditorColour::*levels) {
    for (const EditorColour& colour : EDITOR_COLOURS) {
        const PaletteEntry& l = colour.*levels;
        setDisplayColour(colour.index, l.red, l.green, l.blue);
    }
}

// The screen under the editor: the top band over the full width and the
// column on the right below it.
constexpr int BAND_TOP = 2, BAND_LEFT = 1, BAND_BOTTOM = 15;
constexpr int COLUMN_TOP = 15, COLUMN_LEFT = 52, COLUMN_BOTTOM = TEXT_ROWS;

// Lets a handler set the result and answer false in one return statement.
bool close(int& result, int value) {
    result = value;
    return false;
}

// The keys' actions. Each acts on one key code and answers false when the
// editor closes, with `result` set.
bool escapeKey(int, int& result) {
    if (editor.focus == BUTTON_CANCEL) return close(result, 0);
    editor.focus = BUTTON_CANCEL;
    return true;
}

// Tab from the grid goes to OK whichever button had the focus before, and from any button it goes
// back to the grid.
bool tabKey(int, int&) {
    editor.focus = editor.focus == FOCUS_GRID ? BUTTON_OK : FOCUS_GRID;
    return true;
}

bool enterKey(int, int& result) {
    const int b = editor.focus;
    if (b == FOCUS_GRID) {
        toggleCell();
        return true;
    }
    if (b == BUTTON_CANCEL) return close(result, 0);
    // `result` is left alone here. On OK the action returns 0, which closes the editor with the 1
    // that runEditorLoop set at the start.
    return EditorButtons[b].action() != 0;
}

// A key that works on the grid alone.
template <void (*operation)()>
bool onGrid(int, int&) {
    if (editor.focus == FOCUS_GRID) operation();
    return true;
}

// Up and Left move the cursor on the grid and the focus back through the
// buttons; Right and Down move both on.
template <int step>
bool arrowKey(int key, int&) {
    const int b = editor.focus;
    if (b == FOCUS_GRID) {
        moveCursor(key);
    } else {
        // Adding the count before the step keeps the left operand of % from going negative. With
        // eight buttons, one step back from 0 gives (0 + 8 - 1) % 8 = 7, and one step on from 7
        // gives 0.
        editor.focus = static_cast<int16_t>((b + EDITOR_BUTTONS_IN_USE + step) % EDITOR_BUTTONS_IN_USE);
    }
    return true;
}

// Acts on one key code; false when the editor closes, with `result` set.
bool actOnKey(int key, int& result) {
    const int b = editor.focus;
    if (key == CELL_CLICKED) {
        // The click has already moved editor.cursor, so the frame is moved to the new cell before
        // that cell is toggled.
        editor.focus = FOCUS_GRID;
        drawCursorFrame(EDITOR_FOCUS);
        toggleCell();
        return true;
    }
    if (key == BUTTON_CLICKED + BUTTON_OK) {
        // OK takes two clicks: the first only gives it the focus, the second presses it. Cancel
        // behaves the same way through escapeKey, while the other buttons act on the first click.
        if (b == BUTTON_OK) return EditorButtons[BUTTON_OK].action() != 0;
        editor.focus = BUTTON_OK;
        return true;
    }
    if (key == BUTTON_CLICKED + BUTTON_CANCEL) return escapeKey(key, result);
    // The upper bound keeps out the unused entries at the end of EditorButtons, whose action is
    // null.
    if (key > BUTTON_CLICKED + BUTTON_CANCEL && key < BUTTON_CLICKED + EDITOR_BUTTONS_IN_USE) {
        editor.focus = static_cast<int16_t>(key - BUTTON_CLICKED);
        return EditorButtons[editor.focus].action() != 0;
    }
    for (const EditorKey& entry : EditorKeys) {
        if (entry.key == key) return entry.act(key, result);
    }
    // A code that is not in the table is ignored and the editor stays open.
    return true;
}

// The largest of 2 and `highest`, or 8 when the list is empty.
int16_t countShown(int entries, int highest) {
    constexpr int EMPTY_COUNT = 8;
    constexpr int MIN_COUNT = 2;
    return static_cast<int16_t>(entries == 0 ? EMPTY_COUNT : std::max(MIN_COUNT, highest));
}

}  // namespace

// The number of rows must match EDITOR_KEY_COUNT. A missing row would be zero-filled, and a key
// code of 0 would then call its null action.
const EditorKey EditorKeys[EDITOR_KEY_COUNT] = {
    {KEY_ESC, "go to cancel; on cancel, leave without a change", escapeKey},
    {KEY_TAB, "move between the grids and the buttons", tabKey},
    {KEY_ENTER, "set or clear the cell; on a button, press it", enterKey},
    {KEY_SPACE, "set or clear the cell", onGrid<toggleCell>},
    {KEY_UP, "move the cursor; on the buttons, go to the one before", arrowKey<-1>},
    {KEY_LEFT, "move the cursor; on the buttons, go to the one before", arrowKey<-1>},
    {KEY_RIGHT, "move the cursor; on the buttons, go to the next", arrowKey<1>},
    {KEY_DOWN, "move the cursor; on the buttons, go to the next", arrowKey<1>},
    {KEY_HOME, "go to the first cell of the grid", onGrid<cursorHome>},
    {KEY_END, "go to the last end or pick in use, or the tie-up's top right", onGrid<cursorEnd>},
    {KEY_INS, "insert an empty end or pick at the cursor", onGrid<insertLine>},
    {KEY_DEL, "take out the end or pick at the cursor", onGrid<deleteLine>},
};

void loadWorkingCopies() {
    editor.cursor = {GRID_TIEUP, 1, 1};
    editor.threadingScroll = 0;
    editor.treadlingScroll = 0;
    const Draft& draft = draftState.draft;

    std::memset(editor.threadingWork.data(), 0, LAST_WORK_LINE);
    const int ends = draft.threading[0];
    // The extra byte is cell 0, which holds the number of ends; the ends themselves start at index
    // 1.
    std::memcpy(editor.threadingWork.data(), draft.threading.data(), static_cast<size_t>(ends) + 1);
    int highestHarness = 0;
    for (int end = 1; end <= ends; ++end) highestHarness = std::max<int>(highestHarness, draft.threading[end]);
    editor.shedCount = countShown(ends, highestHarness);

    for (int pick = 0; pick < LAST_WORK_LINE; ++pick) std::memset(editor.treadlingWork[pick].data(), 0, TREADLING_ROW_CELLS);
    // A count beyond the rows the draft holds would read past them.
    const int picks = std::min<int>(draft.treadling[0][0], MAX_PICKS);
    int highestPedal = 0;
    for (int pick = 0; pick <= picks; ++pick) {
        std::memcpy(editor.treadlingWork[pick].data(), draft.treadling[pick].data(), TREADLING_ROW_CELLS);
        // Row 0 carries the pick count in its first cell and is no pick, so it must not count
        // towards the highest pedal.
        if (pick == 0) continue;
        for (int pedal = 1; pedal <= PEDALS; ++pedal) {
            if (draft.treadling[pick][pedal] != 0) highestPedal = std::max(highestPedal, pedal);
        }
    }
    editor.pedalCount = countShown(picks, highestPedal);

    editor.tieUpWork = draft.tieUp;
}

int commitWorkingCopies() {
    Draft& draft = draftState.draft;
    for (int pick = 0; pick <= MAX_PICKS; ++pick) {
        std::memcpy(draft.treadling[pick].data(), editor.treadlingWork[pick].data(), TREADLING_ROW_CELLS);
    }
    // This has to follow the copy, because row 0 has just brought over the count from the time of
    // loading. The highest pick is at most 254, so it fits the byte.
    draft.treadling[0][0] = static_cast<uint8_t>(lastUsedPick());

    std::memcpy(draft.threading.data(), editor.threadingWork.data(), MAX_ENDS + 1);
    draft.threading[0] = static_cast<uint8_t>(lastUsedEnd());

    draft.tieUp = editor.tieUpWork;
    int16_t highestTied = 0;
    for (int harness = 1; harness <= HARNESSES; ++harness) {
        const auto& row = draft.tieUp[harness];
        const bool tied = std::any_of(row.begin(), row.end(), [](int16_t cell) { return cell != 0; });
        // Harnesses are visited in rising order, so the last tied one found is the highest. With
        // no ties the count stays 0.
        if (tied) highestTied = static_cast<int16_t>(harness);
    }
    draft.tieUp[0][0] = highestTied;
    return 0;
}

int cancelEditor() { return 0; }

int runEditorLoop() {
    editor.focus = FOCUS_GRID;
    // Starts as the answer for OK, since button actions cannot set it; the cancel paths overwrite
    // it with 0.
    int result = 1;
    drawFocusFrames(editor.focus);
    for (;;) {
        // Keys typed ahead or repeated while the screen was drawn are dropped.
        flushKeys();
        if (!actOnKey(readEditorKey(), result)) return result;
        drawFocusFrames(editor.focus);
    }
}

int runDraftEditor(int, int, int, int, int) {
    const bool bandSaved = saveLongImageQuietly(BAND_TOP, BAND_LEFT, BAND_BOTTOM, TEXT_COLUMNS);
    const bool columnSaved = saveShortImageQuietly(COLUMN_TOP, COLUMN_LEFT, COLUMN_BOTTOM, TEXT_COLUMNS);
    setTextWindow(1, 1, TEXT_ROWS, TEXT_COLUMNS);
    loadColours(&EditorColour::editorLevels);
    int result = 0;
    if (allocateWorkingCopies()) {
        // The order matters: loading sets the harness and pedal counts, drawing derives the layout
        // from them, and the pointer is then placed at the layout's origin.
        loadWorkingCopies();
        drawEditorScreen();
        if (input.mousePresent != 0) setPointerPosition(editor.layout.originX, editor.layout.originY);
        result = runEditorLoop();
        releaseWorkingCopies();
    }
    loadColours(&EditorColour::screenLevels);
    // A result of 0 also covers working copies that could not be allocated, as the draft is
    // unchanged then too. Both images are needed, because one alone would leave part of the editor
    // on the screen.
    if (result == 0 && bandSaved && columnSaved) {
        restoreLongImage(BAND_TOP, BAND_LEFT);
        restoreShortImage(COLUMN_TOP, COLUMN_LEFT);
    } else {
        redrawZoomed();
    }
    releaseShortImage();
    return 1;
}
