// What a banner tells its delegate, always on the main thread and never inside the call that
// loaded it: an ad arrived (again at every refresh), or a request failed. Both are optional.
#pragma once

class GADBannerView;
class GADRequestError;

class GADBannerViewDelegate {
public:
    virtual ~GADBannerViewDelegate() = default;
    virtual void adViewDidReceiveAd(GADBannerView*) { }
    virtual void adViewDidFailToReceiveAdWithError(GADBannerView*, GADRequestError*) { }
};
