// One ad request of a banner: fetches the ad description and its image on a background thread,
// then hands the outcome to the banner on the main thread, in a later turn than the one that
// started it. The banner is not held: one that is freed or starts another request cancels this
// one, and the outcome is dropped.
#pragma once

#include <AdKit/GADRequestError.h>

#include <Foundation/NSObject.h>
#include <Foundation/Ref.h>

#include <atomic>
#include <optional>
#include <string>

class GADBannerView;
class NSURL;
class UIImage;

class GADAdLoader : public NSObject {
public:
    // Pixels per side an ad image may have: a leaderboard at 2x with room to spare. Larger ones
    // are refused before their pixels are decoded.
    static constexpr int maximumImageDimension = 2048;

    // Starts the request for the banner (main thread). Without a request URL the request fails,
    // just as asynchronously.
    static Ref<GADAdLoader> start(GADBannerView* banner, Ref<NSURL> requestURL);
    // The banner hears nothing of this request.
    void cancel() { banner_ = nullptr; }

    // The outcome, once delivered: an image and a link, or an error.
    UIImage* image() const { return image_.get(); }
    const std::string& link() const { return link_; }
    GADRequestError* error() const { return error_.get(); }

    // How many requests exist, out or not yet delivered (any thread): what waits for their end.
    static int liveCount() { return liveCount_.load(); }

    // Background thread: the fetches.
    void load();
    // Main thread: hands the outcome to the banner, unless cancelled.
    void deliver();

private:
    GADAdLoader(GADBannerView* banner, Ref<NSURL> requestURL);
    ~GADAdLoader() override;
    void fail(GADErrorCode code, const std::string& reason);

    // Main thread only.
    GADBannerView* banner_;
    // Written by the background thread before it hands over to the main thread.
    Ref<NSURL> requestURL_;
    Ref<UIImage> image_;
    std::string link_;
    Ref<GADRequestError> error_;

    static inline std::atomic<int> liveCount_ { 0 };
};
