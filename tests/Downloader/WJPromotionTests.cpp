/*
 * Checks how one entry of the list is turned into a promotion and what is refused on the way.
 * Creation insists on a dictionary with a usable title and reports a problem text otherwise, while
 * the other fields are optional and fall back to false or none. Image and link are judged when
 * they are asked for, and an address with another scheme is also logged. Text from the list passes
 * through quotedForLog, whose escaping and length limit are tested last.
 */
#include "Classes/WJPromotion.h"

#include <Foundation/NSURL.h>

#include <gtest/gtest.h>

namespace {

using Dictionary = PropertyList::Dictionary;

// One input and the exact problem text it must give; the name only labels a failure.
struct EntryCase {
    const char* name;
    PropertyList entry;
    // Empty when the entry is a promotion.
    const char* problem;
};

TEST(WJPromotionTest, OnlyADictionaryWithATitleStringIsAPromotion)
{
    // An empty title is accepted, since only its type and its bytes are judged. The NUL case
    // passes the length 6 because a plain C string would end at the NUL and leave the valid title
    // "Bo".
    const EntryCase cases[] = {
        { "a dictionary with a title", Dictionary { { "title", "Boost" } }, "" },
        { "an empty title", Dictionary { { "title", "" } }, "" },
        { "a string", PropertyList("Boost"), "it is not a dictionary" },
        { "an array", PropertyList::Array { Dictionary { { "title", "Boost" } } }, "it is not a dictionary" },
        { "a number", PropertyList(7), "it is not a dictionary" },
        { "no title", Dictionary { { "description", "Fast" } }, "it has no \"title\" string" },
        { "a number as title", Dictionary { { "title", 7 } }, "it has no \"title\" string" },
        { "a dictionary as title", Dictionary { { "title", Dictionary {} } }, "it has no \"title\" string" },
        { "a title with a NUL", Dictionary { { "title", std::string("Bo\0ost", 6) } }, "its title holds a NUL byte" },
    };
    for (const EntryCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::string problem;
        Ref<WJPromotion> promotion = WJPromotion::promotionWithEntry(test.entry, &problem);
        // The first character of an empty text is the terminator, so !*test.problem is true
        // exactly when a promotion is expected.
        EXPECT_EQ(bool(promotion), !*test.problem);
        EXPECT_EQ(problem, test.problem);
    }
}

TEST(WJPromotionTest, ReadsTheFieldsOfAnEntry)
{
    // Includes a key that promotions do not have, which must not make the entry fail.
    Ref<WJPromotion> promotion = WJPromotion::promotionWithEntry(Dictionary {
        { "title", "Boost" },
        { "description", "Twice as fast" },
        { "image", "http://maker.example/boost.png" },
        { "link", "https://maker.example/boost" },
        { "urgent", true },
        { "unknown", "ignored" },
    });
    ASSERT_TRUE(promotion);
    EXPECT_EQ(promotion->title(), "Boost");
    EXPECT_EQ(promotion->promotionDescription(), "Twice as fast");
    EXPECT_TRUE(promotion->isUrgent());
    EXPECT_EQ(promotion->imageURL()->absoluteString(), "http://maker.example/boost.png");
    EXPECT_EQ(promotion->linkURL()->absoluteString(), "https://maker.example/boost");
}

TEST(WJPromotionTest, UrgentIsReadWithBoolValueAndIsFalseWhenMissing)
{
    // nullopt stands for an entry without the key. Numbers and strings count too: 1 and "YES" are
    // true, 0 and "no" are false, and a dictionary is false instead of an error.
    const std::pair<std::optional<PropertyList>, bool> cases[] = {
        { std::nullopt, false },
        { PropertyList(true), true },
        { PropertyList(false), false },
        { PropertyList(1), true },
        { PropertyList(0), false },
        { PropertyList("YES"), true },
        { PropertyList("true"), true },
        { PropertyList("no"), false },
        { PropertyList(Dictionary {}), false },
    };
    for (const auto& [urgent, expected] : cases) {
        Dictionary entry { { "title", "Boost" } };
        if (urgent)
            entry["urgent"] = *urgent;
        EXPECT_EQ(WJPromotion::promotionWithEntry(entry)->isUrgent(), expected)
            << (urgent ? urgent->toXML() : "missing");
    }
}

TEST(WJPromotionTest, AMissingOrNonStringDescriptionIsNone)
{
    EXPECT_EQ(WJPromotion::promotionWithEntry(Dictionary { { "title", "A" } })->promotionDescription(), std::nullopt);
    EXPECT_EQ(WJPromotion::promotionWithEntry(Dictionary { { "title", "A" }, { "description", 3 } })->promotionDescription(),
              std::nullopt);
}

// What one value gives as an address, and whether its refusal must reach the log.
struct AddressCase {
    std::optional<PropertyList> value;
    const char* expected; // nullptr: no URL
    bool logged;
};

TEST(WJPromotionTest, ImagesAndLinksAreWebAddressesOrNothing)
{
    const AddressCase cases[] = {
        { PropertyList("http://maker.example/a.png"), "http://maker.example/a.png", false },
        { PropertyList("HTTPS://maker.example/a"), "HTTPS://maker.example/a", false },
        { std::nullopt, nullptr, false },
        { PropertyList("file:///etc/passwd"), nullptr, true },
        { PropertyList("javascript:alert(1)"), nullptr, true },
        { PropertyList("ftp://maker.example/a"), nullptr, true },
        { PropertyList("maker.example/a.png"), nullptr, false },
        { PropertyList("http://maker.example/a b"), nullptr, false },
        { PropertyList(""), nullptr, false },
        { PropertyList(42), nullptr, false },
        { PropertyList(PropertyList::Array { "http://maker.example/a" }), nullptr, false },
    };
    for (const AddressCase& test : cases) {
        // Both keys follow the same rules, so the eleven values make 22 checks.
        for (const char* key : { "image", "link" }) {
            SCOPED_TRACE(std::string(key) + " " + (test.value ? test.value->toXML() : "missing"));
            Dictionary entry { { "title", "Boost" } };
            if (test.value)
                entry[key] = *test.value;
            Ref<WJPromotion> promotion = WJPromotion::promotionWithEntry(entry);
            // Capture starts after the promotion is made, so the message must come from the call
            // to imageURL or linkURL itself.
            testing::internal::CaptureStderr();
            Ref<NSURL> url = std::string(key) == "image" ? promotion->imageURL() : promotion->linkURL();
            std::string log = testing::internal::GetCapturedStderr();
            // "(none)" takes the place of a null URL on both sides, so a missing URL and a wrong
            // one are told apart by a single comparison.
            EXPECT_EQ(url ? url->absoluteString() : "(none)", test.expected ? test.expected : "(none)");
            // The searched text ends with the key and a space, so a refused link reported as an
            // image would not match.
            EXPECT_EQ(log.find(std::string("Promotion \"Boost\": refused its ") + key + " ") != std::string::npos, test.logged)
                << log;
        }
    }
}

TEST(WJPromotionTest, UntrustedTextIsQuotedEscapedAndCutShortForTheLog)
{
    EXPECT_EQ(WJPromotion::quotedForLog("Boost"), "\"Boost\"");
    // The quote and the backslash each gain a backslash, so the closing quote in the log cannot be
    // mistaken.
    EXPECT_EQ(WJPromotion::quotedForLog("a\"b\\c"), "\"a\\\"b\\\\c\"");
    // Control bytes become \x and two hex digits: escape gives \x1B and newline \x0A, so the text
    // can neither steer a terminal nor start a new log line.
    EXPECT_EQ(WJPromotion::quotedForLog("\x1b[2Jgone\n"), "\"\\x1B[2Jgone\\x0A\"");
    // C2 9B is the UTF-8 form of the control character U+009B. The literal is split because
    // "\x9B6" would be read as one hex escape.
    EXPECT_EQ(WJPromotion::quotedForLog("\xC2\x9B" "6n"), "\"\\u009B6n\"");
    // Printable letters beyond ASCII are kept as they are.
    EXPECT_EQ(WJPromotion::quotedForLog("caf\xC3\xA9"), "\"caf\xC3\xA9\"");
    // Of 100 bytes 80 remain, and the dots stand after the closing quote, so they cannot be taken
    // for part of the text.
    EXPECT_EQ(WJPromotion::quotedForLog(std::string(100, 'x')), "\"" + std::string(80, 'x') + "\"...");
    // 79 ASCII bytes and then a two-byte letter: the cut falls before the letter, not inside it.
    EXPECT_EQ(WJPromotion::quotedForLog(std::string(79, 'x') + "\xC3\xA9" + "tail"), "\"" + std::string(79, 'x') + "\"...");
}

}
