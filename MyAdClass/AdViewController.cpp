/*
 * Shows a house view in the strip first and replaces it with an AdMob banner once one has loaded.
 * start sizes the strip, requests an ad through startNewAd and slides the house in;
 * adViewDidReceiveAd empties the strip and slides the banner in the same way. A failed load drops
 * the banner and moves on through arraySche_. The schedule and currentViewController_ must be set
 * before start, which uses both straight away.
 */
#include "MyAdClass/AdViewController.h"

#include "Classes/AppSettings.h"
#include "MyAdClass/IBSupport/WJHouse.h"

#include <AdKit/GADAdSize.h>
#include <AdKit/GADBannerView.h>
#include <AdKit/GADRequest.h>
#include <Foundation/NSLog.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIDevice.h>

namespace {

constexpr double wrapDelay = 15.0;

}

void AdViewController::startNewAd()
{
    // Compared unsigned, as the schedule's count is: an index at or past the end wraps.
    if (static_cast<uint32_t>(index_) + 1 > static_cast<uint32_t>(arraySche_.size())) {
        // With the one-entry schedule { "a" }, the first call requests a banner and leaves index_
        // at 1. After a failure the next call finds 2 > 1, resets to 0 and tries again 15 seconds
        // later, so failures cannot loop without a pause. An empty schedule only repeats this
        // wait.
        index_ = 0;
        performSelectorWithObjectAfterDelay(SEL(AdViewController, startNewAd), nullptr, wrapDelay);
        return;
    }
    if (arraySche_[static_cast<size_t>(index_)] == "a")
        startAdmob();
    ++index_;
}

void AdViewController::start()
{
    CGSize size = UI_USER_INTERFACE_IDIOM() == UIUserInterfaceIdiomPad ? CGSizeMake(728, 90) : CGSizeMake(320, 50);
    setFrame(CGRectMake(0, 0, size.width, size.height));
    setBackgroundColor(UIColor::clearColor().get());
    startNewAd();

    auto house = make<WJHouse>(frame());
    thisHouse_ = house.get();
    house->go();
    house->setAutoresizingMask(UIViewAutoresizingFlexibleBottomMargin);
    slideInSubview(house.get());
    isHouseShowing_ = true;
}

void AdViewController::removeAdmob()
{
    // Needs a banner to be held. The delegate goes first, so a banner that lives on until the pool
    // drains cannot call back into this strip.
    adMobBannerView_->setDelegate(nullptr);
    adMobBannerView_->setRootViewController(nullptr);
    adMobBannerView_->removeFromSuperview();
    // Deferred: the banner may be the one calling us, and must outlive its own call.
    adMobBannerView_.leak()->autorelease();
}

void AdViewController::houseNone()
{
    if (isAdmobUp_) {
        removeAdmob();
        isAdmobUp_ = false;
    }
    // The copied list holds a reference to each view, so the house outlives its removal and is
    // still valid when its pending calls are cancelled below.
    std::vector<Ref<UIView>> shown = subviews();
    for (const Ref<UIView>& view : shown)
        view->removeFromSuperview();
    if (isHouseShowing_) {
        isHouseShowing_ = false;
        cancelPreviousPerformRequestsWithTarget(thisHouse_);
        thisHouse_ = nullptr;
    }
}

void AdViewController::startAdmob()
{
    CGSize size = CGSizeFromGADAdSize(UI_USER_INTERFACE_IDIOM() == UIUserInterfaceIdiomPad ? kGADAdSizeLeaderboard : kGADAdSizeBanner);
    adMobBannerView_ = make<GADBannerView>(CGRectMake(0, -size.height, size.width, size.height));
    adMobBannerView_->setAdUnitID(AppSettings::adPublisherIdentifier);
    adMobBannerView_->setRootViewController(currentViewController_);
    adMobBannerView_->loadRequest(GADRequest::request().get());
    adMobBannerView_->setDelegate(this);
}

void AdViewController::adViewDidReceiveAd(GADBannerView* bannerView)
{
    NSLog("AdMob: Did receive ad");
    if (isAdmobUp_)
        return;
    houseNone();
    // Set only after houseNone, which would otherwise take the arriving banner for an old one and
    // remove it.
    isAdmobUp_ = true;
    slideInSubview(bannerView);
}

void AdViewController::adViewDidFailToReceiveAdWithError(GADBannerView*, GADRequestError*)
{
    isAdmobUp_ = false;
    NSLog("AdMob: Did fail to receive ad");
    removeAdmob();
    startNewAd();
}

void AdViewController::addSubviewOutsideAtBottom(UIView* view)
{
    addSubviewAtBottom(view);
    // Applied after the frame is set, since a view's frame is not meaningful under a transform. A
    // 50-point view in a 50-point strip rests at y 0 and starts 50 points lower.
    view->setTransform(CGAffineTransformMakeTranslation(0, view->bounds().size.height));
}

void AdViewController::addSubviewAtBottom(UIView* view)
{
    CGSize size = view->bounds().size;
    view->setFrame(CGRectMake(view->frame().origin.x, bounds().size.height - size.height, size.width, size.height));
    addSubview(view);
}

void AdViewController::slideInSubview(UIView* view)
{
    addSubviewOutsideAtBottom(view);
    UIView::beginAnimations(std::nullopt, view);
    UIView::setAnimationDelegate(this);
    // Only this change lies inside the animation block, so the view jumps to its start below the
    // edge and glides up from there.
    view->setTransform(CGAffineTransformIdentity);
    UIView::commitAnimations();
}

AdViewController::~AdViewController()
{
    if (adMobBannerView_)
        removeAdmob();
}

void AdViewController::dumpProperties(UIViewDumpProperties& properties) const
{
    properties.extra["index"] = std::to_string(index_);
    properties.extra["isHouseShowing"] = isHouseShowing_ ? "true" : "false";
    properties.extra["isAdmobUp"] = isAdmobUp_ ? "true" : "false";
}
