/*
 * Finds what a key is called by searching the platform's named keys first and then falling back to
 * the printable characters themselves.
 */
#include "ui/key_codes.h"

std::string keyCodeName(int key) {
    for (int i = 0; i < platform::NAMED_KEY_COUNT; ++i) {
        const platform::NamedKey& named = platform::NAMED_KEYS[i];
        const int code = named.key.scanCode == 0 ? named.key.character : extendedKeyCode(named.key.scanCode);
        if (code == key) return named.name;
    }
    if (key > ' ' && key < 127) {
        // For example 'a', 97, becomes 'A', 65.
        const int upper = key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key;
        return std::string(1, static_cast<char>(upper));
    }
    return "";
}
