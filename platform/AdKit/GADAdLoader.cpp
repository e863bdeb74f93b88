/*
 * Carries one ad request from the main thread to a background thread and back. Starting it queues
 * the fetches, which leave either an image and a link or an error in the loader, and delivery then
 * passes the loader itself to the banner. A request without a URL skips the fetches but is
 * delivered by the same route.
 */
#include <AdKit/GADAdLoader.h>

#include <AdKit/GADAdDescription.h>
#include <AdKit/GADBannerView.h>

#include <Foundation/NSData.h>
#include <Foundation/NSLog.h>
#include <Foundation/NSURL.h>
#include <Foundation/URLLoader.h>
#include <UIKit/ImageDecoder.h>
#include <UIKit/UIImage.h>

#include <utility>

GADAdLoader::GADAdLoader(GADBannerView* banner, Ref<NSURL> requestURL)
    : banner_(banner)
    , requestURL_(std::move(requestURL))
{
    ++liveCount_;
}

GADAdLoader::~GADAdLoader()
{
    --liveCount_;
}

Ref<GADAdLoader> GADAdLoader::start(GADBannerView* banner, Ref<NSURL> requestURL)
{
    Ref<GADAdLoader> loader = Ref<GADAdLoader>::adopt(new GADAdLoader(banner, std::move(requestURL)));
    if (!loader->requestURL_) {
        loader->fail(kGADErrorInvalidRequest, "no ad server is configured (--ad-server URL)");
        // Not waiting matters here: on the main thread a waiting call would run at once, and the
        // banner would hear of the failure before it had received the loader.
        loader->performSelectorOnMainThreadWithObjectWaitUntilDone(SEL(GADAdLoader, deliver), nullptr, false);
        return loader;
    }
    loader->performSelectorInBackgroundWithObject(SEL(GADAdLoader, load), nullptr);
    return loader;
}

void GADAdLoader::load()
{
    std::string problem;
    auto bytes = URLLoader::contentsOfURL(requestURL_.get(), URLLoader::Kind::PropertyList);
    if (!bytes) {
        fail(kGADErrorNetworkError, "the ad server did not answer " + requestURL_->absoluteString());
    } else if (auto description = GADAdDescription::fromAnswer(PropertyList::fromBytes(bytes->data(), bytes->size()), problem)) {
        Ref<NSURL> imageURL = NSURL::URLWithString(description->image);
        Ref<NSData> data = NSData::dataWithContentsOfURL(imageURL.get(), URLLoader::Kind::Image);
        // Without data the surface is null as well, so the missing data is tested first below to
        // report the right error.
        cairo_surface_t* surface = data ? ImageDecoder::decode(data->bytes(), maximumImageDimension) : nullptr;
        if (!data)
            fail(kGADErrorNetworkError, "the ad image could not be loaded from " + description->image);
        else if (!surface)
            fail(kGADErrorInvalidResponse, "the ad image from " + description->image + " does not decode or is too large");
        else {
            image_ = make<UIImage>(surface);
            link_ = description->link;
        }
    } else {
        fail(kGADErrorInvalidResponse, "refused the ad description from " + requestURL_->absoluteString() + ": " + problem);
    }
    // Reached on success and failure alike, after the last write to the outcome, which the main
    // thread may read from here on.
    performSelectorOnMainThreadWithObjectWaitUntilDone(SEL(GADAdLoader, deliver), nullptr, false);
}

// Only logs and records the error; the caller still has to schedule the delivery.
void GADAdLoader::fail(GADErrorCode code, const std::string& reason)
{
    NSLog("AdKit: %s", reason.c_str());
    error_ = make<GADRequestError>(code, reason);
}

void GADAdLoader::deliver()
{
    // Clears the pointer before the call, so the banner is told at most once. After a cancel it is
    // already null and nothing happens.
    if (GADBannerView* banner = std::exchange(banner_, nullptr))
        banner->loaderDidFinish(this);
}
