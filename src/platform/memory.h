// Memory outside the program's data area: large blocks (the sample buffer,
// saved screen images, file buffers) that can fail to be had. A hook lets
// tests make them fail, so every "not enough memory" path can be reached.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// A block of memory that gives itself back when its holder goes: moved, never
// copied. An empty block (false) is what a failed allocation gives.
class Block {
public:
    Block() = default;
    Block(Block&& other) noexcept;
    Block& operator=(Block&& other) noexcept;
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block();

    // A block of `size` bytes, or an empty one when none can be had.
    [[nodiscard]] static Block allocate(std::size_t size);
    // The same, every byte 0.
    [[nodiscard]] static Block allocateZeroed(std::size_t size);

    explicit operator bool() const { return bytes != nullptr; }
    friend bool operator==(const Block& block, std::nullptr_t) { return block.bytes == nullptr; }

    // The bytes; null for an empty block.
    std::uint8_t* data() const { return bytes; }
    char* chars() const { return reinterpret_cast<char*>(bytes); }
    std::uint8_t& operator[](std::size_t index) const { return bytes[index]; }

    // Gives the memory back at once; the block is empty afterwards.
    void reset();

private:
    explicit Block(std::uint8_t* held) : bytes(held) {}
    std::uint8_t* bytes = nullptr;
};

// Whether memory of `size` bytes may be taken now, asked where the standard
// library takes it (a list's strings) rather than this layer: false only when
// the test hook refuses it, so that those paths fail as a failed allocation
// would.
[[nodiscard]] bool allocationAllowed(std::size_t size);

// Test hook: while set, it is asked before each allocation and a false answer
// makes that allocation fail. nullptr removes it.
using AllocationHook = bool (*)(std::size_t size);
void setAllocationHook(AllocationHook hook);

}  // namespace platform
