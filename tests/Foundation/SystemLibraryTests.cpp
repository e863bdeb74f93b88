#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

// The workloads draw with arc4random, which seeds itself; srandom reseeds only random().
TEST(SystemLibraryTest, Arc4randomIsAvailableAndUnaffectedBySrandom)
{
    std::set<uint32_t> first, second;
    srandom(1);
    for (int i = 0; i < 8; ++i)
        first.insert(arc4random());
    srandom(1);
    for (int i = 0; i < 8; ++i)
        second.insert(arc4random());
    EXPECT_GT(first.size(), 1u);
    EXPECT_NE(first, second);
    srandom(42);
    long a = random();
    srandom(42);
    EXPECT_EQ(random(), a);
}

}
