/*
 * Decodes a binary property list from a byte buffer into a PropertyList. read() checks the
 * signature and size, readTop() checks the trailer and takes the table layout from it, and
 * readObject() then follows an object index to its offset, its marker byte and its value, calling
 * itself for the contents of arrays and dictionaries. Object data must end before the offset
 * table. A failure at some depth is passed all the way up, so the caller gets a whole list or
 * none.
 */
#include <Foundation/BinaryPropertyListReader.h>

#include <Foundation/UTF8.h>

#include <bit>
#include <cmath>
#include <cstring>

namespace {

constexpr size_t headerSize = 8;
constexpr size_t trailerSize = 32;
// Binary dates count from 2001-01-01, ours from 1970-01-01.
constexpr double secondsFrom1970To2001 = 978307200.0;

}

bool BinaryPropertyListReader::looksBinary(const uint8_t* bytes, size_t length)
{
    // The length test comes first, so memcmp does not read past a short buffer.
    return length >= headerSize && std::memcmp(bytes, "bplist00", headerSize) == 0;
}

std::optional<PropertyList> BinaryPropertyListReader::read(const uint8_t* bytes, size_t length)
{
    if (!looksBinary(bytes, length) || length > PropertyList::maxInputBytes)
        return std::nullopt;
    return BinaryPropertyListReader(bytes, length).readTop();
}

std::optional<uint64_t> BinaryPropertyListReader::readUnsigned(size_t at, size_t size) const
{
    if (size < 1 || size > 8 || !fits(at, size))
        return std::nullopt;
    uint64_t value = 0;
    // Big-endian: the bytes 01 2C give 1 * 256 + 44 = 300.
    for (size_t i = 0; i < size; ++i)
        value = (value << 8) | bytes_[at + i];
    return value;
}

std::optional<uint64_t> BinaryPropertyListReader::readReference(size_t at) const
{
    // A reference is an object's index, not its position. Keeping it below objectCount_ keeps the
    // later lookup inside the offset table.
    auto reference = readUnsigned(at, referenceSize_);
    if (!reference || *reference >= objectCount_)
        return std::nullopt;
    return reference;
}

std::optional<PropertyList> BinaryPropertyListReader::readTop()
{
    // The smallest input is 8 + 32 + 1 = 41 bytes; this also keeps the subtraction below from
    // wrapping.
    if (length_ < headerSize + trailerSize + 1)
        return std::nullopt;
    size_t trailer = length_ - trailerSize;
    // The trailer holds the two widths at bytes 6 and 7, then three 8-byte numbers: object count,
    // top object's index and offset table position.
    offsetSize_ = bytes_[trailer + 6];
    referenceSize_ = bytes_[trailer + 7];
    auto objectCount = readUnsigned(trailer + 8, 8);
    auto top = readUnsigned(trailer + 16, 8);
    auto offsetTable = readUnsigned(trailer + 24, 8);
    // The order matters: widths are checked before the division and the table position before the
    // subtraction. Dividing avoids a product that could overflow: with the trailer at 100, the
    // table at 90 and 2-byte offsets, at most 5 objects fit.
    if (offsetSize_ < 1 || offsetSize_ > 8 || referenceSize_ < 1 || referenceSize_ > 8 || !objectCount || !top
        || !offsetTable || *objectCount == 0 || *top >= *objectCount || *offsetTable < headerSize
        || *offsetTable > trailer || *objectCount > (trailer - *offsetTable) / offsetSize_)
        return std::nullopt;
    objectCount_ = *objectCount;
    offsetTable_ = static_cast<size_t>(*offsetTable);
    objectsEnd_ = offsetTable_;
    return readObject(*top, 1);
}

bool BinaryPropertyListReader::readCount(uint8_t marker, size_t& at, uint64_t& count) const
{
    // Counts up to 14 sit in the marker's low half; 15 means that an integer object with the count
    // follows. For 5F 10 14 the size is 1, the count is 20 and at moves 2 bytes on, to the first
    // character.
    count = marker & 0x0F;
    if (count != 0x0F)
        return true;
    if (!fits(at, 1) || at >= objectsEnd_ || (bytes_[at] & 0xF0) != 0x10)
        return false;
    // The low half can give sizes up to 32768, so widths above 8 are refused before reading.
    size_t size = size_t { 1 } << (bytes_[at] & 0x0F);
    auto value = size <= 8 ? readUnsigned(at + 1, size) : std::nullopt;
    if (!value)
        return false;
    count = *value;
    at += 1 + size;
    return true;
}

std::optional<PropertyList> BinaryPropertyListReader::readObject(uint64_t index, int depth)
{
    // Charged per visit, so an object referred to twice is decoded and counted twice.
    if (!budget_.takeObject())
        return std::nullopt;
    // The index is already below objectCount_, checked by readTop() or readReference(), so this
    // entry lies within the table.
    auto offset = readUnsigned(offsetTable_ + static_cast<size_t>(index) * offsetSize_, offsetSize_);
    if (!offset || *offset < headerSize || *offset >= objectsEnd_)
        return std::nullopt;
    size_t at = static_cast<size_t>(*offset);
    const uint8_t marker = bytes_[at++];
    const uint8_t low = marker & 0x0F;
    // Everything an object occupies lies before the offset table.
    auto inObjects = [&](size_t from, uint64_t count) { return from <= objectsEnd_ && count <= objectsEnd_ - from; };

    switch (marker >> 4) {
    case 0x0:
        // Only false (08) and true (09) are accepted from this group; another marker fails the
        // whole read.
        if (marker == 0x08 || marker == 0x09)
            return PropertyList(marker == 0x09);
        return std::nullopt;
    case 0x1: {
        // 1, 2 and 4 bytes are unsigned, 8 bytes signed; 16-byte integers only where they fit 64 bits.
        if (low > 4)
            return std::nullopt;
        size_t size = size_t { 1 } << low;
        // inObjects compares the count with the bytes left instead of adding it to the position,
        // so a huge count cannot wrap round.
        if (!inObjects(at, size))
            return std::nullopt;
        if (size == 16) {
            auto high = readUnsigned(at, 8);
            auto value = readUnsigned(at + 8, 8);
            if (!high || !value || *high != 0 || *value > static_cast<uint64_t>(INT64_MAX))
                return std::nullopt;
            return PropertyList(static_cast<int64_t>(*value));
        }
        auto value = readUnsigned(at, size);
        if (!value)
            return std::nullopt;
        // Eight FF bytes become -1 through the cast, while a single FF stays 255 because
        // readUnsigned fills the upper bits with zeros.
        return PropertyList(static_cast<int64_t>(*value));
    }
    case 0x2: {
        // A low half of 2 means a 4-byte float and 3 an 8-byte double; other widths are refused.
        if ((low != 2 && low != 3) || !inObjects(at, size_t { 1 } << low))
            return std::nullopt;
        auto bits = readUnsigned(at, size_t { 1 } << low);
        if (low == 2)
            return PropertyList(static_cast<double>(std::bit_cast<float>(static_cast<uint32_t>(*bits))));
        return PropertyList(std::bit_cast<double>(*bits));
    }
    case 0x3: {
        if (marker != 0x33 || !inObjects(at, 8))
            return std::nullopt;
        double since2001 = std::bit_cast<double>(*readUnsigned(at, 8));
        // NaN and infinity are refused for dates, though the real numbers above let them through.
        if (!std::isfinite(since2001))
            return std::nullopt;
        return PropertyList(PropertyList::Date { since2001 + secondsFrom1970To2001 });
    }
    case 0x4: {
        uint64_t count = 0;
        // readCount must run first, since it moves at past a separate count. The budget is charged
        // before the bytes are copied.
        if (!readCount(marker, at, count) || !inObjects(at, count) || !budget_.takeBytes(count))
            return std::nullopt;
        return PropertyList(PropertyList::Data(bytes_ + at, bytes_ + at + count));
    }
    case 0x5: {
        // Bytes past ASCII are read as Latin-1, so the result is always valid UTF-8. Strings never
        // hold NUL (as in the XML form): the C interfaces they end up in would cut them there.
        uint64_t count = 0;
        // A Latin-1 character takes at most two bytes in UTF-8: E9 becomes C3 A9. The range check
        // before it keeps the doubling from overflowing.
        if (!readCount(marker, at, count) || !inObjects(at, count) || !budget_.takeBytes(count * 2))
            return std::nullopt;
        std::string text;
        text.reserve(count);
        for (uint64_t i = 0; i < count; ++i) {
            if (bytes_[at + i] == 0)
                return std::nullopt;
            UTF8::append(text, bytes_[at + i]);
        }
        return PropertyList(std::move(text));
    }
    case 0x6: {
        uint64_t count = 0;
        // The count is in 16-bit units, so it is compared with half the range before being
        // doubled. A unit needs at most three UTF-8 bytes; a surrogate pair needs four for its two
        // units.
        if (!readCount(marker, at, count) || count > objectsEnd_ / 2 || !inObjects(at, count * 2)
            || !budget_.takeBytes(count * 3))
            return std::nullopt;
        std::string text;
        for (uint64_t i = 0; i < count; ++i) {
            char32_t unit = static_cast<char32_t>(bytes_[at + 2 * i] << 8 | bytes_[at + 2 * i + 1]);
            if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count) {
                char32_t next = static_cast<char32_t>(bytes_[at + 2 * i + 2] << 8 | bytes_[at + 2 * i + 3]);
                if (next >= 0xDC00 && next <= 0xDFFF) {
                    // Joins a surrogate pair: D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600,
                    // all in hex. The extra step of i skips the second half.
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
                    ++i;
                }
            }
            // A surrogate without its partner arrives here unchanged; if UTF8::append answers
            // false, the whole read fails.
            if (unit == 0 || !UTF8::append(text, unit))
                return std::nullopt;
        }
        return PropertyList(std::move(text));
    }
    case 0xA: {
        uint64_t count = 0;
        // Bounding the count first keeps its product with the reference width from overflowing.
        // The depth limit also ends the recursion when an array contains itself.
        if (depth > PropertyList::maxDepth || !readCount(marker, at, count) || count > objectsEnd_
            || !inObjects(at, count * referenceSize_))
            return std::nullopt;
        PropertyList::Array array;
        // The reservation is bounded by the input, as each reference takes at least one byte of
        // it.
        array.reserve(static_cast<size_t>(count));
        for (uint64_t i = 0; i < count; ++i) {
            auto reference = readReference(at + static_cast<size_t>(i) * referenceSize_);
            auto element = reference ? readObject(*reference, depth + 1) : std::nullopt;
            if (!element)
                return std::nullopt;
            array.push_back(std::move(*element));
        }
        return PropertyList(std::move(array));
    }
    case 0xD: {
        uint64_t count = 0;
        if (depth > PropertyList::maxDepth || !readCount(marker, at, count) || count > objectsEnd_
            || !inObjects(at, count * 2 * referenceSize_))
            return std::nullopt;
        PropertyList::Dictionary dictionary;
        // All key references come first, then all value references: with at 50, 3 entries and
        // 2-byte references, keys start at 50 and values at 56.
        size_t values = at + static_cast<size_t>(count) * referenceSize_;
        for (uint64_t i = 0; i < count; ++i) {
            auto keyReference = readReference(at + static_cast<size_t>(i) * referenceSize_);
            auto valueReference = readReference(values + static_cast<size_t>(i) * referenceSize_);
            auto key = keyReference ? readObject(*keyReference, depth + 1) : std::nullopt;
            // A key that is not a string fails the read before its value is decoded.
            if (!key || !key->string())
                return std::nullopt;
            auto value = valueReference ? readObject(*valueReference, depth + 1) : std::nullopt;
            if (!value)
                return std::nullopt;
            // When a key is repeated, the later entry replaces the earlier one.
            dictionary.insert_or_assign(*key->string(), std::move(*value));
        }
        return PropertyList(std::move(dictionary));
    }
    default:
        // Other kinds, such as UIDs (8) and sets (C), are refused, not skipped.
        return std::nullopt;
    }
}
