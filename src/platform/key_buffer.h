// The BIOS-like keyboard buffer that the interactive backends (window, page)
// fill from their key events.
#pragma once

#include <cstddef>
#include <deque>

namespace platform {

// Keys typed while the program does not read them pile up to this many bytes;
// more are dropped, as a full BIOS buffer drops them.
constexpr std::size_t KEY_BUFFER_LIMIT = 256;

// Appends the `count` bytes of one key to `keys`. An extended key goes in
// whole or not at all: a key that does not fit is dropped.
void pushKeyBytes(std::deque<unsigned char>& keys, const unsigned char* bytes, int count);

}  // namespace platform
