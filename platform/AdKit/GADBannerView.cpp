/*
 * Runs a banner's ad cycle: loadRequest starts a loader, the loader reports to loaderDidFinish,
 * and that schedules the refresh which loads again with the same request. A non-null loader_ means
 * a request is out, and at most one is. A failure leaves the previous image and link in place, so
 * the banner goes on drawing and answering taps.
 */
#include <AdKit/GADBannerView.h>

#include <AdKit/GADAdLoader.h>
#include <AdKit/GADAdServer.h>
#include <AdKit/GADBannerViewDelegate.h>
#include <AdKit/GADRequest.h>

#include <Foundation/NSURL.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIGraphics.h>
#include <UIKit/UIImage.h>
#include <UIKit/UITouch.h>

GADBannerView::GADBannerView(CGRect frame)
    : UIView(frame)
{
}

GADBannerView::~GADBannerView()
{
    // The loader was started with a pointer to this banner, so it is cancelled before the banner
    // goes.
    if (loader_)
        loader_->cancel();
}

void GADBannerView::loadRequest(GADRequest* request)
{
    request_ = request ? Ref<GADRequest>(request) : GADRequest::request();
    if (loader_)
        loader_->cancel();
    // Stays null when there is no usable address; the loader is started all the same.
    Ref<NSURL> url;
    if (auto address = GADAdServer::address())
        url = GADAdServer::requestURL(*address, adUnitID_, bounds().size);
    loader_ = GADAdLoader::start(this, std::move(url));
}

void GADBannerView::loaderDidFinish(GADAdLoader* loader)
{
    // The delegate may tear this banner down from inside its callback and give up the last
    // reference to it: the banner stays alive until the callback has returned.
    Ref<GADBannerView> protect(this);
    // Cleared before the delegate is called, so a loadRequest from the callback starts afresh and
    // its loader is not wiped here. The loader is still read below, so the caller must keep it
    // alive.
    loader_ = nullptr;
    if (GADRequestError* error = loader->error()) {
        if (delegate_)
            delegate_->adViewDidFailToReceiveAdWithError(this, error);
    } else {
        image_ = loader->image();
        link_ = loader->link();
        setNeedsDisplay();
        if (delegate_)
            delegate_->adViewDidReceiveAd(this);
    }
    // Also reached after a failure: a banner with an earlier ad keeps trying, one that never had
    // an ad waits for another loadRequest.
    if (image_ && superview())
        scheduleRefresh();
}

void GADBannerView::refresh()
{
    if (superview())
        loadRequest(request_.get());
}

void GADBannerView::scheduleRefresh()
{
    // Dropping the pending call first keeps a single refresh in the queue, counted from the latest
    // outcome.
    cancelPreviousPerformRequestsWithTargetSelectorObject(this, SEL(GADBannerView, refresh), nullptr);
    performSelectorWithObjectAfterDelay(SEL(GADBannerView, refresh), nullptr, refreshInterval);
}

void GADBannerView::didMoveToSuperview()
{
    // The pending refresh holds the banner: one taken off the screen lets go of it.
    if (!superview())
        cancelPreviousPerformRequestsWithTargetSelectorObject(this, SEL(GADBannerView, refresh), nullptr);
    else if (image_ && !isLoading())
        scheduleRefresh();
}

void GADBannerView::drawRect(CGRect)
{
    if (image_)
        image_->drawInRect(UIGraphicsGetCurrentContext(), bounds());
}

void GADBannerView::touchesBegan(const TouchSet&, UIEvent*) { }

void GADBannerView::touchesEnded(const TouchSet& touches, UIEvent*)
{
    UITouch* touch = touches.anyObject();
    // A finger that slides off the banner before lifting opens nothing.
    if (!link_ || !touch || !CGRectContainsPoint(bounds(), touch->locationInView(this)))
        return;
    UIApplication::sharedApplication()->openURL(NSURL::URLWithString(*link_).get());
}

void GADBannerView::dumpProperties(UIViewDumpProperties& properties) const
{
    if (link_)
        properties.extra["adLink"] = *link_;
    properties.extra["adUnitID"] = adUnitID_;
}
