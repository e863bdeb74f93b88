/*
 * Checks who owns what a notification is given: it retains its image and context and gives them up
 * when it is freed or they are replaced, while its delegate is only pointed to. Ownership is read
 * from retain counts and from flags that report the freeing of tracked objects. The remaining
 * cases cover absent values and the text by which a notification describes itself.
 */
#include "BannerFixture.h"

#include <UIKit/UIImage.h>

namespace {

// The flags are declared before the objects that are given their addresses, so they are
// initialised first and outlive those objects, as members are destroyed in reverse order. A copy's
// objects would still report to the original's flags.
struct Parts {
    bool imageFreed = false;
    bool contextFreed = false;
    bool delegateFreed = false;
    Ref<UIImage> image = make<Tracked<UIImage>>(&imageFreed);
    Ref<NSObject> context = make<Tracked<NSObject>>(&contextFreed);
    Ref<TapRecorder> delegate = make<Tracked<TapRecorder>>(&delegateFreed);
};

}

TEST(HXGrowlNotification, KeepsWhatItIsMadeWithAndDoesNotRetainItsDelegate)
{
    Parts parts;
    auto notification = make<HXGrowlNotification>("Title", "Text", parts.image.get(), parts.context.get(),
                                                  parts.delegate.get());
    EXPECT_EQ(notification->title(), "Title");
    EXPECT_EQ(notification->description(), "Text");
    EXPECT_EQ(notification->image(), parts.image.get());
    EXPECT_EQ(notification->context(), parts.context.get());
    EXPECT_EQ(notification->delegate(), parts.delegate.get());
    // The two references are the test's Ref and the notification's own; the delegate has the
    // test's alone.
    EXPECT_EQ(parts.image->retainCount(), 2u);
    EXPECT_EQ(parts.context->retainCount(), 2u);
    EXPECT_EQ(parts.delegate->retainCount(), 1u);
}

TEST(HXGrowlNotification, FreeingItReleasesItsImageAndContextButLeavesItsDelegateAlive)
{
    Parts parts;
    auto notification = make<HXGrowlNotification>("Title", "Text", parts.image.get(), parts.context.get(),
                                                  parts.delegate.get());
    // After leak the Ref no longer owns its reference, and release gives it up by hand, taking the
    // count from 2 to 1, the notification's.
    UIImage* image = parts.image.leak();
    image->release();
    NSObject* context = parts.context.leak();
    context->release();
    EXPECT_FALSE(parts.imageFreed || parts.contextFreed) << "the notification holds them";

    notification = nullptr;
    EXPECT_TRUE(parts.imageFreed);
    EXPECT_TRUE(parts.contextFreed);
    EXPECT_FALSE(parts.delegateFreed);
    EXPECT_EQ(parts.delegate->retainCount(), 1u);
}

TEST(HXGrowlNotification, MadeOfNothingItHasFiveEmptyFields)
{
    auto notification = make<HXGrowlNotification>(std::nullopt, std::nullopt, nullptr, nullptr, nullptr);
    EXPECT_EQ(notification->title(), std::nullopt);
    // A missing description reads as empty text, whereas a missing title stays absent.
    EXPECT_EQ(notification->description(), "");
    EXPECT_EQ(notification->image(), nullptr);
    EXPECT_EQ(notification->context(), nullptr);
    EXPECT_EQ(notification->delegate(), nullptr);
}

TEST(HXGrowlNotification, DescribesItselfByItsText)
{
    // Held as the base type, so the call below must reach the notification's override.
    Ref<NSObject> notification = make<HXGrowlNotification>("Title", "Faster graphs", nullptr, nullptr, nullptr);
    EXPECT_EQ(notification->description(), "Faster graphs");
}

TEST(HXGrowlNotification, SettersReplaceAndReleaseWhatWasHeld)
{
    Parts first;
    Parts second;
    auto notification = make<HXGrowlNotification>("Old", "Old text", first.image.get(), first.context.get(),
                                                  first.delegate.get());
    notification->setTitle("New");
    notification->setDescription(std::nullopt);
    notification->setImage(second.image.get());
    notification->setContext(second.context.get());
    notification->setDelegate(second.delegate.get());
    EXPECT_EQ(notification->title(), "New");
    EXPECT_EQ(notification->description(), "");
    EXPECT_EQ(first.image->retainCount(), 1u);
    EXPECT_EQ(first.context->retainCount(), 1u);
    EXPECT_EQ(second.image->retainCount(), 2u);
    EXPECT_EQ(notification->delegate(), second.delegate.get());
}
