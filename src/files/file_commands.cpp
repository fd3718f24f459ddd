#include "files/file_commands.h"

#include <cstring>
#include <string>

#include "colour/palette.h"
#include "draft/draft.h"
#include "files/draft_io.h"
#include "files/file_dialogs.h"
#include "files/file_list.h"
#include "files/kept_draft.h"
#include "render/view_state.h"
#include "render/woven_view.h"
#include "ui/menu.h"
#include "ui/screen_images.h"

namespace {

constexpr int MENU_TOP = 2;
constexpr int MENU_BOTTOM = 10;
constexpr int SAVED_BOTTOM = 12;
constexpr int DIALOG_TOP = 10;  // the part of the file dialogs below the menu
constexpr int DIALOG_BOTTOM = 27;
constexpr int MENU_SPAN = 15;
// Where the short image starts, counted from the menu's top row.
constexpr int SHORT_IMAGE_OFFSET = DIALOG_TOP - MENU_TOP;

}  // namespace

int openFilesMenu(int entry, Menu& full, Menu& incomplete) {
    const MenuColumns columns = pullDownColumns(entry, MENU_SPAN);
    saveLongImage(MENU_TOP, columns.left, SAVED_BOTTOM, columns.right);
    saveShortImage(DIALOG_TOP, columns.left, DIALOG_BOTTOM, columns.right);
    dimMenuBar(entry);
    currentMenu = draftIncomplete(draftState.draft) ? &incomplete : &full;
    runMenu(MENU_TOP, columns.left, MENU_BOTTOM, columns.right, *currentMenu);
    releaseShortImage();
    return 1;
}

namespace {

// The cloth of the program's draft as New and Open show it: the stored
// geometry (the zoom is 0 again), mirrored when drawFromRight is set,
// recorded as the picture on the screen.
void drawNewCloth() {
    viewState.shownBack = viewState.backView;
    viewState.shownZoom = viewState.zoom;
    viewState.drawingWeave = 1;
    drawWovenViewBare(mirroredWhileDrawing(viewState));
    viewState.drawingWeave = 0;
}

// A draft just read as Open reads it, on the screen: its palette, zoom 0,
// the cloth drawn afresh.
void showOpenedDraft() {
    loadPaletteToDisplay();
    viewState.zoom = 0;
    drawNewCloth();
}

}  // namespace

int newCommand(int, int, int, int, int) {
    std::memset(draftState.fileName, 0, sizeof draftState.fileName);
    clearDraft(draftState.draft);
    viewState.zoom = 0;
    viewState.backView = 0;
    drawNewCloth();
    keepDraftAsItIs();
    return 0;
}

bool openDraftFileByName(const char* fileName) {
    const std::string name = draftNameOf(fileName);
    if (name.empty() || !loadStartupDraftWithMessages(fileName)) return false;
    nameDraft(name.c_str());
    showOpenedDraft();
    return true;
}

int openCommand(int, int top, int left, int, int right) {
    if (openDialog(top, left, right) == 0) {
        // The new picture covers the menu and the dialog.
        showOpenedDraft();
        keepDraftAsItIs();
        return 0;
    }
    // The screen below the menu comes back; the menu's box is drawn again
    // over the dialog's upper part.
    restoreShortImage(top + SHORT_IMAGE_OFFSET, left);
    return 1;
}

int saveCommand(int, int top, int left, int, int right) {
    const int result = saveDialog(top, left, right);
    if (result == 0) keepDraftAsItIs();
    restoreShortImage(top + SHORT_IMAGE_OFFSET, left);
    // A saved draft closes the menu, which goes too.
    if (result == 0) restoreLongImage(top, left);
    return result;
}
