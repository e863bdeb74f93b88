/*
 * Loads a whole property list first, then narrows its root to an array, so either step can yield
 * none.
 */
#include <Foundation/NSArray.h>

std::optional<PropertyList::Array> NSArray::arrayWithContentsOfFile(const std::string& path)
{
    return PropertyList::rootOfType<PropertyList::Array>(PropertyList::fromFile(path));
}

std::optional<PropertyList::Array> NSArray::arrayWithContentsOfURL(const NSURL* url)
{
    return PropertyList::rootOfType<PropertyList::Array>(PropertyList::fromURL(url));
}
