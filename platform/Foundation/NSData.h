// An immutable run of bytes with identity, so it can be handed between threads by a perform.
#pragma once

#include <Foundation/NSObject.h>
#include <Foundation/Ref.h>
#include <Foundation/URLLoader.h>

#include <cstdint>
#include <vector>

class NSURL;

class NSData : public NSObject {
public:
    static Ref<NSData> dataWithBytes(std::vector<uint8_t> bytes);
    // Synchronous; none on any failure (see URLLoader). What the app fetches as data is images,
    // so their cap applies unless the caller names another kind.
    static Ref<NSData> dataWithContentsOfURL(const NSURL* url, URLLoader::Kind kind = URLLoader::Kind::Image);

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    size_t length() const { return bytes_.size(); }

    // Equal when the bytes are.
    bool isEqual(const NSObject* other) const override;

private:
    explicit NSData(std::vector<uint8_t> bytes)
        : bytes_(std::move(bytes))
    {
    }
    std::vector<uint8_t> bytes_;
};
