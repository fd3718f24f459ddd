#include "editor/editor_state.h"

#include "platform/memory.h"
#include "platform/record_resets.h"
#include "ui/text_cells.h"

EditorState editor;

void resetEditorState() {
    releaseWorkingCopies();
    editor = EditorState{};
    editor.shedCount = 8;
    editor.pedalCount = 8;
    editor.cursor = {GRID_TIEUP, 1, 1};
    editor.shownCursor = {GRID_TIEUP, 1, 1};
    editor.focus = FOCUS_GRID;
}

int allocateWorkingCopies() {
    // The treadling's rows are separate blocks, so that no single block has
    // to be large.
    for (uint8_t*& row : editor.treadlingWork) {
        row = static_cast<uint8_t*>(platform::allocateZeroedBlock(TREADLING_ROW_CELLS));
        if (row == nullptr) {
            releaseWorkingCopies();
            showMessage("NOT ENOUGH MEMORY TO DO TIE UP - pedals");
            return 0;
        }
    }
    editor.threadingWork = static_cast<uint8_t*>(platform::allocateZeroedBlock(THREADING_WORK_CELLS));
    if (editor.threadingWork == nullptr) {
        releaseWorkingCopies();
        showMessage("NOT ENOUGH MEMORY TO DO TIE UP - threading");
        return 0;
    }
    return 1;
}

void releaseWorkingCopies() {
    for (uint8_t*& row : editor.treadlingWork) {
        platform::releaseBlock(row);
        row = nullptr;
    }
    platform::releaseBlock(editor.threadingWork);
    editor.threadingWork = nullptr;
}

namespace {
[[maybe_unused]] const bool registered =
    platform::registerRecordReset(platform::RecordLayer::FEATURE, "editor", resetEditorState);
}  // namespace
