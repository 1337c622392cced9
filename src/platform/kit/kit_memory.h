// The kit's names for the memory of pictures and files of pictures (platform/core/picture_memory.h):
// large blocks in 2 MB pages.
#pragma once

#include "platform/core/picture_memory.h"

#include <cstddef>

inline void* KitAllocate(std::size_t bytes) { return AllocatePictureMemory(bytes); }
inline void KitRelease(void* block, std::size_t bytes) noexcept { ReleasePictureMemory(block, bytes); }
