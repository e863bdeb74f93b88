// An ad server on 127.0.0.1 for the banner client: "/ad" answers with whatever the test chose
// (by default an ad whose image is the server's "/ad.png" and whose link is adLink), and the
// banners of the test ask it for their ads. The banners go back to having no server afterwards.
#pragma once

#include "UIKitLeaves/ImageFixtures.h"
#include "support/LoopbackHttpServer.h"

#include <AdKit/GADAdServer.h>
#include <Foundation/PropertyList.h>

#include <condition_variable>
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
            std::unique_lock lock(mutex_);
            released_.wait(lock, [this] { return !held_; });
            return answer_;
        });
        http_.route("/ad.png", Response::ok(bytes(ImageFixtures::png(320, 50)), "image/png"));
        GADAdServer::setAddressForTesting(http_.url("/ad"));
    }
    ~LoopbackAdServer()
    {
        GADAdServer::setAddressForTesting(std::nullopt);
        release();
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
    // While held, "/ad" keeps every request waiting for its answer: a test can look at a strip
    // whose request is out however fast the loopback is. Released, they are all answered.
    void hold()
    {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release()
    {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        released_.notify_all();
    }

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
    std::condition_variable released_;
    bool held_ { false };
    Response answer_;
};
