/*
 * Reads an XML property list in one forward pass by recursive descent. The document level skips
 * the prolog and an optional plist wrapper, then the value reader picks a reader by tag name, and
 * dictionaries and arrays call back into it for their contents. All of them advance one shared
 * position and draw on one shared budget of objects and bytes. A failure at any level gives none
 * for the whole document: nothing is repaired, and no partial result is returned.
 */
#include <Foundation/XMLPropertyListReader.h>

#include <Foundation/UTF8.h>

#include <charconv>
#include <cmath>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
        || c == ':' || c == '.';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Accepts surrounding space, one sign and a 0x prefix after the sign, so "-0x10" gives -16. Empty
// text, trailing characters and values outside int64_t give none.
std::optional<int64_t> parseInteger(std::string_view text)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // The size test leaves a bare "0x" in base 10, where parsing stops at the x and the text is
    // refused.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // The digits are read as an unsigned magnitude because the lowest int64_t has no positive
    // counterpart. It also means a second sign, as in "--5", is refused.
    uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (negative) {
        if (magnitude > uint64_t { 1 } << 63)
            return std::nullopt;
        // Unsigned negation is defined for every magnitude: 2^63 stays 2^63 and converts to
        // INT64_MIN.
        return static_cast<int64_t>(0 - magnitude);
    }
    if (magnitude > static_cast<uint64_t>(INT64_MAX))
        return std::nullopt;
    return static_cast<int64_t>(magnitude);
}

std::optional<double> parseReal(std::string_view text)
{
    text = trimmed(text);
    // from_chars takes a minus sign but not a plus sign. It also ignores the locale, so the
    // decimal separator is a point everywhere.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t year, unsigned month, unsigned day)
{
    // Years are counted from March, which puts the leap day at the end: January and February
    // belong to the year before.
    year -= month <= 2;
    int64_t era = (year >= 0 ? year : year - 399) / 400;
    auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // The days before each month, counted from March, follow (153 * m + 2) / 5: 0 for March, 31
    // for April, 61 for May.
    unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Each 400-year era has 146097 days, and 719468 is the day number of 1970-01-01 counted from
    // 0000-03-01. For 2011-05-03: era 5, year 11 of the era, day 63 of the year and 4080 of the
    // era, so 730485 + 4080 - 719468 = 15097.
    return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

// "2011-05-03T18:30:00Z", optionally with a fraction of a second.
std::optional<PropertyList::Date> parseDate(std::string_view text)
{
    text = trimmed(text);
    // Reads exactly the given count of digits; a sign, a space or any other character among them
    // gives none.
    auto number = [&](size_t at, size_t digits) -> std::optional<unsigned> {
        unsigned value = 0;
        if (at + digits > text.size())
            return std::nullopt;
        auto [end, error] = std::from_chars(text.data() + at, text.data() + at + digits, value);
        if (error != std::errc() || end != text.data() + at + digits)
            return std::nullopt;
        return value;
    };
    // The length test comes first, since it makes the fixed positions that follow valid to index.
    if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':'
        || text.back() != 'Z')
        return std::nullopt;
    auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    auto hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    // Second 60 is let through for leap seconds; it counts as the first second of the next minute.
    if (!year || !month || !day || !hour || !minute || !second || *month < 1 || *month > 12 || *day < 1 || *day > 31
        || *hour > 23 || *minute > 59 || *second > 60)
        return std::nullopt;
    double fraction = 0;
    // What stands between the seconds and the closing Z; empty for the 20-character form.
    std::string_view rest = text.substr(19, text.size() - 20);
    if (!rest.empty()) {
        if (rest.front() != '.' || rest.size() < 2)
            return std::nullopt;
        std::string digits = "0" + std::string(rest);
        auto parsed = parseReal(digits);
        // parseReal() would also take an exponent, as in ".5e3", so anything but digits and the
        // point is refused here.
        if (!parsed || digits.find_first_not_of("0123456789.") != std::string::npos)
            return std::nullopt;
        fraction = *parsed;
    }
    int64_t days = daysFromCivil(*year, *month, *day);
    double seconds = static_cast<double>(days * 86400 + *hour * 3600 + *minute * 60 + *second) + fraction;
    return PropertyList::Date { seconds };
}

int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Gathers six bits per character and writes three bytes for every four. White space may stand
// anywhere, and the closing "=" signs may be missing; once one has been seen, no more data may
// follow. Empty text gives empty data.
std::optional<PropertyList::Data> decodeBase64(std::string_view text)
{
    PropertyList::Data data;
    uint32_t bits = 0;
    int count = 0;
    bool padded = false;
    for (char c : text) {
        if (isSpace(c))
            continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        int value = base64Value(c);
        if (value < 0 || padded)
            return std::nullopt;
        bits = (bits << 6) | static_cast<uint32_t>(value);
        if (++count == 4) {
            data.push_back(static_cast<uint8_t>(bits >> 16));
            data.push_back(static_cast<uint8_t>(bits >> 8));
            data.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // One leftover character holds six bits, too few for a byte.
    if (count == 1)
        return std::nullopt;
    // Two leftover characters hold 12 bits and three hold 18; the lowest 4 or 2 bits are filler
    // and are dropped. "TWE=" ends with three, giving the bytes 0x4D and 0x61.
    if (count == 2) {
        data.push_back(static_cast<uint8_t>(bits >> 4));
    } else if (count == 3) {
        data.push_back(static_cast<uint8_t>(bits >> 10));
        data.push_back(static_cast<uint8_t>(bits >> 2));
    }
    return data;
}

}

std::optional<PropertyList> XMLPropertyListReader::read(std::string_view document)
{
    if (document.size() > PropertyList::maxInputBytes)
        return std::nullopt;
    return XMLPropertyListReader(document).readDocument();
}

std::optional<PropertyList> XMLPropertyListReader::readDocument()
{
    // A UTF-8 byte order mark is optional, so the result is ignored.
    consume("\xEF\xBB\xBF");
    if (!skipMisc())
        return std::nullopt;
    auto tag = readStartTag();
    if (!tag)
        return std::nullopt;
    // The plist element may be left out: a document whose root is the value itself is read the
    // same way. With the wrapper, exactly one value must stand inside it.
    bool wrapped = tag->name == "plist";
    if (wrapped) {
        if (tag->closed || !skipMisc() || !(tag = readStartTag()))
            return std::nullopt;
    }
    auto value = readValue(*tag, 1);
    if (!value || !skipMisc())
        return std::nullopt;
    if (wrapped && (!readEndTag("plist") || !skipMisc()))
        return std::nullopt;
    // Anything but space, comments and the like after the root makes the whole document invalid.
    if (!atEnd())
        return std::nullopt;
    return value;
}

// Expects the start tag to have been consumed already and consumes through the matching end tag.
// The object is charged to the budget before its contents are read, so a flood of tiny elements
// stops early.
std::optional<PropertyList> XMLPropertyListReader::readValue(const Tag& tag, int depth)
{
    if (!budget_.takeObject())
        return std::nullopt;
    const std::string_view name = tag.name;
    if (name == "dict")
        return readDictionary(tag, depth);
    if (name == "array")
        return readArray(tag, depth);
    if (name == "true" || name == "false") {
        // No content may stand between the two tags, not even space.
        if (!tag.closed && !readEndTag(name))
            return std::nullopt;
        return PropertyList(name == "true");
    }
    // The remaining kinds are all plain text inside. An unknown element name gets this far too,
    // matches none of the cases below and gives none.
    auto text = readText(tag);
    if (!text)
        return std::nullopt;
    if (name == "string")
        return PropertyList(std::move(*text));
    if (name == "integer") {
        if (auto value = parseInteger(*text))
            return PropertyList(*value);
    } else if (name == "real") {
        if (auto value = parseReal(*text))
            return PropertyList(*value);
    } else if (name == "date") {
        if (auto value = parseDate(*text))
            return PropertyList(*value);
    } else if (name == "data") {
        // The encoded text was already charged by readText(); the decoded bytes are charged on top
        // of it.
        if (auto value = decodeBase64(*text); value && budget_.takeBytes(value->size()))
            return PropertyList(std::move(*value));
    }
    return std::nullopt;
}

std::optional<PropertyList> XMLPropertyListReader::readDictionary(const Tag& tag, int depth)
{
    // Bounds the recursion, and with it the stack. Only containers are tested, so a dictionary at
    // the deepest allowed level may still hold strings and numbers, but no further container.
    if (depth > PropertyList::maxDepth)
        return std::nullopt;
    PropertyList::Dictionary dictionary;
    if (tag.closed)
        return PropertyList(std::move(dictionary));
    for (;;) {
        if (!skipMisc())
            return std::nullopt;
        // Any end tag leaves the loop; readEndTag() below then insists that it is the right one.
        // Stray text between the entries is refused, since readStartTag() needs a "<".
        if (lookingAt("</"))
            break;
        auto keyTag = readStartTag();
        if (!keyTag || keyTag->name != "key")
            return std::nullopt;
        auto key = readText(*keyTag);
        if (!key || !skipMisc())
            return std::nullopt;
        // A key without a value fails here, because the name of an end tag starts with "/", which
        // readStartTag() does not accept.
        auto valueTag = readStartTag();
        if (!valueTag)
            return std::nullopt;
        auto value = readValue(*valueTag, depth + 1);
        if (!value)
            return std::nullopt;
        // A repeated key: the later entry wins.
        dictionary.insert_or_assign(std::move(*key), std::move(*value));
    }
    if (!readEndTag("dict"))
        return std::nullopt;
    return PropertyList(std::move(dictionary));
}

std::optional<PropertyList> XMLPropertyListReader::readArray(const Tag& tag, int depth)
{
    if (depth > PropertyList::maxDepth)
        return std::nullopt;
    PropertyList::Array array;
    if (tag.closed)
        return PropertyList(std::move(array));
    for (;;) {
        if (!skipMisc())
            return std::nullopt;
        if (lookingAt("</"))
            break;
        auto elementTag = readStartTag();
        if (!elementTag)
            return std::nullopt;
        // Elements sit one level deeper than their array, so nested arrays and dictionaries count
        // against the same depth limit.
        auto element = readValue(*elementTag, depth + 1);
        if (!element)
            return std::nullopt;
        array.push_back(std::move(*element));
    }
    if (!readEndTag("array"))
        return std::nullopt;
    return PropertyList(std::move(array));
}

// Reads character data up to and including the end tag of the given element, keeping white space
// as it stands. A self-closed element gives an empty string, which is a valid string but not a
// valid integer, real or date.
std::optional<std::string> XMLPropertyListReader::readText(const Tag& tag)
{
    std::string text;
    if (tag.closed)
        return text;
    for (;;) {
        if (atEnd())
            return std::nullopt;
        char c = text_[position_];
        if (c == '<') {
            if (lookingAt("<!--")) {
                if (!skipPast("-->"))
                    return std::nullopt;
                // Comments leave no trace, so a<!--x-->b reads as "ab".
                continue;
            }
            if (consume("<![CDATA[")) {
                size_t end = text_.find("]]>", position_);
                if (end == std::string_view::npos)
                    return std::nullopt;
                // Everything up to the first "]]>" is copied as it is: "&amp;" in here stays five
                // characters.
                text.append(text_.substr(position_, end - position_));
                position_ = end + 3;
                continue;
            }
            // Any other "<" ends the text. If it opens a child element instead of closing this
            // one, the end tag check after the loop refuses it.
            break;
        }
        if (c == '&') {
            size_t end = text_.find(';', position_);
            // At most 11 characters may stand between "&" and ";", enough for the longest
            // reference needed, such as #x10FFFF. A bare "&" in text is therefore an error, not a
            // literal character.
            if (end == std::string_view::npos || end - position_ > 12)
                return std::nullopt;
            std::string_view entity = text_.substr(position_ + 1, end - position_ - 1);
            position_ = end + 1;
            if (entity == "lt")
                text += '<';
            else if (entity == "gt")
                text += '>';
            else if (entity == "amp")
                text += '&';
            else if (entity == "quot")
                text += '"';
            else if (entity == "apos")
                text += '\'';
            else if (entity.size() > 1 && entity[0] == '#') {
                bool hex = entity[1] == 'x';
                std::string_view digits = entity.substr(hex ? 2 : 1);
                uint32_t code = 0;
                // "&#x20AC;" is parsed in base 16 and appended as the bytes E2 82 AC. append()
                // turns down surrogates and values past U+10FFFF.
                auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
                if (digits.empty() || error != std::errc() || last != digits.data() + digits.size() || code == 0
                    || !UTF8::append(text, code))
                    return std::nullopt;
            } else {
                return std::nullopt;
            }
            continue;
        }
        // XML has no NUL character, and the C interfaces strings end up in would cut them there.
        if (c == '\0')
            return std::nullopt;
        text += c;
        ++position_;
    }
    // Raw bytes were copied one by one, so their encoding can be judged only now, on the complete
    // text. The budget is charged last, for the text as decoded.
    if (!readEndTag(tag.name) || !UTF8::isValid(text) || !budget_.takeBytes(text.size()))
        return std::nullopt;
    return text;
}

void XMLPropertyListReader::skipSpace()
{
    while (!atEnd() && isSpace(text_[position_]))
        ++position_;
}

// Skips space, comments, processing instructions and a document type, in any number and order.
// True means that something else, or the end of the document, comes next; false means that one of
// these was left open or that the document type has an internal subset.
bool XMLPropertyListReader::skipMisc()
{
    for (;;) {
        skipSpace();
        if (lookingAt("<!--")) {
            if (!skipPast("-->"))
                return false;
        } else if (lookingAt("<?")) {
            if (!skipPast("?>"))
                return false;
        } else if (lookingAt("<!DOCTYPE")) {
            // An internal subset could declare entities; a property list never needs one.
            size_t end = text_.find('>', position_);
            if (end == std::string_view::npos || text_.substr(position_, end - position_).find('[') != std::string_view::npos)
                return false;
            position_ = end + 1;
        } else {
            return true;
        }
    }
}

// On success the position is just past the ">". A failure may leave it inside the tag, which does
// no harm because the callers then give up on the document.
std::optional<XMLPropertyListReader::Tag> XMLPropertyListReader::readStartTag()
{
    if (!consume("<"))
        return std::nullopt;
    size_t start = position_;
    while (!atEnd() && isNameCharacter(text_[position_]))
        ++position_;
    Tag tag { text_.substr(start, position_ - start) };
    if (tag.name.empty())
        return std::nullopt;
    // Attributes (only <plist version="1.0"> has any) are skipped, quoted values included.
    char quote = 0;
    while (!atEnd()) {
        char c = text_[position_++];
        // Inside quotes only the same quote character counts, so a ">" in an attribute value does
        // not end the tag.
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '<') {
            return std::nullopt;
        } else if (c == '>') {
            // The position is already past the ">", so the character before that one is two back:
            // a "/" there, as in <true/>, means there is no content and no end tag to read.
            tag.closed = position_ >= 2 && text_[position_ - 2] == '/';
            return tag;
        }
    }
    return std::nullopt;
}

bool XMLPropertyListReader::readEndTag(std::string_view name)
{
    // The name is matched as a prefix, but only space may follow it before the ">", so
    // "</dictionary>" does not close a dict.
    if (!consume("</") || !consume(name))
        return false;
    skipSpace();
    return consume(">");
}

// Moves the position only on a match, so a caller can try one literal after another at the same
// place.
bool XMLPropertyListReader::consume(std::string_view literal)
{
    if (!lookingAt(literal))
        return false;
    position_ += literal.size();
    return true;
}

bool XMLPropertyListReader::skipPast(std::string_view terminator)
{
    // The search starts at the opening mark itself. Without a terminator the position stays where
    // it was.
    size_t end = text_.find(terminator, position_);
    if (end == std::string_view::npos)
        return false;
    position_ = end + terminator.size();
    return true;
}
