#include "platform/web/web_keys.h"

#include <cstring>

#include "platform/key_names.h"

namespace {

// DOM key values whose key has another name in the program's key table. The
// rest of the named keys (Enter, Tab, Backspace, Home, End, F1..F10) are
// spelled the same in both.
struct KeyAlias {
    const char* domName;
    const char* keyName;
};
constexpr KeyAlias ALIASES[] = {
    {"Escape", "Esc"},       {"ArrowUp", "Up"},     {"ArrowDown", "Down"},
    {"ArrowLeft", "Left"},   {"ArrowRight", "Right"}, {"PageUp", "PgUp"},
    {"PageDown", "PgDn"},    {"Insert", "Ins"},     {"Delete", "Del"},
};

}  // namespace

int webKeyBytes(const char* key, unsigned char bytes[2]) {
    if (key[0] != '\0' && key[1] == '\0') {
        unsigned char character = static_cast<unsigned char>(key[0]);
        if (character < 32 || character > 126) return 0;
        bytes[0] = character;
        return 1;
    }
    const char* name = key;
    for (const KeyAlias& alias : ALIASES) {
        if (std::strcmp(alias.domName, key) == 0) name = alias.keyName;
    }
    // "Space" is never a DOM key value (the space bar's is " "), so the
    // table's Space entry is reached only through the single-character path.
    const platform::NamedKey* named = platform::findNamedKey(name);
    if (named == nullptr) return 0;
    return platform::keyStrokeBytes(named->key, bytes);
}

bool webKeyLeavesScreen(const char* key, bool shift) { return shift && std::strcmp(key, "Tab") == 0; }
