/*
 * Hands out heap blocks with a single owner. Both ways of allocating go through takeBytes, which
 * asks the hook first, so a refusal and a failed malloc both end as an empty block.
 */
#include "platform/memory.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform {

namespace {

AllocationHook allocationHook = nullptr;

std::uint8_t* takeBytes(std::size_t size) {
    if (!allocationAllowed(size)) return nullptr;
    // malloc(0) may return null, which would look like a failure, so one byte is requested
    // instead.
    return static_cast<std::uint8_t*>(std::malloc(size == 0 ? 1 : size));
}

}  // namespace

Block::Block(Block&& other) noexcept : bytes(std::exchange(other.bytes, nullptr)) {}

Block& Block::operator=(Block&& other) noexcept {
    // Without this check, moving a block onto itself would free its own bytes.
    if (this != &other) {
        reset();
        bytes = std::exchange(other.bytes, nullptr);
    }
    return *this;
}

Block::~Block() { reset(); }

Block Block::allocate(std::size_t size) { return Block(takeBytes(size)); }

Block Block::allocateZeroed(std::size_t size) {
    std::uint8_t* taken = takeBytes(size);
    if (taken != nullptr) std::memset(taken, 0, size);
    return Block(taken);
}

void Block::reset() { std::free(std::exchange(bytes, nullptr)); }

bool allocationAllowed(std::size_t size) { return allocationHook == nullptr || allocationHook(size); }

void setAllocationHook(AllocationHook hook) { allocationHook = hook; }

}  // namespace platform
