#include "platform/sdl/key_table.h"

#include <cstddef>

#include "platform/key_names.h"

namespace {

using namespace platform;

struct KeyBytes {
    SDL_Keycode key;
    KeyStroke stroke;
};

// Keys that put a byte or an extended pair in the buffer whatever the lock state.
constexpr KeyBytes KEYS[] = {
    {SDLK_RETURN, plainKey(CHAR_ENTER)},     {SDLK_KP_ENTER, plainKey(CHAR_ENTER)},
    {SDLK_ESCAPE, plainKey(CHAR_ESC)},       {SDLK_BACKSPACE, plainKey(CHAR_BACKSPACE)},
    {SDLK_TAB, plainKey(CHAR_TAB)},
    {SDLK_HOME, extendedKey(SCAN_HOME)},     {SDLK_UP, extendedKey(SCAN_UP)},
    {SDLK_PAGEUP, extendedKey(SCAN_PGUP)},   {SDLK_LEFT, extendedKey(SCAN_LEFT)},
    {SDLK_RIGHT, extendedKey(SCAN_RIGHT)},   {SDLK_END, extendedKey(SCAN_END)},
    {SDLK_DOWN, extendedKey(SCAN_DOWN)},     {SDLK_PAGEDOWN, extendedKey(SCAN_PGDN)},
    {SDLK_INSERT, extendedKey(SCAN_INS)},    {SDLK_DELETE, extendedKey(SCAN_DEL)},
    {SDLK_F1, extendedKey(SCAN_F1)},         {SDLK_F2, extendedKey(SCAN_F1 + 1)},
    {SDLK_F3, extendedKey(SCAN_F1 + 2)},     {SDLK_F4, extendedKey(SCAN_F1 + 3)},
    {SDLK_F5, extendedKey(SCAN_F1 + 4)},     {SDLK_F6, extendedKey(SCAN_F1 + 5)},
    {SDLK_F7, extendedKey(SCAN_F1 + 6)},     {SDLK_F8, extendedKey(SCAN_F1 + 7)},
    {SDLK_F9, extendedKey(SCAN_F1 + 8)},     {SDLK_F10, extendedKey(SCAN_F10)},
};

// The keypad's cursor keys, which it is while Num Lock is off. With Num Lock
// on the keypad types digits, and those arrive as text.
constexpr KeyBytes KEYPAD_KEYS[] = {
    {SDLK_KP_7, extendedKey(SCAN_HOME)}, {SDLK_KP_8, extendedKey(SCAN_UP)},
    {SDLK_KP_9, extendedKey(SCAN_PGUP)}, {SDLK_KP_4, extendedKey(SCAN_LEFT)},
    {SDLK_KP_6, extendedKey(SCAN_RIGHT)}, {SDLK_KP_1, extendedKey(SCAN_END)},
    {SDLK_KP_2, extendedKey(SCAN_DOWN)}, {SDLK_KP_3, extendedKey(SCAN_PGDN)},
    {SDLK_KP_0, extendedKey(SCAN_INS)},  {SDLK_KP_PERIOD, extendedKey(SCAN_DEL)},
};

template <std::size_t N>
const KeyBytes* findKey(const KeyBytes (&table)[N], SDL_Keycode key) {
    for (const KeyBytes& entry : table) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

}  // namespace

int keyPressBytes(const SDL_Keysym& key, unsigned char bytes[2]) {
    const KeyBytes* entry = findKey(KEYS, key.sym);
    if (entry == nullptr && (key.mod & KMOD_NUM) == 0) entry = findKey(KEYPAD_KEYS, key.sym);
    if (entry == nullptr) return 0;
    return keyStrokeBytes(entry->stroke, bytes);
}

int textInputBytes(const char* text, unsigned char* bytes, int capacity) {
    int count = 0;
    // Bytes of multi-byte UTF-8 characters are all 128 or more, so they are
    // skipped along with everything else the buffer cannot hold.
    for (const char* c = text; *c != '\0' && count < capacity; ++c) {
        unsigned char byte = static_cast<unsigned char>(*c);
        if (byte >= 32 && byte <= 126) bytes[count++] = byte;
    }
    return count;
}
