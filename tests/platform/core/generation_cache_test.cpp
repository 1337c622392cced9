// The two-generation cache keeps what is used, drops what is not, and never holds more bytes
// than twice its capacity, however many or large the entries stored.
#include "platform/core/generation_cache.h"

#include <gtest/gtest.h>

#include <vector>

TEST(GenerationCache, HoldsAtMostTwiceItsCapacityAndKeepsWhatIsUsed)
{
    GenerationCache<std::string, std::vector<char>> cache(10000);
    cache.Store("kept", std::vector<char>(100), 100);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_NE(nullptr, cache.Find("kept")) << i;   // used at every step: never dropped
        std::vector<char> value(500);
        cache.Store("key" + std::to_string(i), std::move(value), 500);
        EXPECT_LE(cache.Bytes(), 2 * cache.Capacity()) << i;
    }
    EXPECT_EQ(nullptr, cache.Find("key0"));   // long unused: gone
    EXPECT_NE(nullptr, cache.Find("key999"));
    EXPECT_LT(cache.Size(), 60u);
}

TEST(GenerationCache, AnEntryLargerThanTheCapacityIsNotKept)
{
    GenerationCache<std::string, int> cache(1000);
    EXPECT_EQ(nullptr, cache.Store("big", 1, 5000));
    EXPECT_EQ(nullptr, cache.Find("big"));
    EXPECT_EQ(nullptr, cache.Store(std::string(2000, 'k'), 1, 0));   // its key alone is too large
    ASSERT_NE(nullptr, cache.Store("small", 7, 10));
    EXPECT_EQ(7, *cache.Find("small"));
    // Storing a key again replaces it and counts it once.
    const std::size_t once = cache.Bytes();
    cache.Store("small", 8, 10);
    EXPECT_EQ(once, cache.Bytes());
    EXPECT_EQ(8, *cache.Find("small"));
}
