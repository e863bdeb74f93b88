// One entry of the promotion list, read as untrusted input: only a dictionary with a "title"
// string is a promotion, and its image and link are web addresses or nothing.
#pragma once

#include <Foundation/NSObject.h>
#include <Foundation/PropertyList.h>
#include <Foundation/Ref.h>

#include <optional>
#include <string>

class NSURL;

class WJPromotion : public NSObject {
public:
    // None for an entry that is not a dictionary or has no "title" string that the user defaults
    // can keep as a key (one holding a NUL byte cannot be saved faithfully); `problem` then says why.
    static Ref<WJPromotion> promotionWithEntry(const PropertyList& entry, std::string* problem = nullptr);

    const std::string& title() const { return title_; }
    // None when the entry has no "description" string.
    const std::optional<std::string>& promotionDescription() const { return description_; }
    // "urgent" read with boolValue; a missing key reads as false.
    bool isUrgent() const { return urgent_; }

    // The "image" and "link" as http or https URLs; none when the key is missing or holds no URL,
    // and none with a log line for a URL of another scheme. Such an entry fetches or opens nothing.
    Ref<NSURL> imageURL() const { return webURL(image_, "image"); }
    Ref<NSURL> linkURL() const { return webURL(link_, "link"); }

    // Untrusted text fit for a log line: quoted, control characters escaped, long text cut short.
    static std::string quotedForLog(const std::string& text);

private:
    WJPromotion() = default;
    Ref<NSURL> webURL(const std::optional<PropertyList>& value, const char* key) const;

    std::string title_;
    std::optional<std::string> description_;
    bool urgent_ { false };
    std::optional<PropertyList> image_;
    std::optional<PropertyList> link_;
};
