#include "platform/memory.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform {

namespace {
AllocationHook allocationHook = nullptr;
}

Block::Block(Block&& other) noexcept : bytes(std::exchange(other.bytes, nullptr)) {}

Block& Block::operator=(Block&& other) noexcept {
    if (this != &other) {
        reset();
        bytes = std::exchange(other.bytes, nullptr);
    }
    return *this;
}

Block::~Block() { reset(); }

Block Block::allocate(std::size_t size) { return Block(static_cast<std::uint8_t*>(allocateBlock(size))); }

Block Block::allocateZeroed(std::size_t size) {
    return Block(static_cast<std::uint8_t*>(allocateZeroedBlock(size)));
}

void Block::reset() { releaseBlock(std::exchange(bytes, nullptr)); }

void* allocateBlock(std::size_t size) {
    if (!allocationAllowed(size)) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateZeroedBlock(std::size_t size) {
    void* block = allocateBlock(size);
    if (block != nullptr) std::memset(block, 0, size);
    return block;
}

void releaseBlock(void* block) { std::free(block); }

bool allocationAllowed(std::size_t size) { return allocationHook == nullptr || allocationHook(size); }

void setAllocationHook(AllocationHook hook) { allocationHook = hook; }

}  // namespace platform
