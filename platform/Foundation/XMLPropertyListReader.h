// Reads the XML form of a property list: a small, bounded reader (nesting depth, object count and
// size are limited), since lists arrive from the network. No external entities, no DTD processing.
#pragma once

#include <Foundation/PropertyList.h>
#include <Foundation/PropertyListBudget.h>

#include <optional>
#include <string>
#include <string_view>

class XMLPropertyListReader {
public:
    static std::optional<PropertyList> read(std::string_view document);

private:
    explicit XMLPropertyListReader(std::string_view document)
        : text_(document)
    {
    }

    struct Tag {
        std::string_view name;
        bool closed { false }; // <name/>
    };

    std::optional<PropertyList> readDocument();
    std::optional<PropertyList> readValue(const Tag& tag, int depth);
    std::optional<PropertyList> readDictionary(const Tag& tag, int depth);
    std::optional<PropertyList> readArray(const Tag& tag, int depth);
    // The character data of an element up to its end tag: entities and CDATA decoded, comments dropped.
    std::optional<std::string> readText(const Tag& tag);

    void skipSpace();
    // Skips white space, comments, processing instructions and a document type declaration.
    bool skipMisc();
    std::optional<Tag> readStartTag();
    bool readEndTag(std::string_view name);
    bool consume(std::string_view literal);
    bool lookingAt(std::string_view literal) const { return text_.substr(position_, literal.size()) == literal; }
    bool skipPast(std::string_view terminator);
    bool atEnd() const { return position_ >= text_.size(); }

    std::string_view text_;
    size_t position_ { 0 };
    PropertyListBudget budget_;
};
