// An ad server on 127.0.0.1 for the banner client: "/ad" answers with whatever the test chose
// (by default an ad whose image is the server's "/ad.png" and whose link is adLink), and the
// banners of the test ask it for their ads. The banners go back to having no server afterwards.
#pragma once

#include "UIKitLeaves/ImageFixtures.h"
#include "support/LoopbackHttpServer.h"

#include <AdKit/GADAdServer.h>
#include <Foundation/PropertyList.h>

#include <mutex>
#include <string>

class LoopbackAdServer {
public:
    using Response = LoopbackHttpServer::Response;
    static constexpr const char* adLink = "https://ads.quorvane.example/landing";

    LoopbackAdServer()
        : answer_(anAd())
    {
        http_.route("/ad", [this](const LoopbackHttpServer::Request&) {
            std::lock_guard lock(mutex_);
            return answer_;
        });
        http_.route("/ad.png", Response::ok(bytes(ImageFixtures::png(320, 50)), "image/png"));
        GADAdServer::setAddressForTesting(http_.url("/ad"));
    }
    ~LoopbackAdServer()
    {
        GADAdServer::setAddressForTesting(std::nullopt);
        // The routes use this object: no request may be served once it is being taken apart.
        http_.stop();
    }

    // What "/ad" answers from now on.
    void answer(Response response)
    {
        std::lock_guard lock(mutex_);
        answer_ = std::move(response);
    }
    // The server's own ad: its "/ad.png" and adLink.
    Response anAd() const { return adAnswer(http_.url("/ad.png"), adLink); }
    // An ad description as the server writes it: a property-list dictionary.
    static Response adAnswer(PropertyList image, PropertyList link)
    {
        return Response::ok(PropertyList(PropertyList::Dictionary { { "image", std::move(image) }, { "link", std::move(link) } }).toXML(),
                            "application/x-plist");
    }
    static std::string bytes(const ImageFixtures::Bytes& data) { return std::string(data.begin(), data.end()); }

    size_t adRequests() const { return http_.requestCount("/ad"); }
    LoopbackHttpServer& http() { return http_; }

private:
    LoopbackHttpServer http_;
    std::mutex mutex_;
    Response answer_;
};
