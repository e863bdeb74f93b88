/*
 * Checks a banner view by itself: construction, subviews, labels, touch wiring, background images
 * and close taps. Most tests take a banner from the manager's constructButton and read its
 * properties without posting anything. BannerBundle points the main bundle at a temporary
 * directory, so its tests choose which background images exist and how large they are; this works
 * only if the image cache is flushed whenever those files change. The close tap test puts a banner
 * on the window by hand and swaps its delegate.
 */
#include "BannerFixture.h"
#include "support/TemporaryDirectory.h"

#include <Foundation/NSBundle.h>
#include <UIKit/UIImageView.h>

#include <cairo.h>

namespace {

// Hears close taps on the banners it is the delegate of.
class CloseRecorder : public NSObject, public HXGrowlNotificationButtonDelegate {
public:
    // Stores one entry per call, so a tap reported twice shows up as a size of 2; the tests only
    // compare the pointers.
    void didTapOnCloseButton(HXGrowlNotificationButton* button) override { taps.push_back(button); }
    std::vector<HXGrowlNotificationButton*> taps;
};

// Counts every control event it hears.
class AnyEvent : public NSObject {
public:
    void heard(UIControl*) { ++events; }
    int events = 0;
};

using Selectors = std::vector<std::string>;

// Keeps order and repeats, so an action registered twice would give two names and fail the
// comparison with a one-name list.
Selectors names(const std::vector<Selector>& selectors)
{
    Selectors result;
    for (const Selector& selector : selectors)
        result.push_back(selector.name());
    return result;
}

}

TEST_F(BannerTest, ABannerFreshFromConstructionHasNoNotificationNoSlotAndTheManagerAsDelegate)
{
    Ref<HXGrowlNotificationButton> banner = manager->constructButton();
    EXPECT_EQ(banner->frame(), CGRectMake(0, 0, 244, 75));
    EXPECT_EQ(banner->notification(), nullptr);
    // Slot numbers start at 0, so having no slot needs a value of its own; 0 would claim the
    // lowest place.
    EXPECT_EQ(banner->positionIndex(), std::nullopt);
    EXPECT_EQ(banner->delegate(), manager);
    EXPECT_EQ(banner->tag(), 0);
}

TEST_F(BannerTest, ABannerHasItsSubviewsInOrderWithTheirFramesAndTags)
{
    Ref<HXGrowlNotificationButton> banner = manager->constructButton();
    const auto& subviews = banner->subviews();
    ASSERT_EQ(subviews.size(), 4u);

    auto* closeButton = dynamic_cast<UIButton*>(subviews[0].get());
    auto* imageView = dynamic_cast<UIImageView*>(subviews[1].get());
    auto* titleLabel = dynamic_cast<UILabel*>(subviews[2].get());
    auto* descriptionLabel = dynamic_cast<UILabel*>(subviews[3].get());
    ASSERT_TRUE(closeButton && imageView && titleLabel && descriptionLabel) << "close button, image view, two labels";
    EXPECT_EQ(closeButton->frame(), CGRectMake(-2, -2, 40, 40));
    EXPECT_EQ(closeButton->tag(), 0);
    EXPECT_EQ(imageView->frame(), CGRectMake(9, 33, 30, 30));
    EXPECT_EQ(titleLabel->frame(), CGRectMake(49, 5, 187, 22));
    EXPECT_EQ(descriptionLabel->frame(), CGRectMake(49, 32, 187, 36));
    EXPECT_EQ(banner->viewWithTag(1), titleLabel);
    EXPECT_EQ(banner->viewWithTag(2), descriptionLabel);
    EXPECT_EQ(banner->viewWithTag(3), imageView);

    ASSERT_NE(closeButton->imageForState(UIControlStateNormal), nullptr);
    EXPECT_EQ(closeButton->imageForState(UIControlStateNormal)->bundleName(), "growl-close-button.png");
    EXPECT_EQ(closeButton->backgroundImageForState(UIControlStateNormal), nullptr) << "an image, not a background";
    EXPECT_TRUE(imageView->backgroundColor()->isEqual(UIColor::clearColor().get()));
    EXPECT_EQ(imageView->contentMode(), UIViewContentModeScaleToFill);
    // The image view covers part of the close button: x 9 to 38 and y 33 to 38 belong to both
    // frames. Since it takes no touches, a tap there can go through to the button beneath it.
    EXPECT_FALSE(imageView->isUserInteractionEnabled());
}

TEST_F(BannerTest, TheLabelsAreWhiteWithAShadowBelowInBoldAndPlainFourteenAndAHalf)
{
    Ref<HXGrowlNotificationButton> banner = manager->constructButton();
    struct Expected {
        int tag;
        bool bold;
        int lines;
        bool shrinks;
    };
    // Tag 1, the title, is bold, has one line and shrinks to fit; tag 2, the description, is
    // plain, has two lines and keeps its size.
    for (const Expected& expected : { Expected { 1, true, 1, true }, Expected { 2, false, 2, false } }) {
        SCOPED_TRACE(expected.tag == 1 ? "title" : "description");
        auto* label = dynamic_cast<UILabel*>(banner->viewWithTag(expected.tag));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->backgroundColor()->isEqual(UIColor::clearColor().get()));
        EXPECT_EQ(label->textAlignment(), UITextAlignmentLeft);
        EXPECT_TRUE(label->textColor()->isEqual(UIColor::whiteColor().get()));
        EXPECT_TRUE(label->shadowColor()->isEqual(UIColor::blackColor().get()));
        EXPECT_EQ(label->shadowOffset(), CGSizeMake(0, 1));
        EXPECT_EQ(label->font()->pointSize(), 14.5f);
        EXPECT_EQ(label->font()->isBold(), expected.bold);
        EXPECT_EQ(label->numberOfLines(), expected.lines);
        EXPECT_EQ(label->adjustsFontSizeToFitWidth(), expected.shrinks);
        EXPECT_FALSE(label->isUserInteractionEnabled());
    }
    EXPECT_EQ(dynamic_cast<UILabel*>(banner->viewWithTag(1))->minimumFontSize(), 10.0f);
}

// The title gets three lengths: one that fits at 14.5 points, one that needs a size between the
// limits, and one so long that the size stops at the minimum of 10.
TEST_F(BannerTest, ALongTitleShrinksToTenPointsAtMostAndALongDescriptionNever)
{
    Ref<HXGrowlNotificationButton> banner = manager->constructButton();
    auto* title = dynamic_cast<UILabel*>(banner->viewWithTag(1));
    auto* description = dynamic_cast<UILabel*>(banner->viewWithTag(2));
    title->setText("Quorvane Pro");
    EXPECT_EQ(title->fontSizeForDrawing(), 14.5f) << "fits";
    title->setText("Quorvane Pro benchmarks");
    EXPECT_LT(title->fontSizeForDrawing(), 14.5f);
    EXPECT_GT(title->fontSizeForDrawing(), 10.0f);
    title->setText("Quorvane Pro: six new benchmarks, graphs, history and a widget for the desk");
    EXPECT_EQ(title->fontSizeForDrawing(), 10.0f);
    description->setText("Quorvane Pro times your device with six new workloads, keeps a history of every run, "
                         "and compares it with other devices of its kind.");
    EXPECT_EQ(description->fontSizeForDrawing(), 14.5f);
}

TEST_F(BannerTest, TheBannerSendsItsThreeTouchEventsToTheManagerAndNoOthers)
{
    Ref<HXGrowlNotificationButton> banner = manager->constructButton();
    EXPECT_EQ(names(banner->actionsForTargetForControlEvent(manager, UIControlEventTouchDown)),
              Selectors { "highlightedButton" });
    EXPECT_EQ(names(banner->actionsForTargetForControlEvent(manager, UIControlEventTouchDragExit)),
              Selectors { "notHighlightedButton" });
    EXPECT_EQ(names(banner->actionsForTargetForControlEvent(manager, UIControlEventTouchUpInside)),
              Selectors { "tappedButton" });
    // Masks the three wired events out of all events, so one query covers the rest. Touch-cancel
    // is among them, which is why a cancelled touch neither fades a banner nor renews its fade-out
    // request.
    unsigned others = UIControlEventAllEvents
        & ~unsigned(UIControlEventTouchDown | UIControlEventTouchDragExit | UIControlEventTouchUpInside);
    EXPECT_TRUE(banner->actionsForTargetForControlEvent(manager, others).empty()) << "not even touch-cancel";
}

TEST_F(BannerTest, TheBannersBackgroundsStretchFromTheirCentres)
{
    Ref<HXGrowlNotificationButton> banner = manager->constructButton();
    UIImage* normal = banner->backgroundImageForState(UIControlStateNormal);
    UIImage* highlighted = banner->backgroundImageForState(UIControlStateHighlighted);
    ASSERT_TRUE(normal && highlighted);
    EXPECT_EQ(normal->bundleName(), "growl-box.png");
    EXPECT_EQ(highlighted->bundleName(), "growl-box-highlighted.png");
    // The caps are half of 25 x 75 in whole numbers, 12 and 37. UIKit stretches the single column
    // and row after the caps, so 25 - 12 - 1 = 12 columns stay fixed on the right as well, and the
    // ends keep their shape.
    for (UIImage* image : { normal, highlighted }) {
        EXPECT_EQ(image->size(), CGSizeMake(25, 75));
        EXPECT_EQ(image->leftCapWidth(), 12);
        EXPECT_EQ(image->topCapHeight(), 37);
    }
}

// A bundle of the test's own: banner backgrounds of any size, or missing.
class BannerBundle : public BannerTest {
protected:
    // The old path is saved before it is replaced, and the cache is flushed afterwards: an image
    // already loaded under the same name could otherwise be returned instead of the one in the
    // test's directory.
    void SetUp() override
    {
        BannerTest::SetUp();
        saved_ = NSBundle::mainBundle()->resourcePath();
        NSBundle::mainBundle()->setResourcePath(directory_.path().string());
        UIImage::flushNamedCache();
    }
    // The main bundle and the image cache are shared by the whole process, so both are put right
    // here; without the second flush a later test could get this test's images by name.
    void TearDown() override
    {
        NSBundle::mainBundle()->setResourcePath(saved_);
        UIImage::flushNamedCache();
        BannerTest::TearDown();
    }
    void writeImage(const char* name, int width, int height)
    {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgba(cr, 0.2, 0.2, 0.2, 0.9);
        cairo_paint(cr);
        cairo_destroy(cr);
        ASSERT_EQ(cairo_surface_write_to_png(surface, directory_.file(name).c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(surface);
    }

private:
    TemporaryDirectory directory_;
    std::string saved_;
};

TEST_F(BannerBundle, StretchCapsAreHalfTheImageTruncated)
{
    struct Case {
        int width, height;
        int leftCap, topCap;
    };
    // The normal image is written as width x height and the highlighted one with the two swapped,
    // so 25 x 75 expects caps of 12 and 37 for the first and 37 and 12 for the second; caps taken
    // from the wrong image would show. A 1 x 1 image halves to 0 and 0, and 3 x 2 to 1 and 1.
    for (const Case& each : { Case { 25, 75, 12, 37 }, Case { 244, 75, 122, 37 }, Case { 1, 1, 0, 0 }, Case { 3, 2, 1, 1 } }) {
        SCOPED_TRACE(testing::Message() << each.width << " x " << each.height);
        writeImage("growl-box.png", each.width, each.height);
        writeImage("growl-box-highlighted.png", each.height, each.width);
        // Each case reuses the same two file names, so the cache must forget the previous case's
        // images before the banner loads them.
        UIImage::flushNamedCache();
        Ref<HXGrowlNotificationButton> banner = manager->constructButton();
        UIImage* normal = banner->backgroundImageForState(UIControlStateNormal);
        UIImage* highlighted = banner->backgroundImageForState(UIControlStateHighlighted);
        ASSERT_TRUE(normal && highlighted);
        EXPECT_EQ(normal->leftCapWidth(), each.leftCap);
        EXPECT_EQ(normal->topCapHeight(), each.topCap);
        EXPECT_EQ(highlighted->leftCapWidth(), each.topCap) << "from its own size";
        EXPECT_EQ(highlighted->topCapHeight(), each.leftCap);
    }
}

// Only the highlighted picture is written, so the lookup of the normal one finds nothing and the
// banner has to cope with a null image.
TEST_F(BannerBundle, WithoutItsNormalBackgroundABannerStillShowsTheHighlightedOneWhilePressed)
{
    writeImage("growl-box-highlighted.png", 25, 75);
    post("A");
    HXGrowlNotificationButton* banner = bannerShowing("A");
    EXPECT_EQ(banner->currentBackgroundImage(), nullptr);
    touchDown(banner, body);
    ASSERT_NE(banner->currentBackgroundImage(), nullptr);
    EXPECT_EQ(banner->currentBackgroundImage()->leftCapWidth(), 12);
    window->cancelCurrentTouch();
    EXPECT_EQ(banner->currentBackgroundImage(), nullptr);

    // Without its picture the close button shows nothing, and still takes taps.
    EXPECT_EQ(dynamic_cast<UIButton*>(banner->subviews()[0].get())->imageForState(UIControlStateNormal), nullptr);
    time_.runUntil(1.0);
    tap(banner, close);
    // The close tap at 1.0 asks for the fade-out one fade-out time later, at 1.0 + 1.2 = 2.2, well
    // before the display time would end at 5.3.
    time_.runUntil(2.2 + 1e-9);
    EXPECT_EQ(runningFade(banner), "fadeOutAnimation");
}

TEST_F(BannerTest, ACloseTapTellsTheBannersDelegateOnceWithTheBannerAndFiresNoneOfTheBannersEvents)
{
    Ref<HXGrowlNotificationButton> banner = manager->constructButton();
    banner->setFrame(CGRectMake(40, 100, 244, 75));
    window->addSubview(banner.get());
    auto recorder = make<CloseRecorder>();
    auto listener = make<AnyEvent>();
    // The listener hears all control events of the banner, so one counter shows whether a close
    // tap leaks into them.
    banner->addTargetActionForControlEvents(listener.get(), SEL(AnyEvent, heard), UIControlEventAllEvents);

    struct Case {
        const char* delegate;
        NSObject* object;
        size_t taps;
    };
    auto plain = make<NSObject>();
    for (const Case& each : { Case { "a recorder", recorder.get(), 1 }, Case { "no delegate", nullptr, 0 },
                              Case { "one without the operation", plain.get(), 0 } }) {
        SCOPED_TRACE(each.delegate);
        recorder->taps.clear();
        banner->setDelegate(each.object);
        tap(banner.get(), close);
        EXPECT_EQ(recorder->taps.size(), each.taps);
    }
    banner->setDelegate(recorder.get());
    recorder->taps.clear();
    // Where the image view lies over the close button, the touch still reaches the button.
    tap(banner.get(), CGPointMake(20, 35));
    EXPECT_EQ(recorder->taps, (std::vector<HXGrowlNotificationButton*> { banner.get() }));
    EXPECT_EQ(listener->events, 0);

    // This also proves that the listener was attached: without it, the zero above could mean that
    // it hears nothing at all.
    tap(banner.get(), body);
    EXPECT_GT(listener->events, 0) << "the banner's own events fire off the close button";
    EXPECT_EQ(recorder->taps.size(), 1u);
}
