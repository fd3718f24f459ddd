// Reading and writing the program's draft with the messages the weaver sees
// when it goes wrong. The file format and the results without messages are
// in draft/draft_file.h.
#pragma once

// Reads the draft file at `path` (used unchanged) into the program-wide draft
// and returns true, or false after telling why, with the draft and its file
// name exactly as they were:
// - a file that cannot be opened or read: "\nUNABLE TO OPEN <path>" on the
//   console, then three pauses;
// - no memory for the working buffer: the message "\nMemory problem\nsave
//   buffer" (showMessage, three pauses);
// - a file that holds no draft: "INVALID " and "TAVELIN FILE" in colour 5 at
//   rows 5 and 6, column 1 of the current text window, then two pauses; the
//   text colour stays 5.
// The file name of the draft is not changed on success either.
[[nodiscard]] bool loadDraftWithMessages(const char* path);

// Reads the draft named on the command line into the program-wide draft and
// returns true, or false after telling why, with the draft as it was. The
// file is a draft file of our own or a WIF file, told apart by its content
// (draft/draft_loader.h); of a WIF draft too large the part that fits is
// kept, and its yarn sizes are read at the program's calibration. Our own
// files fail with the messages of loadDraftWithMessages. A WIF file that
// cannot be taken is named with its reason as a message on the title bar's
// second row (showMessage: colour 5, three pauses) and on standard error as
// "tavelin: FILE: REASON". Each notice of a WIF that was read (what was kept
// of a draft too large, colours replaced or merged) is shown the same way,
// as "tavelin: FILE: NOTICE" on standard error. Names and reasons are shown
// with their control characters escaped (platform::printableText), since
// they reach the terminal. The file name of the draft is not changed.
[[nodiscard]] bool loadStartupDraftWithMessages(const char* path);

// Writes the program-wide draft to the file at `path` (used unchanged),
// replacing an existing file without asking, and returns true; or false
// after the message "memory problem \n saving file" (no memory for the
// working buffer) or "problem opening file " (the file could not be written),
// with a previous file at `path` left exactly as it was.
[[nodiscard]] bool saveDraftWithMessages(const char* path);
