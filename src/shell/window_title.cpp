/*
 * Builds the window title afresh from the draft's name on each call and hands it to the current
 * platform.
 */
#include "shell/window_title.h"

#include "draft/draft.h"
#include "platform/platform.h"

namespace {

constexpr const char* PROGRAM_NAME = "Tavelin";
constexpr const char* NAME_SEPARATOR = " \u2014 ";

}  // namespace

std::string windowTitleFor(const char* draftName) {
    std::string title = PROGRAM_NAME;
    if (draftName == nullptr || draftName[0] == '\0') return title;
    title += NAME_SEPARATOR;
    for (const char* c = draftName; *c != '\0'; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        title += byte >= 32 && byte < 127 ? static_cast<char>(byte) : '?';
    }
    return title;
}

void updateWindowTitle() { platform::current().setWindowTitle(windowTitleFor(draftState.fileName).c_str()); }
