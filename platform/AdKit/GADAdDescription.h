// What the ad server answers for one ad, checked: a property-list dictionary whose "image" and
// "link" are http or https URLs. The answer comes from the network, so anything else is refused.
#pragma once

#include <Foundation/PropertyList.h>

#include <optional>
#include <string>

struct GADAdDescription {
    std::string image;
    std::string link;

    // The description in a server's answer, or none with the reason in `problem`.
    static std::optional<GADAdDescription> fromAnswer(const std::optional<PropertyList>& answer, std::string& problem);
    // An absolute http or https URL with a host.
    static bool isWebURL(const std::string& text);
};
