/*
 * Checks that property lists are read from and written to XML and binary form, that malformed or
 * hostile-sized input yields no value, and that values convert to bool and double by fixed rules.
 * A table of documents drives the parse-or-fail cases, and round trips compare a sample list with
 * what comes back. Some binary documents are built by hand, byte by byte, because the writer would
 * not produce them. They share one layout: an 8-byte header, the objects, a table of their offsets
 * and a 32-byte trailer. The last tests go through files on disk, where a failure also has to give
 * an empty result.
 */
#include "support/TemporaryDirectory.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/PropertyList.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <fstream>
#include <string>

namespace {

std::string xml(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n"
        + body + "\n</plist>\n";
}

// The outermost array counts as depth 1 and the plist element adds nothing, so
// nested(PropertyList::maxDepth) is the deepest document that still parses.
std::string nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<array>";
    for (int i = 0; i < depth; ++i)
        text += "</array>";
    return xml(text);
}

// A promotion list as the server sends it.
const PropertyList promotions = PropertyList::Dictionary {
    { "p1",
      PropertyList::Dictionary { { "title", "Speed Pro" },
                                 { "description", "Faster & better <now>" },
                                 { "image", "http://127.0.0.1/a.png" },
                                 { "urgent", true },
                                 { "link", "https://example.com/x?a=1&b=2" } } },
    { "p2", PropertyList::Dictionary { { "title", "Caf\xC3\xA9 \xF0\x9F\x98\x80" }, { "count", int64_t { -42 } } } },
    { "values",
      PropertyList::Array { 3.25, int64_t { 1 } << 40, false, PropertyList::Date { 1300000000.5 },
                            PropertyList::Data { 0, 1, 2, 255 }, PropertyList::Array {}, PropertyList::Dictionary {} } },
};

// The name is also turned into the test's name, so two cases must still differ once their
// punctuation has become underscores.
struct ReadCase {
    const char* name;
    std::string document;
    bool parses;
};

// GoogleTest finds this by argument lookup and prints the short name in messages. Without it the
// struct would be dumped as raw bytes.
void PrintTo(const ReadCase& test, std::ostream* out)
{
    *out << test.name;
}

std::string binaryPromotions()
{
    return promotions.toBinary();
}

// A binary list whose one object is the given one (marker and bytes).
std::string binaryObject(const std::string& object)
{
    // The object starts right after the 8-byte header, so the offset table is the single byte 8.
    std::string document = "bplist00" + object + '\x08';
    std::string trailer(32, '\0');
    // Byte 6 is the size of an offset and byte 7 the size of an object reference, both 1 here.
    // Byte 15 is the low byte of the object count, and the root index stays 0.
    trailer[6] = 1;
    trailer[7] = 1;
    trailer[15] = 1;
    // The low byte of the offset table's position. A 3-byte object puts the table at 8 + 3 = 11.
    // Only this byte is set, so the object must stay shorter than 248 bytes.
    trailer[31] = static_cast<char>(8 + object.size());
    return document + trailer;
}

std::vector<ReadCase> readCases()
{
    std::string binary = binaryPromotions();
    std::string corruptedTrailer = binary;
    // The last 8 trailer bytes hold the table position in big-endian order, so this changes its
    // highest byte.
    corruptedTrailer[corruptedTrailer.size() - 8] = '\x7F'; // offset table far past the end
    std::string badReferenceSize = binary;
    // The trailer starts 32 bytes from the end, so 25 from the end is its byte 7, the size of an
    // object reference.
    badReferenceSize[badReferenceSize.size() - 25] = 0;
    // In the hand-made binary objects, marker 0x52 is a string of two bytes and 0x33 a date stored
    // as an 8-byte big-endian double. Some literals are split after the marker because a following
    // "a" would be read as one more hex digit. The bytes 7f f8 and six zeros make a NaN, while 41
    // d0 and six zeros make 2^30 seconds, an ordinary date.
    return {
        { "xml written by libplist", promotions.toXML(), true },
        { "binary written by libplist", binary, true },
        { "xml without the plist wrapper", "<dict><key>a</key><string>b</string></dict>", true },
        { "empty dictionary element", xml("<dict/>"), true },
        { "comments, CDATA and entities", xml("<!-- hi --><string>a<![CDATA[<&>]]>&#x41;&#66;&amp;</string>"), true },
        { "nesting at the limit", nested(PropertyList::maxDepth), true },
        { "nesting past the limit", nested(PropertyList::maxDepth + 1), false },
        { "empty input", "", false },
        { "not a property list", "{\"title\": \"json\"}", false },
        { "html error page", "<html><body>404</body></html>", false },
        { "truncated xml", promotions.toXML().substr(0, promotions.toXML().size() / 2), false },
        { "truncated binary", binary.substr(0, binary.size() - 5), false },
        { "binary header only", "bplist00", false },
        { "binary trailer pointing outside", corruptedTrailer, false },
        { "binary with zero-byte references", badReferenceSize, false },
        { "unclosed string", xml("<string>abc"), false },
        { "mismatched end tag", xml("<array><string>a</array>"), false },
        { "key outside a dictionary", xml("<key>a</key>"), false },
        { "dictionary value missing", xml("<dict><key>a</key></dict>"), false },
        { "unknown element", xml("<widget/>"), false },
        { "unknown entity", xml("<string>&nbsp;</string>"), false },
        { "integer out of range", xml("<integer>99999999999999999999</integer>"), false },
        { "integer with junk", xml("<integer>12abc</integer>"), false },
        { "bad date", xml("<date>yesterday</date>"), false },
        { "bad base64", xml("<data>!!!!</data>"), false },
        { "invalid utf-8", xml("<string>\xC3\x28</string>"), false },
        { "internal DTD subset", "<!DOCTYPE plist [<!ENTITY a \"b\">]><plist><string>&a;</string></plist>", false },
        { "text after the document", xml("<true/>") + "<false/>", false },
        { "NUL in an xml string", xml(std::string("<string>a\0b</string>", 21)), false },
        { "NUL in a binary string", binaryObject(std::string("\x52" "a\0", 3)), false },
        { "binary string", binaryObject(std::string("\x52" "ab", 3)), true },
        { "binary date that is not a number", binaryObject(std::string("\x33\x7f\xf8\0\0\0\0\0\0", 9)), false },
        { "binary date", binaryObject(std::string("\x33\x41\xd0\0\0\0\0\0\0", 9)), true },
    };
}

class PropertyListReadTest : public testing::TestWithParam<ReadCase> { };

TEST_P(PropertyListReadTest, ParsesOrFails)
{
    const ReadCase& test = GetParam();
    EXPECT_EQ(PropertyList::fromBytes(test.document).has_value(), test.parses) << test.name;
}

INSTANTIATE_TEST_SUITE_P(Documents, PropertyListReadTest, testing::ValuesIn(readCases()),
                         [](const testing::TestParamInfo<ReadCase>& param) {
                             std::string name = param.param.name;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, so "unclosed string" becomes "unclosed_string".
                             // The cast matters because isalnum is undefined for a negative char.
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(PropertyListTest, BothFormsReadBackWhatWasWritten)
{
    // The binary form stores a date as a double, so the half second in 1300000000.5 survives and
    // the whole list can be compared at once.
    EXPECT_EQ(PropertyList::fromBytes(promotions.toBinary()), promotions);
    // The XML form keeps whole seconds of a date only.
    auto fromXML = PropertyList::fromBytes(promotions.toXML());
    // An assertion and not an expectation, because the lines below dereference the result.
    ASSERT_TRUE(fromXML);
    const auto& values = *fromXML->objectForKey("values")->array();
    EXPECT_EQ(std::get<PropertyList::Date>(values[3].value()).secondsSince1970, 1300000000.0);
    EXPECT_EQ(*fromXML->objectForKey("p1"), *promotions.objectForKey("p1"));
    EXPECT_EQ(*fromXML->objectForKey("p2"), *promotions.objectForKey("p2"));
    EXPECT_EQ(values[4], PropertyList(PropertyList::Data { 0, 1, 2, 255 }));
}

// Promotion titles from the network become keys of the saved user defaults.
TEST(PropertyListTest, AnyTextSurvivesTheXMLFormAsKeyAndAsValue)
{
    // Each text is awkward in its own way: markup characters, the end mark of a CDATA section,
    // outer spaces that trimming would lose, a carriage return that XML parsers normally turn into
    // a newline, an entity that must not be decoded twice, and an empty key.
    const std::string texts[] = { "Tom & Jerry <3", "a]]>b", "\"quoted\" 'single'", "  spaced  ", "two\nlines\r\n",
                                  "tab\there", "\x01control", "Caf\xC3\xA9 \xF0\x9F\x98\x80", "&amp; literally", "" };
    PropertyList::Dictionary dictionary;
    for (const std::string& text : texts)
        dictionary[text] = text;
    PropertyList list(dictionary);
    EXPECT_EQ(PropertyList::fromBytes(list.toXML()), list);
    EXPECT_EQ(PropertyList::fromBytes(list.toBinary()), list);
}

TEST(PropertyListTest, DatesOutsideTheWrittenRangeAreClampedNotWrapped)
{
    for (double seconds : { -1e300, 1e300, std::numeric_limits<double>::quiet_NaN() }) {
        auto back = PropertyList::fromBytes(PropertyList(PropertyList::Date { seconds }).toBinary());
        ASSERT_TRUE(back);
        double written = std::get<PropertyList::Date>(back->value()).secondsSince1970;
        // The binary form counts seconds from 2001-01-01, which is 978307200 in Unix time. NaN has
        // to come back as exactly that moment, and a huge value has to stay on its own side of it.
        // A wrapped value could land on the other side.
        EXPECT_TRUE(std::isnan(seconds) ? written == 978307200.0 : (seconds < 0) == (written < 978307200.0)) << seconds;
    }
}

TEST(PropertyListTest, DecodesEntitiesAndDates)
{
    auto list = PropertyList::fromBytes(xml("<array><string>a<![CDATA[<&>]]>&#x41;&#66;&amp;&lt;</string>"
                                            "<date>1970-01-02T00:00:01Z</date><integer>-0x10</integer></array>"));
    ASSERT_TRUE(list);
    const auto& array = *list->array();
    // CDATA gives its <&> unchanged, then &#x41; is A in hex, &#66; is B in decimal, and the two
    // named entities give & and <.
    EXPECT_EQ(*array[0].string(), "a<&>AB&<");
    // One day is 86400 seconds, plus the one second in the time part.
    EXPECT_EQ(std::get<PropertyList::Date>(array[1].value()).secondsSince1970, 86401.0);
    EXPECT_EQ(array[2], PropertyList(int64_t { -16 }));
}

void appendBigEndian(std::string& bytes, uint64_t value, int size)
{
    // Emits the highest byte first, as the binary format expects. With size 4 the shifts are 24,
    // 16, 8 and 0, so the value 1 becomes 00 00 00 01.
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

// A binary list of `levels` arrays, each holding `width` references to the next one.
std::string binaryChain(int levels, int width)
{
    std::string objects;
    std::vector<size_t> offsets;
    for (int level = 0; level < levels; ++level) {
        // Offsets count from the start of the document, hence the 8 bytes of header added to the
        // object's place.
        offsets.push_back(8 + objects.size());
        // The last array is empty and ends the chain, so no reference points past the final
        // object.
        int count = level == levels - 1 ? 0 : width;
        // An array marker keeps its count in the low four bits, and 15 there means that the count
        // follows as an integer object. 0x10 introduces a one-byte integer, so width must not
        // exceed 255. A width of 16 gives AF 10 10.
        if (count < 15) {
            objects += static_cast<char>(0xA0 | count);
        } else {
            objects += '\xAF';
            objects += '\x10';
            objects += static_cast<char>(count);
        }
        for (int i = 0; i < count; ++i)
            appendBigEndian(objects, static_cast<uint64_t>(level + 1), 4);
    }
    std::string document = "bplist00" + objects;
    size_t offsetTable = document.size();
    for (size_t offset : offsets)
        appendBigEndian(document, offset, 4);
    // Starts the trailer with six unused bytes, then 4 for the size of an offset and 4 for the
    // size of a reference. With the three 8-byte numbers below, namely object count, root index
    // and table position, that makes 32 bytes.
    document += std::string(6, '\0') + '\x04' + '\x04';
    appendBigEndian(document, static_cast<uint64_t>(levels), 8);
    appendBigEndian(document, 0, 8);
    appendBigEndian(document, offsetTable, 8);
    return document;
}

TEST(PropertyListTest, BinaryNestingIsBoundedWhateverTheDepth)
{
    EXPECT_TRUE(PropertyList::fromBytes(binaryChain(PropertyList::maxDepth, 1)));
    EXPECT_FALSE(PropertyList::fromBytes(binaryChain(PropertyList::maxDepth + 1, 1)));
    // Under the network cap, and deep enough to exhaust the stack of a recursive reader.
    std::string deep = binaryChain(100000, 1);
    // Each level costs 5 bytes of object and 4 of offset table, so 100000 levels come to about 900
    // KB. The check keeps a size limit from being the reason for the failure.
    ASSERT_LT(deep.size(), size_t { 1024 * 1024 });
    EXPECT_FALSE(PropertyList::fromBytes(deep));
}

// Arrays that all name the same next array: tiny on the wire, 16^40 elements once expanded.
// The reader must give up instead of filling memory.
TEST(PropertyListTest, BinaryListThatExpandsPastTheBudgetFails)
{
    // Four levels expand to 1 + 16 + 256 + 4096 = 4369 arrays, which the reader must still accept.
    // Forty levels take under 3 KB as bytes but grow sixteenfold with each one.
    EXPECT_TRUE(PropertyList::fromBytes(binaryChain(4, 16)));
    EXPECT_FALSE(PropertyList::fromBytes(binaryChain(40, 16)));
}

TEST(PropertyListTest, BinaryReferenceCycleFails)
{
    // Object 0 is an array holding itself.
    std::string document = std::string("bplist00") + '\xA1' + '\x00' + '\x08';
    // The array's marker is at 8 and its one reference at 9, so the offset table is at 10, the
    // value put in the last trailer byte. Root index and reference are both 0, which closes the
    // loop.
    std::string trailer(32, '\0');
    trailer[6] = 1;
    trailer[7] = 1;
    trailer[15] = 1;
    trailer[31] = 10;
    EXPECT_FALSE(PropertyList::fromBytes(document + trailer));
}

struct BoolCase {
    PropertyList value;
    bool expected;
};

TEST(PropertyListTest, BoolValueFollowsThePlatformRules)
{
    // Numbers are true unless zero, so 0.25 is true. Text is judged by its first significant
    // character after spaces, a sign and zeros: "  007" reaches the 7 and is true, while " 0.5"
    // stops at the point and is false. Arrays and data are false even when they hold something.
    const BoolCase cases[] = {
        { true, true },       { false, false },     { 1, true },         { 0, false },        { -3, true },
        { 0.0, false },       { 0.25, true },       { "YES", true },     { "yes", true },     { "true", true },
        { "T", true },        { "1", true },        { "  007", true },   { "-1", true },      { "+0", false },
        { "NO", false },      { "false", false },   { "0", false },      { "", false },       { "maybe", false },
        { " 0.5", false },    { PropertyList::Array {}, false },          { PropertyList::Data { 1 }, false },
    };
    for (const BoolCase& test : cases)
        EXPECT_EQ(test.value.boolValue(), test.expected) << test.value.toXML();
}

TEST(PropertyListTest, DoubleValueReadsTheLeadingNumber)
{
    // Reading stops at the first character that cannot continue the number, here the second point.
    // In the same way "3e" gives 3, because an exponent without digits is not taken, and text with
    // no number at its start gives 0.
    EXPECT_EQ(leadingDouble("4.3.3"), 4.3);
    EXPECT_EQ(leadingDouble("  -12.5e1xyz"), -125.0);
    EXPECT_EQ(leadingDouble("3e"), 3.0);
    EXPECT_EQ(leadingDouble(".5"), 0.5);
    EXPECT_EQ(leadingDouble("abc"), 0.0);
    EXPECT_EQ(leadingDouble(""), 0.0);
    EXPECT_EQ(PropertyList("5.1").doubleValue(), 5.1);
    EXPECT_EQ(PropertyList(int64_t { 7 }).doubleValue(), 7.0);
    EXPECT_EQ(PropertyList(true).doubleValue(), 1.0);
}

class PropertyListFileTest : public testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes)
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned.
        std::ofstream(directory_.file(name), std::ios::binary) << bytes;
        return directory_.file(name);
    }
    TemporaryDirectory directory_;
};

TEST_F(PropertyListFileTest, ContentsOfAFileAreNoneOnAnyFailure)
{
    std::string dictionary = write("dictionary.plist", promotions.toBinary());
    std::string array = write("array.plist", PropertyList(PropertyList::Array { "a", "b" }).toXML());
    std::string broken = write("broken.plist", "<plist><array>");

    EXPECT_EQ(NSDictionary::dictionaryWithContentsOfFile(dictionary), *promotions.dictionary());
    EXPECT_EQ(NSArray::arrayWithContentsOfFile(array), (PropertyList::Array { "a", "b" }));
    // Wrong root type, parse error, missing file, a directory.
    EXPECT_FALSE(NSArray::arrayWithContentsOfFile(dictionary));
    // The file parses, but its root is an array. The typed loaders give nothing for the wrong root
    // and do not convert it.
    EXPECT_FALSE(NSDictionary::dictionaryWithContentsOfFile(array));
    EXPECT_FALSE(NSDictionary::dictionaryWithContentsOfFile(broken));
    EXPECT_FALSE(NSDictionary::dictionaryWithContentsOfFile(directory_.file("missing.plist")));
    EXPECT_FALSE(NSArray::arrayWithContentsOfFile(directory_.path().string()));
}

TEST_F(PropertyListFileTest, AFileLargerThanTheCapIsNotRead)
{
    // The padding alone reaches the cap, so the document in front of it puts the file over. It is
    // only spaces after a well-formed list, which leaves the size as the reason for refusal.
    std::string padding(PropertyList::maxInputBytes, ' ');
    std::string path = write("large.plist", xml("<array/>") + padding);
    EXPECT_FALSE(PropertyList::fromFile(path));
}

}
