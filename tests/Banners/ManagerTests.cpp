/*
 * Checks that the banner manager is created once, is never freed and starts with known defaults,
 * and that its pool of views and its displayed count behave. The first two tests each run in a
 * child process, because creation can happen only once per process and must be seen from its very
 * start. The others use the fixture's manager, window and manual clock, posting banners and moving
 * time forward to reach the state they check.
 */
#include "BannerFixture.h"

#include <Foundation/AutoreleasePool.h>
#include <UIKit/UIApplication.h>

#include <cstdio>
#include <cstdlib>

using Notices = std::vector<std::string>;

TEST(HXGrowlManagerFirstCreation, MakesTheOneInstanceWithTheKeyWindowOfTheMoment)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a process of its own, so that no instance exists before the first call.
    EXPECT_EXIT(
        {
            int failures = 0;
            auto check = [&](bool holds, const char* what) {
                // A gtest expectation that failed in the child would not fail the parent, so each
                // failure is printed and counted here, and the count becomes the exit code: only 0
                // passes.
                if (!holds) {
                    std::fprintf(stderr, "failed: %s\n", what);
                    ++failures;
                }
            };
            auto window = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
            window->makeKeyAndVisible();
            HXGrowlManager* manager = HXGrowlManager::sharedManager();
            check(manager != nullptr, "an instance");
            check(manager->window() == window.get(), "the key window is the manager's");
            check(manager->fadeInTime() == 1.2 && manager->fadeOutTime() == 1.2 && manager->displayTime() == 4.1,
                  "the default timings");
            check(HXGrowlManager::alloc() == nullptr, "no second instance");
            check(HXGrowlManager::sharedManager() == manager, "the same instance");
            std::exit(failures);
        },
        testing::ExitedWithCode(0), "");
}

TEST(HXGrowlManagerFirstCreation, AnInstanceAllocatedFirstIsTheOneSharedManagerGives)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            HXGrowlManager* allocated = HXGrowlManager::alloc();
            bool uninitialised = allocated && allocated->fadeInTime() == 0 && allocated->displayTime() == 0;
            allocated->init();
            bool shared = HXGrowlManager::sharedManager() == allocated && HXGrowlManager::allocWithZone(nullptr) == nullptr
                && allocated->displayTime() == 4.1;
            std::exit(uninitialised && shared ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(BannerTest, TheInstanceIsOneAndNeverFreed)
{
    EXPECT_EQ(HXGrowlManager::sharedManager(), manager);
    EXPECT_EQ(HXGrowlManager::alloc(), nullptr);
    EXPECT_EQ(HXGrowlManager::allocWithZone(nullptr), nullptr);
    EXPECT_EQ(manager->copyWithZone(nullptr), manager);
    EXPECT_EQ(manager->retainCount(), 4294967295u);
    {
        AutoreleasePool pool;
        // Five releases plus five autoreleases, due when the pool drains, stand against five
        // retains: a counted object would lose five more references than it gained.
        for (int i = 0; i < 5; ++i) {
            manager->release();
            EXPECT_EQ(manager->autorelease(), manager);
            EXPECT_EQ(manager->retain(), manager);
        }
        Ref<HXGrowlManager> owner(manager);
    }
    EXPECT_EQ(manager->retainCount(), 4294967295u);
    post("A");
    EXPECT_EQ(slots(), "A - -") << "still usable";
}

TEST_F(BannerTest, AFreshManagerHasTheDefaultsAndItsWindowIsTheKeyWindowOfItsCreation)
{
    EXPECT_EQ(manager->window(), window.get());
    EXPECT_EQ(manager->fadeInTime(), 1.2);
    EXPECT_EQ(manager->fadeOutTime(), 1.2);
    EXPECT_EQ(manager->displayTime(), 4.1);
    EXPECT_EQ(manager->offset(), CGPointMake(-5.0f, -91.0f));
    EXPECT_EQ(manager->displayedNotifications(), 0);
    EXPECT_EQ(manager->reuseableButtonCountForTesting(), 0u);
    EXPECT_TRUE(manager->notificationQueueForTesting().empty());
    EXPECT_TRUE(manager->occupiedPositionsForTesting().empty());

    auto other = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    other->makeKeyAndVisible();
    EXPECT_EQ(manager->window(), window.get()) << "only setWindow changes it";
}

TEST_F(BannerTest, ThePoolHandsOutWhatItHoldsAndNothingWhenEmpty)
{
    EXPECT_EQ(manager->dequeueReusableButton(), nullptr);
    EXPECT_EQ(manager->reuseableButtonCountForTesting(), 0u);

    post("A");
    HXGrowlNotificationButton* viewOfA = bannerShowing("A");
    // 1.2 of fade in, 4.1 on display and 1.2 of fade out make 6.5; the tiny extra steps past the
    // end, so that rounding cannot leave the banner just short of the pool.
    time_.runUntil(6.5 + 1e-9);
    ASSERT_EQ(manager->reuseableButtonCountForTesting(), 1u);
    Ref<HXGrowlNotificationButton> taken = manager->dequeueReusableButton();
    EXPECT_EQ(taken.get(), viewOfA);
    EXPECT_EQ(manager->reuseableButtonCountForTesting(), 0u);
    // A pooled view keeps its last showing's notification and slot.
    EXPECT_EQ(taken->notification()->title(), "A");
    EXPECT_EQ(taken->positionIndex(), 0);
    EXPECT_EQ(taken->superview(), nullptr);
}

TEST_F(BannerTest, TheCountIsAnnouncedOnlyWhenItChanges)
{
    struct Case {
        int32_t value;
        Notices notices;
    };
    // The cases run in order on one manager, each starting from the value the last one left: 0 to
    // 0 is silent, 0 to 2 announces the old value and then the new one, and 2 to 2 is silent
    // again. The list is cleared each time so that only that call's notices are compared.
    for (const Case& each : std::vector<Case> { { 0, {} }, { 2, { "will 0", "did 2" } }, { 2, {} }, { 0, { "will 2", "did 0" } } }) {
        counts.notices.clear();
        manager->setDisplayedNotifications(each.value);
        EXPECT_EQ(counts.notices, each.notices) << "set to " << each.value;
    }
}
