/*
 * Runs a self-renewing rotation of house ads in one view. go() arms the view and calls startAds,
 * which rereads the list, replaces the subviews, remembers the position and link of the ad it
 * shows, and books its own next call; the destructor withdraws that booking. Touches share the
 * link: a press lays an overlay over the view, and a release inside it opens whatever link the
 * latest pass stored. Until go() has set shouldRef_, passes, touches and drawing return at once.
 */
#include "MyAdClass/IBSupport/WJHouse.h"

#include <CoreGraphics/CGColor.h>
#include <CoreGraphics/CGContext.h>
#include <CoreGraphics/CGGradient.h>
#include <Foundation/NSArray.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSURL.h>
#include <UIKit/InterfaceClassRegistry.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIDevice.h>
#include <UIKit/UIFont.h>
#include <UIKit/UIGraphics.h>
#include <UIKit/UIImage.h>
#include <UIKit/UIImageView.h>
#include <UIKit/UITextView.h>
#include <UIKit/UITouch.h>

#include <cstdlib>
#include <ctime>

QUORVANE_REGISTER_CLASS(WJHouse);

namespace {

// No pick has been made yet (and, in a list longer than 100, the entry after which the next pass
// picks at random again).
constexpr int32_t notChosen = 100;
constexpr double rotationInterval = 60.0;

// The background's two stops, top and bottom, in device RGB with alpha.
constexpr CGFloat backgroundComponents[8] = {
    183 / 255.0f, 192 / 255.0f, 202 / 255.0f, 1.0f,
    115 / 255.0f, 131 / 255.0f, 162 / 255.0f, 0.97f,
};
constexpr CGFloat backgroundLocations[2] = { 0.0f, 1.0f };

}

void WJHouse::go()
{
    // Must be set before startAds, which otherwise returns without showing or booking anything.
    // The position is 0 in a new view, so it needs notChosen here for the first pass to pick at
    // random.
    shouldRef_ = true;
    cachedval_ = notChosen;
    startAds();
    setBackgroundColor(UIColor::clearColor().get());
}

void WJHouse::awakeFromNib()
{
    go();
}

void WJHouse::touchesBegan(const TouchSet&, UIEvent*)
{
    if (!shouldRef_)
        return;
    // One overlay at a time, whatever became of the last touch.
    removeOverlay();
    // The overlay is a sibling in the superview, hence frame() and not bounds(). A rotation pass
    // during the press removes only the house view's own subviews, so the overlay stays up.
    auto overlay = make<UIView>(frame());
    overlay->setBackgroundColor(UIColor::blackColor().get());
    overlay->setAlpha(0.3f);
    if (UIView* parent = superview())
        parent->addSubview(overlay.get());
    grad_ = overlay;
}

void WJHouse::touchesEnded(const TouchSet& touches, UIEvent*)
{
    if (!shouldRef_)
        return;
    // Taken in the superview's coordinates because frame() is given in them too.
    CGPoint point = touches.anyObject()->locationInView(superview());
    if (CGRectContainsPoint(frame(), point) && link_) {
        if (Ref<NSURL> url = NSURL::URLWithString(*link_))
            UIApplication::sharedApplication()->openURL(url.get());
    }
    removeOverlay();
}

void WJHouse::touchesCancelled(const TouchSet&, UIEvent*)
{
    if (!shouldRef_)
        return;
    removeOverlay();
}

void WJHouse::startAds()
{
    if (!shouldRef_)
        return;
    CGFloat W = frame().size.width;
    CGFloat H = frame().size.height;

    // A copy: each removal changes the list.
    std::vector<Ref<UIView>> previous = subviews();
    for (const Ref<UIView>& view : previous)
        view->removeFromSuperview();

    srandom(static_cast<unsigned>(time(nullptr)));

    std::optional<PropertyList::Array> list;
    if (auto path = NSBundle::mainBundle()->pathForResourceOfType("houseAds", "plist"))
        list = NSArray::arrayWithContentsOfFile(*path);
    auto n = static_cast<int32_t>(list ? list->size() : 0);
    if (n < 1) {
        link_.reset();
    } else {
        // Keeps the position within 0 to n - 1 even if the list has shrunk since the last pass:
        // with three ads, a first pick of 2 is followed by 0 and then 1, and a lone ad repeats.
        if (cachedval_ == notChosen)
            cachedval_ = static_cast<int32_t>(random() % n);
        else
            cachedval_ = cachedval_ + 1 < n ? cachedval_ + 1 : 0;
        const PropertyList& entry = (*list)[static_cast<size_t>(cachedval_)];
        // Copies the text out of the entry, so link_ outlives the list, which is gone when the
        // pass ends.
        auto value = [&entry](const char* key) {
            const std::string* text = entry.stringForKey(key);
            return text ? std::optional(*text) : std::nullopt;
        };

        std::optional<std::string> imageName = value("image");
        auto imageView = make<UIImageView>(imageName ? UIImage::imageNamed(*imageName).get() : nullptr);
        imageView->setCenter(CGPointMake(W / 11.0f, H * 0.5f));
        imageView->layer()->setCornerRadius(6.0f);
        imageView->layer()->setMasksToBounds(true);
        addSubview(imageView.get());
        imageView->setAlpha(0);

        UIView::beginAnimations(std::nullopt, nullptr);
        UIView::setAnimationDuration(1.0);
        UIView::setAnimationTransitionForViewCache(UIViewAnimationTransitionFlipFromRight, this, true);
        imageView->setAlpha(1.0f);
        UIView::commitAnimations();

        link_ = value("link");

        // In a 320 by 50 strip the text is about 291 wide and centred at x 188, so it starts near
        // 43, while the image is centred near 29.
        auto textView = make<UITextView>(CGRectMake(0, 0, W / 1.1f, H / 1.1f));
        textView->setFont(UIFont::boldSystemFontOfSize(14.0f).get());
        if (UI_USER_INTERFACE_IDIOM() == UIUserInterfaceIdiomPad)
            textView->setFont(UIFont::boldSystemFontOfSize(20.0f).get());
        textView->setCenter(CGPointMake(W / 1.7f, H * 0.5f));
        textView->setText(value("text"));
        textView->setBackgroundColor(UIColor::clearColor().get());
        textView->setUserInteractionEnabled(false);
        addSubview(textView.get());
        textView->setAlpha(0);

        UIView::beginAnimations(std::nullopt, nullptr);
        UIView::setAnimationDuration(1.5);
        textView->setAlpha(1.0f);
        UIView::commitAnimations();
    }

    // Outside the branch, so a missing or empty list leaves the view without an ad but is read
    // again at the next pass.
    performSelectorWithObjectAfterDelay(SEL(WJHouse, startAds), nullptr, rotationInterval);
}

void WJHouse::drawRect(CGRect)
{
    if (!shouldRef_)
        return;
    CGContextRef context = UIGraphicsGetCurrentContext();
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGGradientRef gradient = CGGradientCreateWithColorComponents(space, backgroundComponents, backgroundLocations, 2);
    CGRect r = bounds();
    // Doubling the height puts the middle of r at the view's bottom edge: for a height of 50, r is
    // 100 high and the gradient runs from 0 to 50.
    r.size.height *= 2;
    CGContextDrawLinearGradient(context, gradient, CGPointMake(CGRectGetMidX(r), 0.0f),
                                CGPointMake(CGRectGetMidX(r), CGRectGetMidY(r)), kCGGradientDrawsBeforeStartLocation);
    CGGradientRelease(gradient);
    CGColorSpaceRelease(space);
}

WJHouse::~WJHouse()
{
    cancelPreviousPerformRequestsWithTarget(this);
}

void WJHouse::removeOverlay()
{
    if (grad_)
        grad_->removeFromSuperview();
    grad_ = nullptr;
}
