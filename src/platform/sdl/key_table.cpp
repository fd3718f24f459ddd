#include "platform/sdl/key_table.h"

#include <cstddef>

namespace {

struct KeyBytes {
    SDL_Keycode key;
    unsigned char code;  // the character, or the scan code of an extended key
    bool extended;
};

// Keys that put a byte or an extended pair in the buffer whatever the lock state.
constexpr KeyBytes KEYS[] = {
    {SDLK_RETURN, 13, false},   {SDLK_KP_ENTER, 13, false}, {SDLK_ESCAPE, 27, false},
    {SDLK_BACKSPACE, 8, false}, {SDLK_TAB, 9, false},
    {SDLK_HOME, 71, true},      {SDLK_UP, 72, true},        {SDLK_PAGEUP, 73, true},
    {SDLK_LEFT, 75, true},      {SDLK_RIGHT, 77, true},     {SDLK_END, 79, true},
    {SDLK_DOWN, 80, true},      {SDLK_PAGEDOWN, 81, true},  {SDLK_INSERT, 82, true},
    {SDLK_DELETE, 83, true},
    {SDLK_F1, 59, true},        {SDLK_F2, 60, true},        {SDLK_F3, 61, true},
    {SDLK_F4, 62, true},        {SDLK_F5, 63, true},        {SDLK_F6, 64, true},
    {SDLK_F7, 65, true},        {SDLK_F8, 66, true},        {SDLK_F9, 67, true},
    {SDLK_F10, 68, true},
};

// The keypad's cursor keys, which it is while Num Lock is off. With Num Lock
// on the keypad types digits, and those arrive as text.
constexpr KeyBytes KEYPAD_KEYS[] = {
    {SDLK_KP_7, 71, true}, {SDLK_KP_8, 72, true}, {SDLK_KP_9, 73, true},
    {SDLK_KP_4, 75, true}, {SDLK_KP_6, 77, true}, {SDLK_KP_1, 79, true},
    {SDLK_KP_2, 80, true}, {SDLK_KP_3, 81, true}, {SDLK_KP_0, 82, true},
    {SDLK_KP_PERIOD, 83, true},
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
    if (!entry->extended) {
        bytes[0] = entry->code;
        return 1;
    }
    bytes[0] = 0;
    bytes[1] = entry->code;
    return 2;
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
