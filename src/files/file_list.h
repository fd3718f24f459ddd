// The list of draft files in the current directory that the Open and Save
// dialogs show below their name field, paged 17 names at a time. The list is
// built when a dialog opens and released when it closes; the page shown last
// carries over from one dialog to the next.
#pragma once

#include <string>
#include <vector>

#include "ui/name_field.h"

constexpr int NAMES_PER_PAGE = 17;
constexpr int NAME_BLOCK_SIZE = 16;  // bytes held for each name

// The names of the list, program-wide while a dialog is open, as many as
// loadFileList counted. Empty when there is no list.
extern std::vector<std::string> fileList;

// The page of the list shown last, 0 at start; showFileList keeps it within
// the pages there are.
extern int listPage;

// The name the list shows for the file called `fileName` (no folder part),
// or "" when the list leaves that file out: the part before the first ".",
// when that part is 1 to 8 name characters (isNameChar) and the rest is
// ".tvd" in any case.
std::string draftNameOf(const std::string& fileName);

// Builds the list and returns the number of names in it. It holds the draft
// files of the current directory as the dialogs can name them: regular files
// called NAME.tvd (".tvd" in any case) where NAME is 1 to 8 name characters
// (isNameChar); each name is cut at its first "." and the names are sorted
// byte by byte. Other files ending in ".tvd" are left out, since no name the
// field accepts reaches them. When memory for the list or a name cannot be
// had (the allocation layer refuses the pointers' block or a name's block of
// NAME_BLOCK_SIZE bytes), the message "Couldn't allocate file pointers",
// "Couldn't allocate file name" (the first name) or "Couldn't allocate file
// name - findnext" (a later one) is shown, nothing is kept and the result is
// 0.
[[nodiscard]] int loadFileList();

// Releases the list, whatever `count` says; it is empty afterwards.
void freeFileList(int count);

// The file of the list that the name `name` (exactly as the field holds it,
// before any change of case) stands for: the one of the entry the field took
// from the list last while the name is still that entry's, else the one of
// the first entry of that name, else "" (no entry has it). Drafts whose
// names differ only in case are each their own entry and their own file.
std::string listedFileNamed(const char* name);

// Moves listPage by `step` (-1, 0 or 1), kept within 0 .. count / 17, and
// draws that page in the current text window: "File List" in colour 4 at
// (row, column - 1), then in colour 3 each name of the page on the following
// rows at `column`, each over 11 spaces from column - 1. When there is more
// than one page: 14 spaces on the row after the names, "more " at row 25,
// column - 3, "<PgUp>" at row 25, column + 1 on every page but the first and
// "<PgDn>" at row 25, column + 7 on every page but the last. A later page
// always shows the last 17 names, so with a count that is a multiple of 17
// the last page repeats the one before. Returns the index of the first name
// shown.
int showFileList(int row, int column, int step, int count);

// The list as the name field sees it: its pages drawn at row 7, column 4 of
// the dialog's box, and the names of the list that loadFileList built last.
extern const NameList FILE_LIST_VIEW;
