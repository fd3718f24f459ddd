// The Files menu: New, Open and Save of drafts, Print and the way out.
#pragma once

struct Menu;

// The " Files   " bar entry: saves the screen under rows 2..12 of the menu's
// columns into the long image and rows 10..27 (where the file dialogs open)
// into the short image, dims the bar, runs `incomplete` (the menu without
// Save and Print) when the draft is incomplete and `full` otherwise, and gives
// the short image back. The long image is put back by the menu's "oK" (or Esc)
// or covered by a new drawing; the main loop releases it. Returns 1.
int openFilesMenu(int entry, Menu& full, Menu& incomplete);

// The Files menu's New, Open and Save items, each given the menu's box. A
// New, an Open that read a draft and a Save that saved it keep the draft as
// it then is (files/kept_draft.h).
//
// New: the draft without a name and with empty threading, tie-up, treadling
// and colour sequences, keeping its palette, yarn geometry and multiColors;
// zoom 0, the front side, the cloth drawn afresh. No question is asked.
// Returns 0.
int newCommand(int item, int top, int left, int bottom, int right);

// Open: the Open dialog (file_dialogs.h). When it read a draft: the draft's
// palette on the screen, zoom 0, the cloth drawn afresh over the menu and
// the dialog, and 0. Otherwise the screen under the dialog comes back from
// the short image and 1 keeps the menu open.
int openCommand(int item, int top, int left, int bottom, int right);

// Reads the file `fileName` of the current directory, a name the file list
// shows (draftNameOf) with its extension, as the draft named on the command
// line is read (draft_io.h: a draft of our own or a WIF file, with the same
// messages), and shows it as Open does: the draft takes the listed name,
// upper-cased, so the title line shows it and Save writes it back; its
// palette, zoom 0, the cloth drawn afresh. Returns true then; false for any other
// name or a file that could not be read, with the draft and the screen left
// to the caller.
[[nodiscard]] bool openDraftFileByName(const char* fileName);

// Save: the Save dialog (file_dialogs.h), then the screen under it back from
// the short image. When the draft was saved the screen under the menu comes
// back too and the result is 0; otherwise 1 keeps the menu open.
int saveCommand(int item, int top, int left, int bottom, int right);
