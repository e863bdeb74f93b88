// What property lists hold: dictionaries, arrays, strings, integers, reals, booleans, dates, data.
// Read from and written to the XML and binary forms. Reading is bounded (size, nesting, how much
// a document may expand to), since property lists arrive from the network.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class NSURL;

class PropertyList {
public:
    using Dictionary = std::map<std::string, PropertyList>;
    using Array = std::vector<PropertyList>;
    using Data = std::vector<uint8_t>;
    struct Date {
        double secondsSince1970 { 0 };
        bool operator==(const Date&) const = default;
    };
    using Value = std::variant<std::string, int64_t, double, bool, Date, Data, Array, Dictionary>;

    PropertyList()
        : value_(std::string())
    {
    }
    PropertyList(Value value)
        : value_(std::move(value))
    {
    }
    PropertyList(const char* text)
        : value_(std::string(text))
    {
    }
    PropertyList(std::string text)
        : value_(std::move(text))
    {
    }
    PropertyList(int value)
        : value_(int64_t { value })
    {
    }
    PropertyList(int64_t value)
        : value_(value)
    {
    }
    PropertyList(double value)
        : value_(value)
    {
    }
    PropertyList(bool value)
        : value_(value)
    {
    }
    PropertyList(Array array)
        : value_(std::move(array))
    {
    }
    PropertyList(Dictionary dictionary)
        : value_(std::move(dictionary))
    {
    }
    PropertyList(Date date)
        : value_(date)
    {
    }
    PropertyList(Data data)
        : value_(std::move(data))
    {
    }

    const Value& value() const { return value_; }
    bool operator==(const PropertyList&) const = default;

    // Typed views: none when the value is of another type.
    const std::string* string() const { return std::get_if<std::string>(&value_); }
    const Dictionary* dictionary() const { return std::get_if<Dictionary>(&value_); }
    const Array* array() const { return std::get_if<Array>(&value_); }
    const Data* data() const { return std::get_if<Data>(&value_); }
    // The entry under a key of a dictionary; none for another type or a missing key.
    const PropertyList* objectForKey(const std::string& key) const;
    // The string under a key of a dictionary; none when missing or not a string.
    const std::string* stringForKey(const std::string& key) const;

    // The platform's boolValue: booleans as they are, numbers by being non-zero, strings by their
    // first significant character (Y, y, T, t or a digit 1 to 9, after spaces, a sign and zeros).
    // Anything else is false.
    bool boolValue() const;
    // The platform's doubleValue: numbers as they are, strings by their leading decimal number.
    double doubleValue() const;

    // What a reader accepts. Deeper nesting, a larger input or a document that expands past these
    // (a binary list may name one object many times) is a parse error.
    static constexpr int maxDepth = 64;
    static constexpr size_t maxInputBytes = 16 * 1024 * 1024;
    static constexpr size_t maxObjects = 1 << 19;
    static constexpr size_t maxPayloadBytes = 32 * 1024 * 1024;

    // Either form, told apart by the content. None on a parse error.
    static std::optional<PropertyList> fromBytes(const uint8_t* bytes, size_t length);
    static std::optional<PropertyList> fromBytes(const std::string& bytes);
    // None when the file cannot be read (missing, not a regular file, too large) or does not parse.
    static std::optional<PropertyList> fromFile(const std::string& path);
    // Fetched with the property-list size cap (see URLLoader). None on any failure.
    static std::optional<PropertyList> fromURL(const NSURL* url);
    // What a read gave, when it is of type T (a Dictionary, an Array, ...); none otherwise.
    template<typename T>
    static std::optional<T> rootOfType(std::optional<PropertyList> list)
    {
        if (T* root = list ? std::get_if<T>(&list->value_) : nullptr)
            return std::move(*root);
        return std::nullopt;
    }

    std::string toXML() const;
    std::string toBinary() const;
    // Whether the written forms keep it whole: no string or key may hold NUL, which they would cut.
    bool isWritable() const;

private:
    Value value_;
};

// The leading decimal number of a string, as the platform's doubleValue reads it ("4.3.3" gives 4.3).
double leadingDouble(const std::string& text);
