/*
 * Loads a property list from a file or URL, then narrows its root to a dictionary; either step can
 * yield none.
 */
#include <Foundation/NSDictionary.h>

std::optional<PropertyList::Dictionary> NSDictionary::dictionaryWithContentsOfFile(const std::string& path)
{
    return PropertyList::rootOfType<PropertyList::Dictionary>(PropertyList::fromFile(path));
}

std::optional<PropertyList::Dictionary> NSDictionary::dictionaryWithContentsOfURL(const NSURL* url)
{
    return PropertyList::rootOfType<PropertyList::Dictionary>(PropertyList::fromURL(url));
}
