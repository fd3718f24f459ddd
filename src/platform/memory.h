// Memory outside the program's data area: large blocks (the sample buffer,
// saved screen images, file buffers) that can fail to be had. A hook lets
// tests make them fail, so every "not enough memory" path can be reached.
#pragma once

#include <cstddef>

namespace platform {

// Returns a block of `size` bytes, or nullptr when none can be had.
void* allocateBlock(std::size_t size);
// Returns a block obtained from allocateBlock; nullptr is ignored.
void releaseBlock(void* block);
// Zero-filled variant of allocateBlock.
void* allocateZeroedBlock(std::size_t size);

// Test hook: while set, it is asked before each allocation and a false answer
// makes that allocation fail. nullptr removes it.
using AllocationHook = bool (*)(std::size_t size);
void setAllocationHook(AllocationHook hook);

}  // namespace platform
