// The title the window system shows for the program's window: "Tavelin", and
// after a dash the draft's name when it has one, so a user can tell windows
// and task-bar entries apart.
#pragma once

#include <string>

// "Tavelin" for an empty name, else "Tavelin — NAME" (UTF-8). Bytes of the
// name outside printable ASCII show as '?', since names from the older system
// have no known encoding and the window system takes only UTF-8.
std::string windowTitleFor(const char* draftName);

// Hands the title for the current draft's name to the platform.
void updateWindowTitle();
