/*
 * Loads a dictionary of promotions on a background thread and hands those not yet flagged in the
 * user defaults to the main thread, as alerts or banners. The title ties the stages together: it
 * is the key of the flag and, once the user responds, the means of finding the entry in dict_
 * again. Links are therefore resolved only at that point, from the raw entries. The class lock
 * guards the shared pointer, not the list.
 */
#include "Classes/WJDownloader.h"

#include "Classes/AppSettings.h"
#include "Classes/HXGrowlManager.h"
#include "Classes/HXGrowlNotification.h"
#include "Classes/WJPromotion.h"

#include <Foundation/AutoreleasePool.h>
#include <Foundation/ClassLock.h>
#include <Foundation/NSData.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSLog.h>
#include <Foundation/NSURL.h>
#include <Foundation/NSUserDefaults.h>
#include <Foundation/Selector.h>
#include <UIKit/UIAlertView.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIImage.h>

#include <utility>

namespace {

WJDownloader* _shared = nullptr;

}

WJDownloader::~WJDownloader()
{
    // Only tests free a downloader, and by then another may have become the shared one.
    std::lock_guard lock(classLock<WJDownloader>());
    if (_shared == this)
        _shared = nullptr;
}

void WJDownloader::startUpdates()
{
    performSelectorInBackgroundWithObject(SEL(WJDownloader, startAll), nullptr);
}

void WJDownloader::startAll()
{
    // A background thread has no pool to rely on, so this one collects what the worker
    // autoreleases and drains when startAll returns.
    AutoreleasePool pool;

    std::string address = AppSettings::promotionListAddress();
    Ref<NSURL> listURL = NSURL::URLWithString(address);
    if (!listURL)
        NSLog("Promotions: the list's address %s is not a URL", WJPromotion::quotedForLog(address).c_str());
    dict_ = NSDictionary::dictionaryWithContentsOfURL(listURL.get());
    if (!dict_)
        return;

    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    for (const auto& [key, entry] : *dict_) {
        std::string problem;
        Ref<WJPromotion> promotion = WJPromotion::promotionWithEntry(entry, &problem);
        if (!promotion) {
            NSLog("Promotions: skipped the entry %s, since %s", WJPromotion::quotedForLog(key).c_str(), problem.c_str());
            continue;
        }
        // The title alone is the key, so of two new entries both titled "X" the first sets the
        // flag and the second is skipped in the same walk.
        if (defaults->boolForKey(promotion->title()))
            continue;
        // Flagged before it is shown: a promotion counts as shown from the moment it is taken up.
        defaults->setBoolForKey(true, promotion->title());

        if (promotion->isUrgent()) {
            // Passing false queues the call without waiting, so an alert left open does not hold
            // up the entries after it.
            performSelectorOnMainThreadWithObjectWaitUntilDone(SEL(WJDownloader, showAlertForPromotion), promotion, false);
            continue;
        }
        // Fetched here because the download blocks, which would freeze the screen on the main
        // thread. Without data the image stays null and the banner is posted all the same.
        Ref<NSData> data = NSData::dataWithContentsOfURL(promotion->imageURL().get());
        Ref<UIImage> image = data ? UIImage::imageWithData(data->bytes()) : nullptr;
        auto notification = make<HXGrowlNotification>(promotion->title(), promotion->promotionDescription(), image.get(),
                                                      nullptr, this);
        performSelectorOnMainThreadWithObjectWaitUntilDone(SEL(WJDownloader, postNotification), notification, false);
    }
}

void WJDownloader::alertViewDidDismissWithButtonIndex(UIAlertView* alertView, int buttonIndex)
{
    if (buttonIndex == 0)
        return;
    openLinksOfPromotionsTitled(alertView->title());
}

void WJDownloader::didSingleTapOnNotification(HXGrowlNotification* notification)
{
    openLinksOfPromotionsTitled(notification->title());
}

WJDownloader* WJDownloader::shared()
{
    std::lock_guard lock(classLock<WJDownloader>());
    // The test and the creation share one lock, or two threads could each make a downloader. alloc
    // takes the same lock again on this thread, so the class lock has to be recursive.
    if (!_shared)
        alloc();
    return _shared;
}

WJDownloader* WJDownloader::alloc()
{
    std::lock_guard lock(classLock<WJDownloader>());
    // The creation reference is the singleton's own: nothing releases it.
    _shared = new WJDownloader;
    return _shared;
}

void WJDownloader::resetSharedForTesting()
{
    WJDownloader* forgotten;
    {
        std::lock_guard lock(classLock<WJDownloader>());
        // The pointer is cleared under the lock and the reference dropped after it, so a
        // destructor run from here finds _shared already pointing elsewhere.
        forgotten = std::exchange(_shared, nullptr);
    }
    // Takes over the creation reference that `alloc` left with the singleton, and drops it.
    Ref<WJDownloader>::adopt(forgotten);
}

void WJDownloader::showAlertForPromotion(WJPromotion* promotion)
{
    // No cancel button: "Cancel" is an ordinary button, index 0, and "Download" index 1.
    auto alert = make<UIAlertView>(promotion->title(), promotion->promotionDescription(), this, std::nullopt,
                                   std::vector<std::string> { "Cancel", "Download" });
    // The runtime holds a shown alert until it has gone.
    alert->show();
}

void WJDownloader::postNotification(HXGrowlNotification* notification)
{
    HXGrowlManager::sharedManager()->postNotification(notification);
}

void WJDownloader::openLinksOfPromotionsTitled(const std::optional<std::string>& title) const
{
    if (!title || !dict_)
        return;
    for (const auto& [key, entry] : *dict_) {
        // No problem pointer is passed: the worker has already logged why an entry was refused.
        Ref<WJPromotion> promotion = WJPromotion::promotionWithEntry(entry);
        if (!promotion || promotion->title() != *title)
            continue;
        if (Ref<NSURL> link = promotion->linkURL())
            UIApplication::sharedApplication()->openURL(link.get());
    }
}
