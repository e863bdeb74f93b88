// Arrays read "with the contents of" a file or URL: none on any failure (unreadable, too large,
// not a property list, or a root that is not an array).
#pragma once

#include <Foundation/PropertyList.h>

#include <optional>
#include <string>

class NSURL;

class NSArray {
public:
    NSArray() = delete;
    static std::optional<PropertyList::Array> arrayWithContentsOfFile(const std::string& path);
    static std::optional<PropertyList::Array> arrayWithContentsOfURL(const NSURL* url);
};
