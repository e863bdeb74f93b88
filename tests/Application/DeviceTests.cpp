/*
 * Checks the simulated device: the model, screen size and idiom each named profile gives, and the
 * system version it reports. The tests change the one shared device, so the fixture resets its
 * profile and version after each of them. The tests of the defaults depend on that reset when they
 * run after the others.
 */
#include <Foundation/Selector.h>
#include <UIKit/UIDevice.h>

#include <gtest/gtest.h>

namespace {

class DeviceTest : public testing::Test {
protected:
    void TearDown() override
    {
        UIDevice::currentDevice()->setProfile(DeviceProfile::phone());
        UIDevice::currentDevice()->setSystemVersion(UIDevice::hostSystemVersion());
    }
};

// The idiom and whether the device answers for it are separate columns, because a profile can have
// the first without the second.
struct ProfileCase {
    const char* name;
    const char* model;
    CGSize screen;
    UIUserInterfaceIdiom idiom;
    bool answersIdiom;
};

TEST_F(DeviceTest, EachProfileGivesItsModelScreenAndIdiom)
{
    const ProfileCase cases[] = {
        { "phone", "iPhone", { 320, 480 }, UIUserInterfaceIdiomPhone, true },
        { "pad", "iPad", { 768, 1024 }, UIUserInterfaceIdiomPad, true },
        { "phone-no-idiom", "iPhone", { 320, 480 }, UIUserInterfaceIdiomPhone, false },
    };
    UIDevice* device = UIDevice::currentDevice();
    for (const ProfileCase& expected : cases) {
        SCOPED_TRACE(expected.name);
        const DeviceProfile* profile = DeviceProfile::named(expected.name);
        ASSERT_NE(profile, nullptr);
        device->setProfile(*profile);
        EXPECT_EQ(device->model(), expected.model);
        EXPECT_EQ(device->profile().screenSize, expected.screen);
        EXPECT_EQ(device->userInterfaceIdiom(), expected.idiom);
        // For phone-no-idiom a direct call still returns the phone idiom, but the selector query
        // says no. Code that asks before calling therefore takes its path for old systems.
        EXPECT_EQ(device->respondsToSelector(SEL(UIDevice, userInterfaceIdiom)), expected.answersIdiom);
        // Only the idiom query is missing on the old system.
        EXPECT_TRUE(device->respondsToSelector(SEL(UIDevice, model)));
    }
    // An unknown name gives null, so a caller has to check the result before using it, as the loop
    // above does.
    EXPECT_EQ(DeviceProfile::named("watch"), nullptr);
}

TEST_F(DeviceTest, ThePhoneIsTheDefaultProfile)
{
    EXPECT_EQ(DeviceProfile::all().front().name, "phone");
    EXPECT_EQ(UIDevice::currentDevice()->model(), "iPhone");
}

TEST_F(DeviceTest, TheSystemVersionIsTheHostsKernelReleaseUntilSet)
{
    std::string host = UIDevice::hostSystemVersion();
    // The host's version must pass the same check as one set by hand. A raw release such as
    // 6.1.0-18-amd64 would fail it, as the list of bad versions below shows.
    EXPECT_TRUE(UIDevice::isVersion(host)) << host;
    EXPECT_EQ(UIDevice::currentDevice()->systemVersion(), host);
    UIDevice::currentDevice()->setSystemVersion("4.3.3");
    EXPECT_EQ(UIDevice::currentDevice()->systemVersion(), "4.3.3");
}

TEST_F(DeviceTest, VersionsAreNumbersJoinedByDots)
{
    for (const char* good : { "4", "4.3", "4.3.3", "10.0" })
        EXPECT_TRUE(UIDevice::isVersion(good)) << good;
    for (const char* bad : { "", ".", "4.", ".4", "4..3", "4.3-beta", "four", "6.1.0-18-amd64" })
        EXPECT_FALSE(UIDevice::isVersion(bad)) << bad;
}

}
