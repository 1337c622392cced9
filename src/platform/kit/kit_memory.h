// Memory for pictures and files of pictures. A fresh 4 kB page costs about as much to fault in
// as a dozen kilobytes take to write, so for a photo most of a load or a resize went into
// faulting in its new pixels; large blocks are therefore asked of the system in 2 MB pages
// (which the kernel may still decline: the block then works as any other).
#pragma once

#include <cstddef>

// Throws std::bad_alloc when the memory cannot be had.
void* KitAllocate(std::size_t bytes);
// bytes: as given to KitAllocate.
void KitRelease(void* block, std::size_t bytes) noexcept;
