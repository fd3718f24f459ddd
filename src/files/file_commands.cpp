#include "files/file_commands.h"

#include "draft/draft.h"
#include "ui/menu.h"
#include "ui/screen_images.h"

namespace {

constexpr int MENU_TOP = 2;
constexpr int MENU_BOTTOM = 10;
constexpr int SAVED_BOTTOM = 12;
constexpr int DIALOG_TOP = 10;  // the part of the file dialogs below the menu
constexpr int DIALOG_BOTTOM = 27;
constexpr int MENU_SPAN = 15;

}  // namespace

int openFilesMenu(int entry, Menu& full, Menu& incomplete) {
    const MenuColumns columns = pullDownColumns(entry, MENU_SPAN);
    saveLongImage(MENU_TOP, columns.left, SAVED_BOTTOM, columns.right);
    saveShortImage(DIALOG_TOP, columns.left, DIALOG_BOTTOM, columns.right);
    dimMenuBar(entry);
    currentMenu = draftIncomplete(state.draft) ? &incomplete : &full;
    runMenu(MENU_TOP, columns.left, MENU_BOTTOM, columns.right, *currentMenu);
    releaseShortImage();
    return 1;
}

// New, Open and Save come with the file commands work; until then each keeps
// the menu open and leaves the draft as it is.
int newCommand(int, int, int, int, int) { return 1; }
int openCommand(int, int, int, int, int) { return 1; }
int saveCommand(int, int, int, int, int) { return 1; }
