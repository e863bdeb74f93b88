// What a notification's poster hears of the banner that shows it: a tap on the banner.
#pragma once

class HXGrowlNotification;

class HXGrowlNotificationDelegate {
public:
    virtual ~HXGrowlNotificationDelegate() = default;

    // Optional: the manager calls it only on a delegate whose class adopts this protocol.
    virtual void didSingleTapOnNotification(HXGrowlNotification* notification) = 0;
};
