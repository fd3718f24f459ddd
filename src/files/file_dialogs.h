// The Open and Save dialogs: a box on the right side of the screen with a
// name field and, below it, the list of the drafts in the current directory.
// Drafts are always stored in the current directory as NAME.tvd; the dialogs
// offer no directories and no other extensions.
#pragma once

#include <string>

// The path of the draft named `name`, the way the dialogs store it: true
// and `path` set when `name` is 1 to 8 name characters (isNameChar), else
// false. The
// name is upper-cased (a..z only) and ".tvd" follows it; a file already there
// under another mix of upper and lower case is that draft and keeps its
// spelling. No name can lead out of the current directory.
[[nodiscard]] bool draftPathOf(const char* name, std::string& path);

// Gives the program's draft the name `name` (up to 8 name characters),
// upper-cased as the dialogs store it: the title line shows it and Save
// offers it.
void nameDraft(const char* name);

// The Open dialog in the box (top, left) to (top + 25, right): "FILE TO
// RETRIEVE", the name field holding the draft's name, the file list. A name
// as the list shows it opens that entry's own file (listedFileNamed); any
// other name is upper-cased and found as draftPathOf finds it. The draft
// file is read into the program's draft, which then takes the name,
// upper-cased. Returns 0 when a draft was read, 1
// otherwise: Esc (nothing shown), no such file (the name and "   NOT FOUND
// ", three pauses) or a file that could not be read (the reader's message,
// then the name followed by " UNABLE TO RETRIEVE", three pauses). A file
// that could not be read leaves the draft and its name as they were.
int openDialog(int top, int left, int right);

// The Save dialog in the same box: "FILE TO BE SAVED", the name field and
// the file list. The name is upper-cased; when a file of that name exists,
// " REPLACE       " and "<name>?" ask first, and Esc, "n" or "N" (or a click
// on the N) keep the old file while any other key replaces it. A saved draft
// takes the name and shows it with " has been saved " after one pause; a
// declined or failed save shows the name, " has" and "NOT been saved" in
// colour 5 for one pause. Returns 0 when the draft was saved, 1 otherwise
// (Esc included, which shows nothing).
int saveDialog(int top, int left, int right);
