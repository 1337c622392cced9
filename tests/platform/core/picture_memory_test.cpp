#include "platform/core/picture_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Blocks on both sides of the size that takes large pages hold every byte asked for, and sizes
// that cannot be had are refused rather than wrapped.
TEST(PictureMemory, BlocksOfEverySizeHoldTheirBytes)
{
    for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, (std::size_t{4} << 20) - 1, std::size_t{4} << 20,
                                    (std::size_t{4} << 20) + 1, std::size_t{48000000}}) {
        SCOPED_TRACE(bytes);
        auto* block = static_cast<std::uint8_t*>(AllocatePictureMemory(bytes));
        ASSERT_NE(nullptr, block);
        std::memset(block, 0xA5, bytes);
        if (bytes > 0)
            EXPECT_EQ(0xA5, block[bytes - 1]);
        ReleasePictureMemory(block, bytes);
    }
    EXPECT_THROW(AllocatePictureMemory(static_cast<std::size_t>(-1)), std::bad_alloc);
}

}  // namespace
