/*
 * Moves byte vectors into reference-counted objects instead of copying them, and compares such
 * objects by content.
 */
#include <Foundation/NSData.h>

Ref<NSData> NSData::dataWithBytes(std::vector<uint8_t> bytes)
{
    return Ref<NSData>::adopt(new NSData(std::move(bytes)));
}

Ref<NSData> NSData::dataWithContentsOfURL(const NSURL* url, URLLoader::Kind kind)
{
    auto bytes = URLLoader::contentsOfURL(url, kind);
    if (!bytes)
        return nullptr;
    return dataWithBytes(std::move(*bytes));
}

bool NSData::isEqual(const NSObject* other) const
{
    // Null or an object of another class fails the cast and compares unequal.
    auto* data = dynamic_cast<const NSData*>(other);
    return data && data->bytes_ == bytes_;
}
