/*
 * Converts property lists to and from bytes and reads loosely typed values out of them. Input from
 * memory, a file or a URL ends in fromBytes, which chooses the binary or XML reader by content.
 * Output goes through a temporary libplist tree that toNode builds and serialize writes and frees.
 * The number and boolean accessors convert what they can and fall back to zero or false instead of
 * failing.
 */
#include <Foundation/PropertyList.h>

#include <Foundation/BinaryPropertyListReader.h>
#include <Foundation/URLLoader.h>
#include <Foundation/XMLPropertyListReader.h>

#include <plist/plist.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// libplist counts dates from 2001-01-01 in whole seconds and microseconds.
constexpr double secondsFrom1970To2001 = 978307200.0;

// Builds the tree recursively, with one overload for each type the variant can hold. A container
// node takes ownership of the children added to it, so freeing the root frees them all.
plist_t toNode(const PropertyList& value)
{
    struct Visitor {
        plist_t operator()(const std::string& text) const { return plist_new_string(text.c_str()); }
        plist_t operator()(int64_t number) const { return plist_new_uint(static_cast<uint64_t>(number)); }
        plist_t operator()(double number) const { return plist_new_real(number); }
        plist_t operator()(bool flag) const { return plist_new_bool(flag); }
        plist_t operator()(const PropertyList::Date& date) const
        {
            // The form holds whole seconds in 32 bits: dates outside 1933-2069 are clamped to its range.
            double since2001 = date.secondsSince1970 - secondsFrom1970To2001;
            // A NaN would pass through the clamp unchanged, and converting it to an integer is
            // undefined, so it becomes the 2001 reference date.
            if (std::isnan(since2001))
                since2001 = 0;
            since2001 = std::clamp(since2001, double { std::numeric_limits<int32_t>::min() },
                                   double { std::numeric_limits<int32_t>::max() });
            // Rounding down keeps the fraction from being negative: -0.25 gives -1 whole second
            // and 750000 microseconds. A fraction that would round up to 1000000 microseconds is
            // held at 999999.
            double whole = std::floor(since2001);
            // Rounded, so a date read back and written again keeps its microseconds.
            auto micros = static_cast<int32_t>(std::clamp(std::lround((since2001 - whole) * 1e6), 0L, 999999L));
            return plist_new_date(static_cast<int32_t>(whole), micros);
        }
        plist_t operator()(const PropertyList::Data& data) const
        {
            return plist_new_data(reinterpret_cast<const char*>(data.data()), data.size());
        }
        plist_t operator()(const PropertyList::Array& array) const
        {
            plist_t node = plist_new_array();
            for (const PropertyList& element : array)
                plist_array_append_item(node, toNode(element));
            return node;
        }
        plist_t operator()(const PropertyList::Dictionary& dictionary) const
        {
            plist_t node = plist_new_dict();
            for (const auto& [key, element] : dictionary)
                plist_dict_set_item(node, key.c_str(), toNode(element));
            return node;
        }
    };
    return std::visit(Visitor {}, value.value());
}

// The two functions must be a matching pair, since release frees the buffer that write allocated.
std::string serialize(const PropertyList& value, void (*write)(plist_t, char**, uint32_t*), void (*release)(char*))
{
    plist_t node = toNode(value);
    char* bytes = nullptr;
    uint32_t length = 0;
    write(node, &bytes, &length);
    plist_free(node);
    // The length is passed explicitly because binary output may contain NUL bytes. No buffer gives
    // an empty string.
    std::string result(bytes ? bytes : "", bytes ? length : 0);
    if (bytes)
        release(bytes);
    return result;
}

}

// The result points into this value, so it is usable only while the entry stays in place.
const PropertyList* PropertyList::objectForKey(const std::string& key) const
{
    const Dictionary* entries = dictionary();
    if (!entries)
        return nullptr;
    auto found = entries->find(key);
    return found == entries->end() ? nullptr : &found->second;
}

const std::string* PropertyList::stringForKey(const std::string& key) const
{
    const PropertyList* entry = objectForKey(key);
    return entry ? entry->string() : nullptr;
}

bool PropertyList::boolValue() const
{
    if (const bool* flag = std::get_if<bool>(&value_))
        return *flag;
    if (const int64_t* number = std::get_if<int64_t>(&value_))
        return *number != 0;
    if (const double* number = std::get_if<double>(&value_))
        return *number != 0;
    // Only strings are left to interpret; dates, data and containers are false.
    const std::string* text = string();
    if (!text)
        return false;
    // For " -007" this skips the space, the sign and both zeros and stops at 7, which is true; "0"
    // runs off the end and is false. Blank text leaves i at npos, which also counts as past the
    // end.
    size_t i = text->find_first_not_of(" \t\n\r\f\v");
    if (i != std::string::npos && ((*text)[i] == '+' || (*text)[i] == '-'))
        ++i;
    while (i < text->size() && (*text)[i] == '0')
        ++i;
    if (i >= text->size())
        return false;
    char c = (*text)[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

double PropertyList::doubleValue() const
{
    if (const double* number = std::get_if<double>(&value_))
        return *number;
    // Integers beyond 2^53 may be rounded to a nearby double.
    if (const int64_t* number = std::get_if<int64_t>(&value_))
        return static_cast<double>(*number);
    if (const bool* flag = std::get_if<bool>(&value_))
        return *flag ? 1.0 : 0.0;
    if (const std::string* text = string())
        return leadingDouble(*text);
    return 0.0;
}

// Finds the extent of the number by hand and hands just that range to from_chars, which ignores
// the locale. The scan also keeps out words such as "inf", which from_chars would accept.
double leadingDouble(const std::string& text)
{
    size_t start = text.find_first_not_of(" \t\n\r\f\v");
    if (start == std::string::npos)
        return 0.0;
    // The sign is taken off here because from_chars does not accept a leading plus.
    bool negative = text[start] == '-';
    if (text[start] == '-' || text[start] == '+')
        ++start;
    // The longest prefix of the form digits[.digits][e[sign]digits].
    size_t end = start;
    // Moves end past a run of digits and tells whether there were any. One run on either side of
    // the point is enough: "5." and ".5" are numbers, "." is not.
    auto digits = [&] {
        size_t from = end;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        return end > from;
    };
    bool whole = digits();
    bool fraction = false;
    if (end < text.size() && text[end] == '.') {
        ++end;
        fraction = digits();
        if (!whole && !fraction)
            return 0.0;
    }
    if (!whole && !fraction)
        return 0.0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        // An exponent without digits is dropped: for "2e+" end goes back from 3 to 1, and the
        // result is 2.
        size_t mantissaEnd = end++;
        if (end < text.size() && (text[end] == '+' || text[end] == '-'))
            ++end;
        if (!digits())
            end = mantissaEnd;
    }
    double value = 0.0;
    auto [last, error] = std::from_chars(text.data() + start, text.data() + end, value);
    if (error == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    return negative ? -value : value;
}

std::optional<PropertyList> PropertyList::fromBytes(const uint8_t* bytes, size_t length)
{
    // The size limit applies before either reader sees the input.
    if (!bytes || length == 0 || length > maxInputBytes)
        return std::nullopt;
    if (BinaryPropertyListReader::looksBinary(bytes, length))
        return BinaryPropertyListReader::read(bytes, length);
    return XMLPropertyListReader::read(std::string_view(reinterpret_cast<const char*>(bytes), length));
}

std::optional<PropertyList> PropertyList::fromBytes(const std::string& bytes)
{
    return fromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::optional<PropertyList> PropertyList::fromFile(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    struct stat status {};
    // Only regular files are read, as a pipe or device might never come to an end.
    bool readable = fstat(fd, &status) == 0 && S_ISREG(status.st_mode)
        && static_cast<uint64_t>(status.st_size) <= maxInputBytes;
    if (readable) {
        // Read to the end, never past the cap, whatever the size said: the file may be changing.
        char buffer[65536];
        for (;;) {
            ssize_t count = read(fd, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                // Zero means the end of the file; a negative count is an error, and the part
                // already read is discarded.
                readable = count == 0;
                break;
            }
            bytes.append(buffer, static_cast<size_t>(count));
            // Checked after each append, so the buffer exceeds the cap by at most one 65536-byte
            // chunk before the read is given up.
            if (bytes.size() > maxInputBytes) {
                readable = false;
                break;
            }
        }
    }
    // The loop leaves by break and not by return, so the descriptor is closed after a failed read
    // too.
    close(fd);
    if (!readable)
        return std::nullopt;
    return fromBytes(bytes);
}

std::optional<PropertyList> PropertyList::fromURL(const NSURL* url)
{
    // The downloaded bytes still pass through the size check and format choice of fromBytes.
    auto bytes = URLLoader::contentsOfURL(url, URLLoader::Kind::PropertyList);
    if (!bytes)
        return std::nullopt;
    return fromBytes(bytes->data(), bytes->size());
}

std::string PropertyList::toXML() const
{
    return serialize(*this, plist_to_xml, plist_to_xml_free);
}

std::string PropertyList::toBinary() const
{
    return serialize(*this, plist_to_bin, plist_to_bin_free);
}

bool PropertyList::isWritable() const
{
    // Keys and strings are checked at every depth. Data may contain NUL, since it is written with
    // an explicit length.
    auto whole = [](const std::string& text) { return text.find('\0') == std::string::npos; };
    if (const std::string* text = string())
        return whole(*text);
    if (const Array* items = array())
        return std::all_of(items->begin(), items->end(), [](const PropertyList& item) { return item.isWritable(); });
    if (const Dictionary* entries = dictionary())
        return std::all_of(entries->begin(), entries->end(),
                           [&](const auto& entry) { return whole(entry.first) && entry.second.isWritable(); });
    return true;
}
