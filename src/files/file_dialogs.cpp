// The Open and Save dialogs of the Files menu.
#include "files/file_dialogs.h"

#include <cstring>

#include "draft/draft.h"
#include "files/draft_io.h"
#include "files/file_list.h"
#include "platform/file_names.h"
#include "ui/input.h"
#include "ui/name_field.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

constexpr int DIALOG_ROWS = 25;  // the box runs from top to top + 25
constexpr int NAME_SIZE = 9;     // the field's size: 8 characters
constexpr int LIST_ROW = 7;
constexpr int LIST_COLUMN = 4;

// The answers to " REPLACE": the "Y" and the "N" of "(Y)/N" on row 6.
constexpr KeyArea REPLACE_AREAS[] = {
    {'y', 11, 6, 3},
    {'n', 14, 6, 3},
};
constexpr int REPLACE_AREA_COUNT = sizeof REPLACE_AREAS / sizeof REPLACE_AREAS[0];

// The name buffer of a dialog: the field's 9 bytes and a spare one.
struct NameBuffer {
    char text[NAME_SIZE + 1];
};

// Copies at most FILE_NAME_LENGTH characters of `name` into `to`, which has
// room for them and a zero and holds zeros beyond them.
void copyName(char* to, const char* name) { std::memcpy(to, name, strnlen(name, FILE_NAME_LENGTH)); }

void upperCase(char* name) {
    for (; *name != '\0'; ++name) {
        if (*name >= 'a' && *name <= 'z') *name = static_cast<char>(*name - 'a' + 'A');
    }
}

// Opens the dialog's box with its title and the frame of the name field,
// and asks for the name, starting from the draft's own. Returns the name as
// the field holds it (the caller upper-cases it); empty after Esc.
NameBuffer askName(const char* title, int count, int top, int left, int right) {
    NameBuffer name = {};
    copyName(name.text, draftState.fileName);
    openBox(top, left, top + DIALOG_ROWS, right);
    setTextColour(COLOUR_TEXT);
    printAt(title, 1, 1);
    frameBox(top + 2, left + 1, top + 2, left + 11);
    editName(NAME_SIZE, name.text, count, top, left, FILE_LIST_VIEW);
    return name;
}

void pauses(int count) {
    for (int i = 0; i < count; ++i) pauseTick();
}

// " REPLACE       " and "<name>?": 1 when the weaver lets the old file go.
int replaceConfirmed(const char* name, int top, int left) {
    setTextColour(COLOUR_TEXT);
    printAt(" REPLACE       ", 5, 1);
    printAt("          (Y)/N", 6, 1);
    printAt(name, 6, 2);
    outText("?");
    flushKeys();
    const int key = lowerCaseKey(getKey(top, left, REPLACE_AREA_COUNT, REPLACE_AREAS));
    return key == KEY_ESC || key == 'n' ? 0 : 1;
}

}  // namespace

bool draftPathOf(const char* name, std::string& path) {
    const std::size_t length = std::strlen(name);
    if (length == 0 || length > FILE_NAME_LENGTH) return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (!isNameChar(static_cast<unsigned char>(name[i]))) return false;
    }
    char upper[FILE_NAME_LENGTH + 1] = {};
    std::memcpy(upper, name, length);
    upperCase(upper);
    path = platform::findFileIgnoringCase("", (std::string(upper) + ".tvd").c_str());
    return true;
}

void nameDraft(const char* name) {
    std::memset(draftState.fileName, 0, sizeof draftState.fileName);
    copyName(draftState.fileName, name);
    upperCase(draftState.fileName);
}

int openDialog(int top, int left, int right) {
    const int count = loadFileList();
    NameBuffer name = askName("FILE TO RETRIEVE", count, top, left, right);
    // A name of the list, as the list shows it, opens that entry's own file,
    // so drafts whose names differ only in case each open their own; any
    // other name finds its file without regard to case.
    std::string path = listedFileNamed(name.text);
    upperCase(name.text);
    int result = 1;
    if (!path.empty() || draftPathOf(name.text, path)) {
        if (!platform::fileExists(path.c_str())) {
            setTextColour(COLOUR_TEXT);
            printAt("               ", 5, 1);
            printAt(name.text, 5, 1);
            printAt("   NOT FOUND   ", 6, 1);
            pauses(3);
        } else if (loadDraftWithMessages(path.c_str())) {
            nameDraft(name.text);
            result = 0;
        } else {
            printAt(name.text, 5, 1);
            outText(" UNABLE TO RETRIEVE");
            pauses(3);
        }
    }
    freeFileList(count);
    return result;
}

int saveDialog(int top, int left, int right) {
    const int count = loadFileList();
    NameBuffer name = askName("FILE TO BE SAVED", count, top, left, right);
    upperCase(name.text);
    std::string path;
    const bool named = draftPathOf(name.text, path) != 0;
    bool save = named;
    if (named && platform::fileExists(path.c_str())) save = replaceConfirmed(name.text, top, left) != 0;
    setTextColour(COLOUR_TEXT);
    bool saved = false;
    if (save && saveDraftWithMessages(path.c_str())) {
        saved = true;
        nameDraft(name.text);
        // The list is not read again: a new file joins it at the next dialog.
        showFileList(LIST_ROW, LIST_COLUMN, 0, count);
        printAt("               ", 5, 1);
        printAt(name.text, 5, 2);
        printAt(" has been saved ", 6, 1);
        pauseTick();
    } else if (named) {
        setTextColour(COLOUR_MESSAGE);
        printAt(name.text, 5, 2);
        outText(" has");
        printAt("NOT been saved", 6, 2);
        pauseTick();
    }
    freeFileList(count);
    return saved ? 0 : 1;
}
