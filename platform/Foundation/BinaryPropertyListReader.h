// Reads the binary form of a property list ("bplist00"): a small, bounded reader. Every offset
// and count is checked against the input, nesting is limited (which also stops reference cycles)
// and so is how much the object table may expand to.
#pragma once

#include <Foundation/PropertyList.h>
#include <Foundation/PropertyListBudget.h>

#include <cstdint>
#include <optional>

class BinaryPropertyListReader {
public:
    static bool looksBinary(const uint8_t* bytes, size_t length);
    static std::optional<PropertyList> read(const uint8_t* bytes, size_t length);

private:
    BinaryPropertyListReader(const uint8_t* bytes, size_t length)
        : bytes_(bytes)
        , length_(length)
    {
    }

    std::optional<PropertyList> readTop();
    std::optional<PropertyList> readObject(uint64_t index, int depth);
    // The element count that follows a marker: its low nibble, or an integer object after it.
    bool readCount(uint8_t marker, size_t& at, uint64_t& count) const;
    std::optional<uint64_t> readReference(size_t at) const;
    std::optional<uint64_t> readUnsigned(size_t at, size_t size) const;
    bool fits(size_t at, uint64_t count) const { return at <= length_ && count <= length_ - at; }

    const uint8_t* bytes_;
    size_t length_;
    size_t offsetSize_ { 0 };
    size_t referenceSize_ { 0 };
    uint64_t objectCount_ { 0 };
    size_t offsetTable_ { 0 };
    size_t objectsEnd_ { 0 };
    PropertyListBudget budget_;
};
