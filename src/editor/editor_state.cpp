/*
 * Holds the one editor record that the editor's drawing and editing code shares, and manages the
 * blocks inside it. Allocation fills them, release empties them, and a reset releases them before
 * it overwrites the whole record.
 */
#include "editor/editor_state.h"

#include "platform/memory.h"
#include "platform/record_resets.h"
#include "ui/text_cells.h"

EditorState editor;

void resetEditorState() {
    releaseWorkingCopies();
    // Fields not set below, among them both scroll offsets and the click flag, become zero.
    editor = EditorState{};
    editor.shedCount = 8;
    editor.pedalCount = 8;
    editor.cursor = {GRID_TIEUP, 1, 1};
    editor.shownCursor = {GRID_TIEUP, 1, 1};
    editor.focus = FOCUS_GRID;
}

bool allocateWorkingCopies() {
    // The treadling's rows are separate blocks, so that no single block has
    // to be large.
    for (platform::Block& row : editor.treadlingWork) {
        row = platform::Block::allocateZeroed(TREADLING_ROW_CELLS);
        if (!row) {
            // A failure at row 40 also gives back rows 0 to 39, so the copies are held all
            // together or not at all.
            releaseWorkingCopies();
            showMessage("NOT ENOUGH MEMORY TO DO TIE UP - pedals");
            return false;
        }
    }
    editor.threadingWork = platform::Block::allocateZeroed(THREADING_WORK_CELLS);
    if (!editor.threadingWork) {
        releaseWorkingCopies();
        showMessage("NOT ENOUGH MEMORY TO DO TIE UP - threading");
        return false;
    }
    return true;
}

void releaseWorkingCopies() {
    for (platform::Block& row : editor.treadlingWork) row.reset();
    editor.threadingWork.reset();
}

namespace {
// Only the registering call matters; it runs during static initialisation.
[[maybe_unused]] const bool registered =
    platform::registerRecordReset(platform::RecordLayer::FEATURE, "editor", resetEditorState);
}  // namespace
