/*
 * Appends a key's bytes only when all of them fit: with 255 held, one byte still goes in but a
 * two-byte key is dropped.
 */
#include "platform/key_buffer.h"

namespace platform {

void pushKeyBytes(std::deque<unsigned char>& keys, const unsigned char* bytes, int count) {
    if (count <= 0 || keys.size() + static_cast<std::size_t>(count) > KEY_BUFFER_LIMIT) return;
    keys.insert(keys.end(), bytes, bytes + count);
}

}  // namespace platform
