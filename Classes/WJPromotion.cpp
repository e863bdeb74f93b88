/*
 * Turns one property-list entry into a promotion, or refuses it with a reason. Title, description
 * and urgency are settled when the object is built, while image and link are kept raw and go
 * through webURL at each request. quotedForLog prepares the list's text for the log lines.
 */
#include "Classes/WJPromotion.h"

#include <Foundation/NSLog.h>
#include <Foundation/NSURL.h>

#include <algorithm>
#include <cstdio>

namespace {

std::optional<PropertyList> valueForKey(const PropertyList& entry, const char* key)
{
    // Returns a copy, so the promotion does not depend on the entry's lifetime.
    if (const PropertyList* value = entry.objectForKey(key))
        return *value;
    return std::nullopt;
}

}

Ref<WJPromotion> WJPromotion::promotionWithEntry(const PropertyList& entry, std::string* problem)
{
    auto refuse = [&](const char* reason) {
        if (problem)
            *problem = reason;
        return Ref<WJPromotion>();
    };
    if (!entry.dictionary())
        return refuse("it is not a dictionary");
    const std::string* title = entry.stringForKey("title");
    if (!title)
        return refuse("it has no \"title\" string");
    if (title->find('\0') != std::string::npos)
        return refuse("its title holds a NUL byte");

    auto promotion = Ref<WJPromotion>::adopt(new WJPromotion);
    promotion->title_ = *title;
    if (const std::string* description = entry.stringForKey("description"))
        promotion->description_ = *description;
    if (const PropertyList* urgent = entry.objectForKey("urgent"))
        promotion->urgent_ = urgent->boolValue();
    promotion->image_ = valueForKey(entry, "image");
    promotion->link_ = valueForKey(entry, "link");
    return promotion;
}

Ref<NSURL> WJPromotion::webURL(const std::optional<PropertyList>& value, const char* key) const
{
    // A missing or non-string value ends as a null URL without a log line; only a parsed URL with
    // another scheme is logged.
    const std::string* text = value ? value->string() : nullptr;
    Ref<NSURL> url = text ? NSURL::URLWithString(*text) : nullptr;
    if (!url)
        return nullptr;
    if (url->scheme() == "http" || url->scheme() == "https")
        return url;
    NSLog("Promotion %s: refused its %s %s: only http and https are fetched or opened", quotedForLog(title_).c_str(),
          key, url->absoluteString().c_str());
    return nullptr;
}

std::string WJPromotion::quotedForLog(const std::string& text)
{
    // Cut at a character boundary, so the line stays valid UTF-8.
    size_t length = std::min<size_t>(text.size(), 80);
    // A byte of the form 10xxxxxx continues a character, so the cut moves back to that character's
    // first byte. If a two-byte character fills bytes 79 and 80, length drops from 80 to 79 and
    // the whole character is left out.
    while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    std::string quoted = "\"";
    for (size_t i = 0; i < length; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        auto next = i + 1 < length ? static_cast<unsigned char>(text[i + 1]) : 0;
        char escaped[8];
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            quoted += escaped;
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // The C1 controls, which terminals obey as readily as the ASCII ones.
            std::snprintf(escaped, sizeof escaped, "\\u%04X", next);
            quoted += escaped;
            ++i;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    // The dots stand outside the closing quote, which tells a cut apart from dots in the text.
    quoted += length < text.size() ? "\"..." : "\"";
    return quoted;
}
