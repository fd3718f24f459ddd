#include "editor/draft_editor.h"
#include "editor/editor_operations.h"
#include "editor/editor_state.h"

// Rectangles relative to the tie-up's lower-left corner; the panel's labels
// and triangles stand inside them.
const EditorButton EditorButtons[EDITOR_BUTTON_ENTRIES] = {
    {-81, 30, -33, 50, commitWorkingCopies},  // "OK"
    {-81, 60, -33, 80, cancelEditor},         // "cancel"
    {-52, 94, -33, 121, addPedal},            // right triangle above "PEDALS"
    {-52, 148, -33, 175, removePedal},        // left triangle below "PEDALS"
    {-81, 189, -33, 209, clearTreadling},     // "clear" under "PEDALS"
    {-240, 30, -210, 50, addShed},            // up triangle left of "SHEDS"
    {-153, 30, -123, 50, removeShed},         // down triangle right of "SHEDS"
    {-206, 60, -157, 80, clearThreading},     // "clear" under "SHEDS"
    {0, 0, 0, 0, nullptr},
    {0, 0, 0, 0, nullptr},
};
