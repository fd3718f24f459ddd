// A listing of the program's keys for a help panel beside the screen, made
// from the program's own tables when it is asked for, so it cannot drift from
// what the keys do: the main bar's hot keys, every pull-down menu's hot keys
// and the draft editor's keys.
#pragma once

#include <string>

// One line a key, "SECTION\tKEY\tWHAT\n", sections in order:
// - "Menu bar": each bar entry's hot key (as keyCodeName gives it, so an
//   upper-case letter) and its label without the surrounding spaces;
// - a section named after each listed menu's opener (ListedMenus): each
//   item's hot key and its label up to the state it shows ("Multi colors",
//   not " Multi colors    OFF ");
// - a section named after the bar's " Tie up     " entry: each of the
//   editor's keys (EditorKeys) by name and what it does.
std::string keyGuideText();

// A menu label as a listing names it: without the leading and trailing
// spaces, and cut where a run of two or more spaces begins what the label
// shows of a setting's state.
std::string labelName(const char* label);
