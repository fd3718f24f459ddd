// The name entry field of the file dialogs.
#include "ui/name_field.h"

#include <cstring>

#include "ui/surface.h"
#include "ui/text_cells.h"
#include "ui/text_entry.h"

namespace {

constexpr int FIELD_COLUMN = 3;
constexpr int PROMPT_ROW = 5;
constexpr int CANCEL_ROW = 6;
constexpr int FIRST_LIST_ROW = 8;

// A key area for each cell of the field: the area's column is one left of
// the cell it covers.
constexpr KeyArea cellArea(int k) {
    // Clicks count strictly inside the area, so cell 0, with column 2 and width 2, covers column 3
    // alone.
    return {static_cast<int16_t>(NAME_CELL_KEY + k), static_cast<int16_t>(FIELD_COLUMN - 1 + k), NAME_FIELD_ROW, 2};
}

constexpr KeyArea listRowArea(int r) {
    // Keys count down as the rows go down: r = 3 gives FIRST_LIST_ROW_KEY - 3 on row 11.
    return {static_cast<int16_t>(FIRST_LIST_ROW_KEY - r), 1, static_cast<int16_t>(FIRST_LIST_ROW + r), 17};
}

bool isListRowKey(int key) { return key <= FIRST_LIST_ROW_KEY && key > FIRST_LIST_ROW_KEY - LIST_ROWS; }
bool isCellKey(int key) { return key >= NAME_CELL_KEY && key < NAME_CELL_KEY + NAME_CELLS; }

// The field's text while it is edited: the caller's buffer, its length n and
// the cursor p.
struct Field {
    // p runs from 0 to n, and n stays below size so that the ending null fits. The caller's text
    // has to meet this on entry.
    char* text;
    int size;
    int n;
    int p;
};

void removeAt(Field& field, int at) {
    // The n - at bytes moved include the ending null: at 1 in "ABC", two bytes move and leave
    // "AC". The caller lowers n afterwards.
    std::memmove(field.text + at, field.text + at + 1, static_cast<size_t>(field.n - at));
}

void insertAt(Field& field, int at, char character) {
    // One byte more than in removeAt, as the character at the position moves too. This needs a
    // spare byte in the buffer, which typeCharacter checks for.
    std::memmove(field.text + at + 1, field.text + at, static_cast<size_t>(field.n - at + 1));
    field.text[at] = character;
}

void drawField(const Field& field) {
    setTextColour(COLOUR_TEXT);
    printAt("         ", NAME_FIELD_ROW, FIELD_COLUMN);
    printAt(field.text, NAME_FIELD_ROW, FIELD_COLUMN);
    drawFieldCursor(NAME_FIELD_ROW, field.p);
}

// A name character typed into the field.
void typeCharacter(Field& field, int character, bool replace) {
    if (replace) {
        std::memset(field.text, 0, static_cast<size_t>(field.size));
        field.text[0] = static_cast<char>(character);
        field.n = field.p = 1;
    } else if (field.n < field.size - 1) {
        insertAt(field, field.p, static_cast<char>(character));
        ++field.p;
        ++field.n;
    } else {
        ringBell();
    }
}

}  // namespace

// Clicks on the two prompt lines give Enter and Esc, so the mouse can end the entry too.
const KeyArea NAME_FIELD_AREAS[NAME_FIELD_AREA_COUNT] = {
    {KEY_ENTER, 1, PROMPT_ROW, 15},
    cellArea(0), cellArea(1), cellArea(2), cellArea(3), cellArea(4), cellArea(5), cellArea(6), cellArea(7),
    cellArea(8),
    {KEY_ESC, 1, CANCEL_ROW, 15},
    {KEY_PGUP, 6, 25, 4},
    {KEY_PGDN, 11, 25, 4},
    listRowArea(0), listRowArea(1), listRowArea(2), listRowArea(3), listRowArea(4), listRowArea(5),
    listRowArea(6), listRowArea(7), listRowArea(8), listRowArea(9), listRowArea(10), listRowArea(11),
    listRowArea(12), listRowArea(13), listRowArea(14), listRowArea(15), listRowArea(16),
};

int isNameChar(int character) {
    const bool letter = (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
    const bool digit = character >= '0' && character <= '9';
    return letter || digit || character == '-' || character == '_' ? 1 : 0;
}

void drawFieldCursor(int row, int p) {
    // 65 is a fixed cell number, not derived from FIELD_COLUMN, so moving the field means changing
    // both.
    drawHorizontalLine(CELL_WIDTH * (65 + p), CELL_WIDTH * (66 + p) - 2, CELL_HEIGHT * (row + 1) - 2);
}

void editName(int size, char* text, int fileCount, int top, int left, const NameList& list) {
    const TextEntry typing;
    Field field = {text, size, static_cast<int>(std::strlen(text)), 0};
    field.p = field.n;
    // True for the first key and again after paging, so a character typed then replaces the whole
    // text instead of being inserted.
    bool replace = true;
    int first = list.showPage(0);
    printAt("ENTER WHEN DONE", PROMPT_ROW, 1);
    printAt("<esc> to cancel", CANCEL_ROW, 1);
    for (;;) {
        drawField(field);
        flushKeys();
        const int key = getKey(top, left, NAME_FIELD_AREA_COUNT, NAME_FIELD_AREAS);
        bool paged = false;
        if (key == KEY_ENTER) return;
        if (key == KEY_ESC) {
            // A cancel reaches the caller as an empty text.
            std::memset(text, 0, static_cast<size_t>(size));
            return;
        }
        if (key == KEY_BACKSPACE) {
            // When the cursor can step back it does so first, so that removeAt takes the character
            // before it.
            if (field.p > 0) --field.p;
            if (field.n > 0) {
                removeAt(field, field.p);
                --field.n;
            }
        } else if (key == KEY_DEL) {
            // At the end of the text there is nothing to remove.
            if (field.p < field.n) {
                removeAt(field, field.p);
                --field.n;
            }
        } else if (key == KEY_HOME) {
            field.p = 0;
        } else if (key == KEY_END) {
            field.p = field.n;
        } else if (key == KEY_LEFT) {
            if (field.p > 0) --field.p;
        } else if (key == KEY_RIGHT) {
            if (field.p < field.n) ++field.p;
        } else if (key == KEY_PGUP || key == KEY_PGDN) {
            first = list.showPage(key == KEY_PGUP ? -1 : 1);
            paged = true;
        } else if (isListRowKey(key)) {
            // With first at 17, a click on the fourth row gives 17 + 3 = 20. Past the last file
            // the name is null and nothing is taken.
            const int index = first + (FIRST_LIST_ROW_KEY - key);
            const char* name = index < fileCount ? list.nameAt(index) : nullptr;
            // A name longer than the field would not fit its buffer; the
            // dialogs list none, and one that came would be left alone.
            if (name != nullptr && name[0] != '\0' && static_cast<int>(std::strlen(name)) < size) {
                // The first click took the name, so a double click just accepts the text as it
                // stands. The question comes after the name checks, so a click on a blank row is
                // not recorded.
                if (isDoubleClick()) return;
                std::memset(text, 0, static_cast<size_t>(size));
                std::memcpy(text, name, std::strlen(name));
                field.n = field.p = static_cast<int>(std::strlen(name));
                if (list.took != nullptr) list.took(index);
            }
        } else if (isCellKey(key)) {
            if (isDoubleClick()) return;
            // A click beyond the text puts the cursor at its end: cell 6 with 3 characters gives
            // 3.
            field.p = key - NAME_CELL_KEY < field.n ? key - NAME_CELL_KEY : field.n;
        } else if (isNameChar(key)) {
            typeCharacter(field, key, replace);
        }
        if (field.n == 0 && field.p == 0) std::memset(text, 0, static_cast<size_t>(size));
        replace = paged;
    }
}
