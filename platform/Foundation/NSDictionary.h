// Dictionaries read "with the contents of" a file or URL: none on any failure (unreadable, too
// large, not a property list, or a root that is not a dictionary).
#pragma once

#include <Foundation/PropertyList.h>

#include <optional>
#include <string>

class NSURL;

class NSDictionary {
public:
    NSDictionary() = delete;
    static std::optional<PropertyList::Dictionary> dictionaryWithContentsOfFile(const std::string& path);
    static std::optional<PropertyList::Dictionary> dictionaryWithContentsOfURL(const NSURL* url);
};
