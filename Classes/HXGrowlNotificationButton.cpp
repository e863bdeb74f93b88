/*
 * Builds the banner's close button and passes its taps to the delegate, with the banner as the
 * argument. Taps on the banner itself go to targets its owner adds.
 */
#include "Classes/HXGrowlNotificationButton.h"

#include "Classes/HXGrowlNotification.h"
#include "Classes/HXGrowlNotificationButtonDelegate.h"

HXGrowlNotificationButton::HXGrowlNotificationButton(CGRect frame, HXGrowlNotification* notification)
    : UIButton(frame)
{
    // May be null: the manager builds the view empty and sets a notification for each showing.
    setNotification(notification);
    setPositionIndex(std::nullopt);

    Ref<UIImage> closeImage = UIImage::imageNamed("growl-close-button.png");
    // Hangs 2 points outside the banner's top left corner and reaches to 38 both ways.
    auto closeButton = make<UIButton>(CGRectMake(-2, -2, 40, 40));
    closeButton->setImageForState(closeImage.get(), UIControlStateNormal);
    closeButton->addTargetActionForControlEvents(this, SEL(HXGrowlNotificationButton, tappedCloseButton),
                                                 UIControlEventTouchUpInside);
    // From here on the view tree alone holds it.
    addSubview(closeButton.get());
}

HXGrowlNotificationButton::~HXGrowlNotificationButton()
{
    setNotification(nullptr);
    setPositionIndex(std::nullopt);
    setDelegate(nullptr);
}

void HXGrowlNotificationButton::tappedCloseButton(UIButton*)
{
    Selector tapped = SEL(HXGrowlNotificationButtonDelegate, didTapOnCloseButton);
    // Without a delegate that answers, a close tap does nothing.
    if (delegate_ && delegate_->respondsToSelector(tapped))
        tapped.invoke(delegate_, this);
}

void HXGrowlNotificationButton::setNotification(HXGrowlNotification* notification)
{
    notification_ = notification;
}
