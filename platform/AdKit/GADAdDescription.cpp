/*
 * Turns the ad server's parsed answer into a description, stopping at the first check that fails
 * and leaving the reason in the caller's string.
 */
#include <AdKit/GADAdDescription.h>

#include <Foundation/NSURL.h>

std::optional<GADAdDescription> GADAdDescription::fromAnswer(const std::optional<PropertyList>& answer,
                                                            std::string& problem)
{
    const PropertyList::Dictionary* dictionary = answer ? answer->dictionary() : nullptr;
    if (!dictionary) {
        problem = answer ? "the answer is not a dictionary" : "the answer is not a property list";
        return std::nullopt;
    }
    GADAdDescription description;
    // Both fields pass through the same checks, image first, so an answer with neither reports
    // only the image.
    for (auto [key, field] : { std::pair { "image", &description.image }, std::pair { "link", &description.link } }) {
        const std::string* value = answer->stringForKey(key);
        if (!value) {
            problem = std::string("\"") + key + "\" is missing or not a string";
            return std::nullopt;
        }
        if (!isWebURL(*value)) {
            problem = std::string("\"") + key + "\" is not an http or https URL";
            return std::nullopt;
        }
        *field = *value;
    }
    return description;
}

bool GADAdDescription::isWebURL(const std::string& text)
{
    Ref<NSURL> url = NSURL::URLWithString(text);
    return url && (url->scheme() == "http" || url->scheme() == "https") && url->host() && !url->host()->empty();
}
