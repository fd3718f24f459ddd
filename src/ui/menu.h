// The menu engine and the menu tables. A menu is a fixed table of labelled
// items, each with a place in its box and an action; one engine shows a table
// in a bordered box, moves a highlight through it and runs the chosen item.
// Every label carries a hot key, its second character in lower case, and a
// click on a label gives that hot key, so keyboard and mouse work alike.
#pragma once

#include <cstdint>

// An item's action receives its index and the box of the menu that runs it
// (screen cells) and returns 1 to keep the menu open (it is redrawn) or 0 to
// close it. The main bar's actions take the same form and ignore the box.
using MenuAction = int (*)(int item, int top, int left, int bottom, int right);

struct MenuItem {
    char* label;     // writable: some settings show their state in their label
    int16_t column;  // place of the label, relative to the menu's box
    int16_t row;
    int16_t width;   // clickable cells: the columns strictly between column and column + width
    MenuAction action;
};

// An array of items ended by one whose label is null; at most 25 items.
using MenuTable = MenuItem[];
constexpr int MAX_MENU_ITEMS = 25;

// Menu state, program-wide. barItem is the highlighted main bar entry;
// menuItem the highlighted item of whatever pull-down menu is open (one index
// serves them all and goes back to 0 whenever a menu closes with result 0);
// currentMenu the table being run.
extern int barItem;
extern int menuItem;
extern MenuItem* currentMenu;

// barItem and menuItem 0, no current menu: the state at program start.
void resetMenuState();

// The tables. The main bar's labels lie on screen row 1.
extern MenuTable MainBar;
extern MenuTable YarnMenu;
extern MenuTable ColorsMenu;
extern MenuTable ColorsMenuHue;  // with " Hue", while multiColors is 1
extern MenuTable SettingsMenu;
extern MenuTable PrinterMenuFull;   // the printer settings while hpCompatible is on
extern MenuTable PrinterMenuShort;  // ... and while it is off
extern MenuTable FilesMenu;
extern MenuTable FilesMenuShort;  // without Save and Print, for an incomplete draft
extern MenuTable DisplayMenu;

constexpr int MAIN_BAR_ENTRIES = 6;

// Number of items before the ending null label.
int menuItemCount(const MenuItem* table);

// Draws a label at (row, column) of the current text window; a label that
// does not begin with a space is drawn one column further right. In colour 3
// (the normal look) the hot key is written again in colour 4, and so is an
// "x" at the label's character 17; any other colour draws the whole label in
// that colour (4: highlighted, 1: dimmed).
void drawMenuItem(const char* label, int row, int column, int colour);

// Redraws every main bar label in colour 1 except `chosen`, in colour 4. Bar
// actions call it before they open their pull-down.
void dimMenuBar(int chosen);

// The same for currentMenu, then the text colour is 4. Item actions call it
// before they open a dialog, so the menu stays visible behind it.
void dimMenu(int chosen);

// Runs a pull-down menu in the box (top, left)-(bottom, right), screen cells;
// the box is cut to end one row below the last item. Returns the result of
// the action that ended it: 0 normally, and menuItem is then 0 again. The
// caller makes `table` the currentMenu first.
int runMenu(int top, int left, int bottom, int right, MenuItem* table);

// The action of every "oK" item and of Esc: the Files and Display menus put
// back the screen saved when they opened. Returns 0.
int closeMenu(int item, int top, int left, int bottom, int right);

// The columns of a box from `left` to `span` columns further, moved left to
// end at column 79 when it would pass it.
struct MenuColumns {
    int left;
    int right;
};
MenuColumns fitColumns(int left, int span);
// The same for a pull-down under main bar entry `entry`, from its column.
MenuColumns pullDownColumns(int entry, int span);
