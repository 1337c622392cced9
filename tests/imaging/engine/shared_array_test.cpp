/*
 * Verifies the reference counting of CSharedArray with an element type that counts its living
 * instances. Tracked::alive shows when elements are really destroyed, and failAt makes a chosen
 * construction throw. Both are static, so a test has to leave alive at 0 for the next one.
 */
#include "imaging/engine/shared_array.h"

#include <gtest/gtest.h>

#include <new>

namespace {

// Counts constructions and destructions so that double frees and leaks show.
struct Tracked {
    static inline int alive = 0;
    static inline int failAt = -1;   // the construction that runs out of memory
    Tracked()
    {
        // Counts down over successful constructions, throws at 0 and switches itself off. The
        // throw comes before ++alive, as a failed object is never destroyed.
        if (failAt == 0) {
            failAt = -1;
            throw std::bad_alloc();
        }
        if (failAt > 0)
            --failAt;
        ++alive;
    }
    ~Tracked() { --alive; }
};

TEST(CSharedArray, CopiesShareTheElementsAndTheLastReleaseFreesOnce)
{
    {
        CSharedArray<Tracked> a;
        ASSERT_TRUE(a.Allocate(5));
        EXPECT_EQ(5, Tracked::alive);
        CSharedArray<Tracked> b(a);
        CSharedArray<Tracked> c;
        c = b;
        EXPECT_EQ(a.GetData(), c.GetData());
        EXPECT_EQ(3, a.GetRefCount());
        b.Release();
        EXPECT_EQ(nullptr, b.GetData());
        EXPECT_EQ(0u, b.GetSize());
        EXPECT_EQ(2, a.GetRefCount());
        a.Release();
        // Two handles have let go, but c still holds the five elements; the end of the block
        // releases them.
        EXPECT_EQ(5, Tracked::alive);
        EXPECT_EQ(1, c.GetRefCount());
    }
    EXPECT_EQ(0, Tracked::alive);
}

TEST(CSharedArray, AssignmentReleasesTheOwnArrayFirst)
{
    CSharedArray<Tracked> a, b;
    ASSERT_TRUE(a.Allocate(2));
    ASSERT_TRUE(b.Allocate(3));
    a = b;
    // The two elements a held are gone, 5 - 2 = 3.
    EXPECT_EQ(3, Tracked::alive);
    a = a;
    EXPECT_EQ(2, b.GetRefCount());
}

TEST(CSharedArray, FailedAllocationOwnsNothingAndEmptiesTheHandle)
{
    CSharedArray<Tracked> a;
    ASSERT_TRUE(a.Allocate(2));
    // Three elements get built and the fourth throws; those three must be destroyed again, and the
    // earlier two are not kept either.
    Tracked::failAt = 3;
    EXPECT_FALSE(a.Allocate(10));
    EXPECT_EQ(0, Tracked::alive);
    EXPECT_EQ(nullptr, a.GetData());
    EXPECT_EQ(0u, a.GetSize());
    EXPECT_EQ(0, a.GetRefCount());
    a.Release();
}

}  // namespace
