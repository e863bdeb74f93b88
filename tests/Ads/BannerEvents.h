// A banner delegate that writes down what it hears ("received", "failed network", ...) and can
// act on a failure, as the ad strip does.
#pragma once

#include <AdKit/GADBannerView.h>
#include <AdKit/GADBannerViewDelegate.h>
#include <AdKit/GADRequestError.h>

#include <functional>
#include <string>
#include <vector>

class BannerEvents : public GADBannerViewDelegate {
public:
    void adViewDidReceiveAd(GADBannerView*) override { events.push_back("received"); }
    void adViewDidFailToReceiveAdWithError(GADBannerView* banner, GADRequestError* error) override
    {
        events.push_back(std::string("failed ") + codeName(error->code()));
        if (onFailure)
            onFailure(banner);
    }

    static const char* codeName(GADErrorCode code)
    {
        switch (code) {
        case kGADErrorInvalidRequest:
            return "invalid-request";
        case kGADErrorNetworkError:
            return "network";
        case kGADErrorInvalidResponse:
            return "invalid-response";
        }
        return "?";
    }

    std::vector<std::string> events;
    std::function<void(GADBannerView*)> onFailure;
};
