// The maker's promotions: once per process a worker thread fetches the promotion list and shows
// each promotion this device has not shown before, once (an urgent one as an alert, any other as
// a banner); a tap on the banner, or "Download", opens the promotion's link with the system.
#pragma once

#include "Classes/HXGrowlNotificationDelegate.h"

#include <Foundation/NSObject.h>
#include <Foundation/PropertyList.h>
#include <UIKit/UIAlertViewDelegate.h>

#include <optional>
#include <string>

class HXGrowlNotification;
class UIAlertView;
class WJPromotion;

class WJDownloader : public NSObject, public HXGrowlNotificationDelegate, public UIAlertViewDelegate {
public:
    // Starts the worker on a thread of its own and returns at once. Sent once per process: each
    // call starts another worker over the same list and flags.
    void startUpdates();
    // The worker's body: loads the list, then flags and hands each new promotion to the main thread.
    void startAll();
    // "Download" (any index but 0) opens the links of the promotions titled as the alert.
    void alertViewDidDismissWithButtonIndex(UIAlertView* alertView, int buttonIndex) override;
    // Opens the links of the promotions titled as the tapped banner's notification.
    void didSingleTapOnNotification(HXGrowlNotification* notification) override;

    // The one downloader, made on first use under the class lock; it lives for the process.
    static WJDownloader* shared();
    // Makes a downloader and makes it the shared one. Only `shared` calls it.
    static WJDownloader* alloc();

    // Tests only: the singleton lives for the process, but each test wants a fresh one over its
    // own user defaults. This forgets the shared downloader and gives up its own reference, so the
    // next `shared` makes another; the old one is freed once its worker and pending hand-overs are
    // done with it.
    static void resetSharedForTesting();

protected:
    ~WJDownloader() override;

private:
    WJDownloader() = default;

    // The main thread's halves of the worker's two hand-overs.
    void showAlertForPromotion(WJPromotion* promotion);
    void postNotification(HXGrowlNotification* notification);

    // What both delegate operations do: opens the link of every entry with that title, in walk order.
    void openLinksOfPromotionsTitled(const std::optional<std::string>& title) const;

    // The promotion list as the worker loaded it: none until then, and for good when that failed.
    // Written once, before the first hand-over; read only after one.
    std::optional<PropertyList::Dictionary> dict_;
};
