/*
 * Runs each banner through one cycle: postNotification shows it or queues it, doPostNotification
 * fills a view and fades it in, and delayed requests then call fadeOutButton and removeButton.
 * Removal frees the slot, pools the view and posts the front of the queue, which keeps the cycle
 * going. The count, the occupied slots and showings_ describe the banners on screen and have to
 * change together. Touches steer the cycle by cancelling or starting the fade-out, and the
 * fadingOut flag lets it begin once per showing.
 */
#include "Classes/HXGrowlManager.h"

#include "Classes/HXGrowlNotification.h"
#include "Classes/HXGrowlNotificationButton.h"
#include "Classes/HXGrowlNotificationDelegate.h"

#include <Foundation/ClassLock.h>
#include <Foundation/NSNotification.h>
#include <Foundation/NSNotificationCenter.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIImageView.h>
#include <UIKit/UILabel.h>
#include <UIKit/UIWindow.h>

#include <algorithm>
#include <mutex>

namespace {

// Set once, by the first allocation, and never cleared.
HXGrowlManager* sharedInstance = nullptr;

// Also bounds the slots: with at most three banners up, the lowest free slot is 0, 1 or 2.
constexpr int maximumDisplayedNotifications = 3;
// Between stacked banners, and below the lowest.
constexpr CGFloat bannerGap = 5.0f;

// The bundle image, stretched from its centre: half its width and half its height, truncated, as caps.
Ref<UIImage> stretchableFromCentre(const char* name)
{
    Ref<UIImage> image = UIImage::imageNamed(name);
    if (!image)
        return nullptr;
    // An image of 51 by 41 points gets caps of 25 and 20, which leaves about one point in the
    // middle to stretch.
    CGSize size = image->size();
    return image->stretchableImageWithLeftCapWidthTopCapHeight(static_cast<int>(size.width * 0.5f),
                                                               static_cast<int>(size.height * 0.5f));
}

void setUpBannerLabel(UILabel* label, UIFont* font)
{
    label->setBackgroundColor(UIColor::clearColor().get());
    label->setTextAlignment(UITextAlignmentLeft);
    label->setTextColor(UIColor::whiteColor().get());
    label->setShadowColor(UIColor::blackColor().get());
    // The shadow falls one point below the text.
    label->setShadowOffset(CGSizeMake(0, 1));
    label->setFont(font);
}

}

HXGrowlManager* HXGrowlManager::sharedManager()
{
    // Held over both the test and the creation, so two threads making the first call cannot each
    // make a manager.
    std::lock_guard lock(classLock<HXGrowlManager>());
    // alloc stores the new instance, which is what everyone gets; what init answers is not needed.
    if (!sharedInstance)
        alloc()->init();
    return sharedInstance;
}

HXGrowlManager* HXGrowlManager::allocWithZone(NSZone*)
{
    // Re-entrant: sharedManager holds the lock already when it allocates.
    std::lock_guard lock(classLock<HXGrowlManager>());
    // A second alloc gives null, so a caller must test the result before calling init on it.
    if (sharedInstance)
        return nullptr;
    sharedInstance = new HXGrowlManager;
    return sharedInstance;
}

HXGrowlManager* HXGrowlManager::copyWithZone(NSZone*)
{
    return this;
}

HXGrowlManager* HXGrowlManager::init()
{
    setDefaults();
    NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(
        this, SEL(HXGrowlManager, didReceiveUIApplicationDidReceiveMemoryWarningNotification),
        std::string(UIApplicationDidReceiveMemoryWarningNotification), nullptr);
    return this;
}

// Leaves showings_ alone, so a caller that resets a manager in use has to clear the banners
// itself, as resetForTesting does.
void HXGrowlManager::setDefaults()
{
    // With these times a banner left alone starts to fade at 1.2 + 4.1 = 5.3 seconds and is
    // removed at 6.5.
    setFadeInTime(1.2);
    setFadeOutTime(1.2);
    setDisplayTime(4.1);
    setOffset(CGPointMake(-5.0f, -91.0f));
    // While this is null, banners are still counted and timed but are added to no view.
    setWindow(UIApplication::sharedApplication()->keyWindow());
    // Directly: nobody can be observing a count that is only now being set up.
    displayedNotifications_ = 0;
    reuseableButtons_.clear();
    notificationQueue_.clear();
    occupiedPositions_.clear();
}

void HXGrowlManager::didReceiveUIApplicationDidReceiveMemoryWarningNotification(NSNotification*)
{
    reuseableButtons_.clear();
}

Ref<HXGrowlNotificationButton> HXGrowlManager::constructButton()
{
    // Made without a notification; doPostNotification supplies one for new and pooled views alike.
    // The size given here also sets the stacking step: 75 points plus the gap of 5 makes 80.
    auto button = make<HXGrowlNotificationButton>(CGRectMake(0, 0, 244, 75), nullptr);
    button->setDelegate(this);
    button->setBackgroundImageForState(stretchableFromCentre("growl-box.png").get(), UIControlStateNormal);
    button->setBackgroundImageForState(stretchableFromCentre("growl-box-highlighted.png").get(),
                                       UIControlStateHighlighted);

    auto imageView = make<UIImageView>(CGRectMake(9, 33, 30, 30));
    imageView->setBackgroundColor(UIColor::clearColor().get());
    imageView->setContentMode(UIViewContentModeScaleToFill);
    // The tags are how doPostNotification finds the parts again: 1 is the title, 2 the
    // description, 3 the image. A changed tag would leave that part unfilled.
    imageView->setTag(3);
    button->addSubview(imageView.get());

    auto titleLabel = make<UILabel>(CGRectMake(49, 5, 187, 22));
    titleLabel->setTag(1);
    setUpBannerLabel(titleLabel.get(), UIFont::boldSystemFontOfSize(14.5f).get());
    titleLabel->setNumberOfLines(1);
    titleLabel->setAdjustsFontSizeToFitWidth(true);
    titleLabel->setMinimumFontSize(10.0f);
    button->addSubview(titleLabel.get());

    auto descriptionLabel = make<UILabel>(CGRectMake(49, 32, 187, 36));
    descriptionLabel->setTag(2);
    setUpBannerLabel(descriptionLabel.get(), UIFont::systemFontOfSize(14.5f).get());
    descriptionLabel->setNumberOfLines(2);
    button->addSubview(descriptionLabel.get());

    // A press holds the banner, and then either dragging out or lifting inside starts its
    // fade-out.
    button->addTargetActionForControlEvents(this, SEL(HXGrowlManager, highlightedButton), UIControlEventTouchDown);
    button->addTargetActionForControlEvents(this, SEL(HXGrowlManager, notHighlightedButton),
                                            UIControlEventTouchDragExit);
    button->addTargetActionForControlEvents(this, SEL(HXGrowlManager, tappedButton), UIControlEventTouchUpInside);
    return button;
}

Ref<HXGrowlNotificationButton> HXGrowlManager::dequeueReusableButton()
{
    if (reuseableButtons_.empty())
        return nullptr;
    // Moved out before the pop, so the view stays owned while its pool entry goes.
    Ref<HXGrowlNotificationButton> button = std::move(reuseableButtons_.back());
    reuseableButtons_.pop_back();
    return button;
}

void HXGrowlManager::setDisplayedNotifications(int32_t displayedNotifications)
{
    if (this->displayedNotifications() == displayedNotifications)
        return;
    willChangeValueForKey("displayedNotifications");
    displayedNotifications_ = displayedNotifications;
    didChangeValueForKey("displayedNotifications");
}

void HXGrowlManager::doPostNotification(HXGrowlNotification* notification)
{
    // Matched by the decrement in removeButton; a path that skips either one would shift the limit
    // for good.
    setDisplayedNotifications(displayedNotifications() + 1);

    Ref<HXGrowlNotificationButton> button = dequeueReusableButton();
    if (!button)
        button = constructButton();

    // A pooled view still carries its last notification's contents, so all three parts are
    // overwritten, even when the new title or image is absent.
    if (auto* titleLabel = dynamic_cast<UILabel*>(button->viewWithTag(1)))
        titleLabel->setText(notification->title());
    if (auto* imageView = dynamic_cast<UIImageView*>(button->viewWithTag(3)))
        imageView->setImage(notification->image());
    if (auto* descriptionLabel = dynamic_cast<UILabel*>(button->viewWithTag(2)))
        descriptionLabel->setText(notification->description());
    button->setNotification(notification);

    // Fewer than three banners show, so one of the three slots is free.
    int slot = 0;
    // Finds the lowest gap, not the next number up: with 0 and 2 taken, the new banner gets 1.
    while (occupiedPositions_.contains(slot))
        ++slot;
    occupiedPositions_.insert(slot);

    // In the platform's single precision: the stack grows upward from the lower right corner.
    CGSize windowSize = window_ ? window_->bounds().size : CGSizeZero;
    CGSize size = button->frame().size;
    CGFloat x = (windowSize.width - size.width) + offset_.x;
    // In a 320 by 480 window with the default offset, x is 320 - 244 - 5 = 71, and slots 0, 1 and
    // 2 get y = 309, 229 and 149.
    CGFloat y = (windowSize.height + offset_.y) - static_cast<CGFloat>(slot + 1) * (size.height + bannerGap);
    button->setFrame(CGRectMake(x, y, size.width, size.height));

    // Kept on the view so that removeButton knows which slot to free.
    button->setPositionIndex(slot);
    // Set outside the animation block, so that the fade has zero to start from.
    button->setAlpha(0);
    if (window_)
        window_->addSubview(button.get());
    // From here showingOf finds the button; without this entry fadeOutButton would ignore it and
    // the banner would stay.
    showings_.push_back({ button, false });

    UIView::beginAnimations("fadeInAnimation", nullptr);
    UIView::setAnimationDuration(fadeInTime_);
    button->setAlpha(1.0f);
    UIView::commitAnimations();

    // The delay counts from now, not from the end of the fade-in, so the fade-in time is added to
    // the display time.
    performSelectorWithObjectAfterDelay(SEL(HXGrowlManager, fadeOutButton), button.get(), fadeInTime_ + displayTime_);
}

// Reached from the timer, a tap and a drag out. The first to arrive wins; later calls in the same
// showing return early, so removeButton is scheduled once.
void HXGrowlManager::fadeOutButton(HXGrowlNotificationButton* button)
{
    Showing* showing = showingOf(button);
    if (!showing || showing->fadingOut)
        return;
    showing->fadingOut = true;

    UIView::beginAnimations("fadeOutAnimation", nullptr);
    UIView::setAnimationDuration(fadeOutTime_);
    button->setAlpha(0);
    UIView::commitAnimations();

    performSelectorWithObjectAfterDelay(SEL(HXGrowlManager, removeButton), button, fadeOutTime_);
}

void HXGrowlManager::removeButton(HXGrowlNotificationButton* button)
{
    // Lowered before the queue is looked at; at three, postNotification would put the waiting
    // notification back in the queue.
    setDisplayedNotifications(displayedNotifications() - 1);
    if (auto slot = button->positionIndex())
        occupiedPositions_.erase(*slot);
    // The pool's reference keeps the view alive once its showing is erased and it leaves its
    // superview. It also lets the next banner below reuse this same view.
    reuseableButtons_.push_back(button);

    // The showing ends here: no request made during it may reach the view's next showing, and a
    // finger still on the banner must not tap whatever the view shows next.
    cancelFadeOutRequests(button);
    std::erase_if(showings_, [&](const Showing& showing) { return showing.button.get() == button; });
    if (UIWindow* shownIn = button->window()) {
        UITouch* touch = shownIn->currentTouch();
        if (touch && touch->view() && touch->view()->isDescendantOfView(button))
            shownIn->cancelCurrentTouch();
    }
    button->removeFromSuperview();

    if (notificationQueue_.empty())
        return;
    Ref<HXGrowlNotification> next = notificationQueue_.front();
    // The count is below three now, so this shows it in the slot just freed.
    postNotification(next.get());
    std::erase_if(notificationQueue_, [&](const Ref<HXGrowlNotification>& queued) { return queued == next; });
}

void HXGrowlManager::didTapOnCloseButton(HXGrowlNotificationButton* button)
{
    Showing* showing = showingOf(button);
    if (!showing || showing->fadingOut)
        return;
    cancelFadeOutRequests(button);
    // Closing waits one fade-out time before the fade begins: with the defaults the banner is gone
    // 2.4 seconds after the tap. Another close tap during the wait restarts it.
    performSelectorWithObjectAfterDelay(SEL(HXGrowlManager, fadeOutButton), button, fadeOutTime_);
}

// The fade starts before the delegate hears of the tap. If the banner was already fading,
// fadeOutButton does nothing but the delegate is still told.
void HXGrowlManager::tappedButton(HXGrowlNotificationButton* button)
{
    cancelFadeOutRequests(button);
    fadeOutButton(button);
    HXGrowlNotification* notification = button->notification();
    NSObject* delegate = notification ? notification->delegate() : nullptr;
    Selector tapped = SEL(HXGrowlNotificationDelegate, didSingleTapOnNotification);
    if (delegate && delegate->respondsToSelector(tapped))
        tapped.invoke(delegate, notification);
}

// Stops the banner from fading away under a finger. A fade already begun carries on, since its
// removal is a separate request.
void HXGrowlManager::highlightedButton(HXGrowlNotificationButton* button)
{
    cancelFadeOutRequests(button);
}

// Fades at once; the display time cut short by the press is not resumed.
void HXGrowlManager::notHighlightedButton(HXGrowlNotificationButton* button)
{
    fadeOutButton(button);
}

void HXGrowlManager::postNotification(HXGrowlNotification* notification)
{
    // Nothing checks for a notification already queued or on screen: it shows once per posting.
    if (displayedNotifications() < maximumDisplayedNotifications)
        doPostNotification(notification);
    else
        notificationQueue_.push_back(notification);
}

void HXGrowlManager::setWindow(UIWindow* window)
{
    // Read when a banner is placed, so banners already showing stay in their old window.
    window_ = window;
}

// Gives null for a pooled button. The pointer goes into the vector, so it must not be used after
// showings_ grows or shrinks.
HXGrowlManager::Showing* HXGrowlManager::showingOf(HXGrowlNotificationButton* button)
{
    auto it = std::find_if(showings_.begin(), showings_.end(),
                           [&](const Showing& showing) { return showing.button.get() == button; });
    return it == showings_.end() ? nullptr : &*it;
}

void HXGrowlManager::cancelFadeOutRequests(HXGrowlNotificationButton* button)
{
    // Matches fadeOutButton requests for this button alone; a pending removeButton survives, so a
    // fading banner still gets cleaned up.
    cancelPreviousPerformRequestsWithTargetSelectorObject(this, SEL(HXGrowlManager, fadeOutButton), button);
}

void HXGrowlManager::resetForTesting()
{
    // Must cover removeButton requests too: one firing after the reset would take the fresh count
    // from 0 to -1.
    cancelPreviousPerformRequestsWithTarget(this);
    for (const Showing& showing : showings_)
        showing.button->removeFromSuperview();
    showings_.clear();
    setDefaults();
}
