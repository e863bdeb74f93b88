/*
 * Checks the two value types that tables use to name rows and sections. Index paths are compared
 * and sorted by section and then row, and index sets hold their indexes in ascending order,
 * whichever objects carry the values.
 */
#include <UIKit/NSIndexPath.h>

#include <Foundation/NSIndexSet.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(IndexPath, ComparesByValueSectionFirst)
{
    // The row comes first in the call although the section counts first in the order: this is row
    // 5 of section 0.
    auto a = NSIndexPath::indexPathForRowInSection(5, 0);
    auto b = NSIndexPath::indexPathForRowInSection(0, 1);
    auto c = NSIndexPath::indexPathForRowInSection(5, 0);
    EXPECT_EQ(a->row(), 5);
    EXPECT_EQ(a->section(), 0);
    EXPECT_TRUE(a->isEqual(c.get()));
    EXPECT_FALSE(a->isEqual(b.get()));
    EXPECT_TRUE(*a < *b);
    EXPECT_TRUE(*a == *c);
    std::vector<Ref<NSIndexPath>> paths { b, a, NSIndexPath::indexPathForRowInSection(1, 0) };
    // The lambda compares the paths themselves and not the Refs to them. The order becomes 0.1,
    // 0.5, 1.0, written section first.
    std::sort(paths.begin(), paths.end(), [](auto& x, auto& y) { return *x < *y; });
    EXPECT_EQ(paths[0]->row(), 1);
    EXPECT_EQ(paths[2]->section(), 1);
}

TEST(IndexSet, HoldsSortedIndexesAndComparesByThem)
{
    auto single = NSIndexSet::indexSetWithIndex(0);
    EXPECT_EQ(single->count(), 1u);
    EXPECT_TRUE(single->containsIndex(0));
    EXPECT_FALSE(single->containsIndex(1));
    auto several = make<NSIndexSet>(std::set<size_t> { 7, 2, 4 });
    EXPECT_EQ(std::vector<size_t>(several->begin(), several->end()), (std::vector<size_t> { 2, 4, 7 }));
    EXPECT_EQ(several->firstIndex(), 2u);
    EXPECT_EQ(several->lastIndex(), 7u);
    // An empty set has no first index, so the answer is an empty optional and not 0, which is a
    // valid index.
    EXPECT_FALSE(NSIndexSet::indexSet()->firstIndex().has_value());
    EXPECT_TRUE(single->isEqual(NSIndexSet::indexSetWithIndex(0).get()));
    EXPECT_FALSE(single->isEqual(several.get()));
}

}
