#include "platform/memory.h"

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
AllocationHook allocationHook = nullptr;
}

void* allocateBlock(std::size_t size) {
    if (allocationHook != nullptr && !allocationHook(size)) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateZeroedBlock(std::size_t size) {
    void* block = allocateBlock(size);
    if (block != nullptr) std::memset(block, 0, size);
    return block;
}

void releaseBlock(void* block) { std::free(block); }

void setAllocationHook(AllocationHook hook) { allocationHook = hook; }

}  // namespace platform
