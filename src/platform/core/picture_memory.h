// Memory for pictures and files of pictures. A fresh 4 kB page costs about as much to fault in
// as a dozen kilobytes take to write, and threads faulting pages in together queue on one
// kernel lock, so for a photo most of a load, a resize or an effect's fresh result went into
// faulting in its new pixels; large blocks are therefore asked of the system in 2 MB pages
// (which the kernel may still decline: the block then works as any other).
#pragma once

#include <cstddef>

// Throws std::bad_alloc when the memory cannot be had.
void* AllocatePictureMemory(std::size_t bytes);
// bytes: as given to AllocatePictureMemory.
void ReleasePictureMemory(void* block, std::size_t bytes) noexcept;
