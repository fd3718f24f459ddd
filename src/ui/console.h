// Console output for messages printed outside the dialogs: written at the text
// position of the current window as a teletype would ('\n' starts the next
// line, '\r' goes back to its start) and copied to standard error.
#pragma once

void consolePrint(const char* text);

// The same, formatted as printf does.
void consolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
