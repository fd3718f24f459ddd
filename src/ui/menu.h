// The menu engine. A menu is a fixed table of labelled items, each with a
// place in its box and an action; one engine shows a table in a bordered box,
// moves a highlight through it and runs the chosen item. Every label carries a
// hot key, its second character in lower case, and a click on a label gives
// that hot key, so keyboard and mouse work alike.
//
// The engine knows no particular menu. Whatever a menu shows or refuses
// beyond its labels reaches the engine through the menu's own record: hooks
// it calls at fixed moments and data it draws, so the tables themselves can
// live with the code that wires them to their commands.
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

// What an unavailableItem hook answers when every item can be chosen.
constexpr int NO_MENU_ITEM = -1;

// A pull-down menu: its items and what it shows or refuses besides them.
// Every hook may be left null, and then the engine does nothing in its
// place.
struct Menu {
    MenuItem* items;
    // Items shown dimmed each time the box is drawn, ended by a null label:
    // what a fuller form of the menu offers but this one cannot. They are
    // only drawn; no key or click reaches them. Null: none.
    const MenuItem* dimmedItems = nullptr;
    // Called each time the box has been drawn afresh, after the items, with
    // the box as the text window: for what the menu shows beside its items.
    void (*drawOnce)() = nullptr;
    // Called on every pass after the items are drawn, with the box's first
    // row and column in screen cells.
    void (*drawEachPass)(int top, int left) = nullptr;
    // Asked on every pass: the item that cannot be chosen now, or
    // NO_MENU_ITEM. It is drawn dimmed and the highlight steps over it, but
    // its hot key still runs it.
    int (*unavailableItem)() = nullptr;
    // Whether closeMenu puts back the long image saved when the menu opened.
    bool restoreOnClose = false;
};

// Menu state, program-wide. menuBar is the main bar's table, which the
// program installs at start; dimMenuBar and pullDownColumns read it. barItem
// is the highlighted main bar entry; menuItem the highlighted item of
// whatever pull-down menu is open (one index serves them all and goes back to
// 0 whenever a menu closes with result 0); currentMenu the menu being run.
extern const MenuItem* menuBar;
extern int barItem;
extern int menuItem;
extern Menu* currentMenu;

// barItem and menuItem 0, no current menu and no bar: the state before the
// program installs its menu bar.
void resetMenuState();

// Number of items before the ending null label.
int menuItemCount(const MenuItem* table);

// A label's hot key: its second character in lower case.
int hotKeyOf(const char* label);

// The index of the first of `count` items whose hot key is `key`, or
// NO_MENU_ITEM.
int itemWithHotKey(const MenuItem* items, int count, int key);

// Draws a label at (row, column) of the current text window; a label that
// does not begin with a space is drawn one column further right. In colour 3
// (the normal look) the hot key is written again in colour 4, and so is an
// "x" at the label's character 17; any other colour draws the whole label in
// that colour (4: highlighted, 1: dimmed).
void drawMenuItem(const char* label, int row, int column, int colour);

// Redraws every label of menuBar in colour 1 except `chosen`, in colour 4.
// Bar actions call it before they open their pull-down.
void dimMenuBar(int chosen);

// The same for currentMenu's items, then the text colour is 4. Item actions
// call it before they open a dialog, so the menu stays visible behind it.
void dimMenu(int chosen);

// Runs a pull-down menu in the box (top, left)-(bottom, right), screen cells;
// the box is cut to end one row below the last item. Returns the result of
// the action that ended it: 0 normally, and menuItem is then 0 again. The
// caller makes `menu` the currentMenu first.
int runMenu(int top, int left, int bottom, int right, Menu& menu);

// The action of every "oK" item and of Esc: when currentMenu asks for it,
// puts back the long image saved when the menu opened. Returns 0.
int closeMenu(int item, int top, int left, int bottom, int right);

// The columns of a box from `left` to `span` columns further, moved left to
// end at column 79 when it would pass it.
struct MenuColumns {
    int left;
    int right;
};
MenuColumns fitColumns(int left, int span);
// The same for a pull-down under menuBar's entry `entry`, from its column.
MenuColumns pullDownColumns(int entry, int span);
