#include <Foundation/NSBundle.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Test programs live deeper in the build tree than the Resources folder the build copies.
TEST(NSBundleTest, FindsTheResourcesFolderAboveTheExecutable)
{
    std::filesystem::path resources = NSBundle::mainBundle()->resourcePath();
    EXPECT_TRUE(resources.is_absolute()) << resources;
    EXPECT_EQ(resources, std::filesystem::path(QUORVANE_BINARY_DIR) / "Resources");
    EXPECT_TRUE(NSBundle::mainBundle()->pathForResourceOfType("houseAds", "plist"));
    EXPECT_FALSE(NSBundle::mainBundle()->pathForResourceOfType("../CMakeCache", "txt"));
    EXPECT_FALSE(NSBundle::mainBundle()->pathForResourceOfType("Resources", "/../CMakeCache.txt"));
    EXPECT_FALSE(NSBundle::mainBundle()->pathForResourceOfType("..", ""));
}

}
