/*
 * Decides which ad server a banner asks and builds the URL it fetches. An address set by a test
 * wins over the launch option's value for as long as it is set. The launch option is checked by
 * isServerAddress when it is given, but a test's address is stored unchecked, so requestURL checks
 * again and yields null for one that will not do.
 */
#include <AdKit/GADAdServer.h>

#include <AdKit/GADAdDescription.h>
#include <Foundation/NSURL.h>
#include <UIKit/LaunchOption.h>

#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

LaunchOption adServerOption("ad-server", "URL",
                            "ask this server for banner ads (GET URL?publisher=ID&size=WxH); none: no ads",
                            [](const std::string& value) -> std::optional<std::string> {
                                if (GADAdServer::isServerAddress(value))
                                    return std::nullopt;
                                return "not an http or https URL with a host and without a fragment";
                            });

std::optional<std::string>& testAddress()
{
    static std::optional<std::string> address;
    return address;
}

// Everything but the unreserved characters is escaped, so an identifier cannot add query fields.
std::string percentEncoded(const std::string& text)
{
    std::string out;
    // The unsigned type matters: std::isalnum is undefined for negative values, which bytes above
    // 127 would be as a signed char.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminator: a space becomes %20.
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            out += escape;
        }
    }
    return out;
}

}

std::optional<std::string> GADAdServer::address()
{
    if (testAddress())
        return testAddress();
    return adServerOption.value();
}

void GADAdServer::setAddressForTesting(std::optional<std::string> address)
{
    testAddress() = std::move(address);
}

bool GADAdServer::isServerAddress(const std::string& text)
{
    return GADAdDescription::isWebURL(text) && text.find('#') == std::string::npos;
}

Ref<NSURL> GADAdServer::requestURL(const std::string& address, const std::string& publisher, CGSize size)
{
    if (!isServerAddress(address))
        return nullptr;
    // An address that already has a query is extended with &, as a second ? would not start a new
    // field.
    std::string separator = address.find('?') == std::string::npos ? "?" : "&";
    // Sizes are rounded to whole points, so 320 by 50 is sent as 320x50.
    std::string dimensions = std::to_string(std::lround(size.width)) + "x" + std::to_string(std::lround(size.height));
    return NSURL::URLWithString(address + separator + "publisher=" + percentEncoded(publisher) + "&size=" + dimensions);
}
