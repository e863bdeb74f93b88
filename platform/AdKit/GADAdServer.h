// Where banners ask for ads: the address given at launch with `--ad-server URL` (none by default,
// so every request fails) and the request made from it, ADDRESS?publisher=ID&size=WxH.
#pragma once

#include <CoreGraphics/CGGeometry.h>
#include <Foundation/NSURL.h>
#include <Foundation/Ref.h>

#include <optional>
#include <string>


class GADAdServer {
public:
    GADAdServer() = delete;

    // The launch option's value, unless a test set another. Main thread.
    static std::optional<std::string> address();
    // None puts the launch option back in charge.
    static void setAddressForTesting(std::optional<std::string> address);

    // Whether a text will do as the server's address: an absolute http or https URL with a host
    // and no fragment (the request's query is appended to it).
    static bool isServerAddress(const std::string& text);

    // The request for a publisher identifier and a banner size; none when the address will not do.
    static Ref<NSURL> requestURL(const std::string& address, const std::string& publisher, CGSize size);
};
