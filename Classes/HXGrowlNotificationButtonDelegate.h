// What the owner of a banner view hears of it: a tap on the banner's close button.
#pragma once

class HXGrowlNotificationButton;

class HXGrowlNotificationButtonDelegate {
public:
    virtual ~HXGrowlNotificationButtonDelegate() = default;

    // Optional: the banner calls it only on a delegate whose class adopts this protocol.
    virtual void didTapOnCloseButton(HXGrowlNotificationButton* button) = 0;
};
