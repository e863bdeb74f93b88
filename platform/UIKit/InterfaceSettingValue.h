// How an interface file's property-list value becomes the argument of a setting's setter:
// numbers (and enumerations), booleans, strings, points, sizes, rectangles ([x, y, w, h]) and
// colours ([red, green, blue, alpha] in 0..1, or a name: "black", "white", "clear", ...). A type
// that other code wants to set from interface files gets a specialisation of its own.
#pragma once

#include <CoreGraphics/CGGeometry.h>
#include <Foundation/PropertyList.h>
#include <UIKit/UIColor.h>

#include <array>
#include <optional>
#include <string>
#include <type_traits>

// Turns one property-list value into the C++ type a setter takes, with the conversion picked at
// compile time from that type. A specialisation offers `from`, whose optional is empty when the
// value does not fit, and `expected`, the words for what would have fitted. Numbers and
// enumerations go through number(), and points, sizes and rectangles through numbers(), which
// calls number() for its elements. This primary template has no body, so a type without a
// specialisation fails to compile; the second parameter is there for enable_if.
template<typename T, typename = void>
struct InterfaceSettingValue;

namespace InterfaceSettingDetail {

// Accepts the integer and real alternatives only, so a boolean is refused rather than read as 0 or
// 1.
inline std::optional<double> number(const PropertyList& value)
{
    if (auto* integer = std::get_if<int64_t>(&value.value()))
        return static_cast<double>(*integer);
    if (auto* real = std::get_if<double>(&value.value()))
        return *real;
    return std::nullopt;
}

// Refuses the whole array unless it has exactly N elements and each is a number: [10, 20, 30] does
// not become a point made of its first two.
template<size_t N>
std::optional<std::array<CGFloat, N>> numbers(const PropertyList& value)
{
    const PropertyList::Array* array = value.array();
    if (!array || array->size() != N)
        return std::nullopt;
    std::array<CGFloat, N> result {};
    for (size_t i = 0; i < N; ++i) {
        auto element = number((*array)[i]);
        if (!element)
            return std::nullopt;
        result[i] = static_cast<CGFloat>(*element);
    }
    return result;
}

}

template<>
struct InterfaceSettingValue<bool> {
    static constexpr const char* expected = "a boolean";
    static std::optional<bool> from(const PropertyList& value)
    {
        if (auto* flag = std::get_if<bool>(&value.value()))
            return *flag;
        return std::nullopt;
    }
};

// Enumerations are written as their numbers.
template<typename T>
struct InterfaceSettingValue<T, std::enable_if_t<std::is_enum_v<T> || (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)>> {
    static constexpr const char* expected = std::is_floating_point_v<T> ? "a number" : "a whole number";
    static std::optional<T> from(const PropertyList& value)
    {
        auto number = InterfaceSettingDetail::number(value);
        if (!number)
            return std::nullopt;
        // The conditional below picks between two traits and only then takes ::type, because
        // underlying_type must not be asked about a type that is not an enumeration.
        if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(*number);
        } else {
            using Integer = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
            // The round trip catches fractions: for an int, 2.5 becomes 2, which differs from 2.5
            // and is refused, while a real 3.0 passes as 3.
            if (*number != static_cast<double>(static_cast<Integer>(*number)))
                return std::nullopt;
            // An enumeration's number is not checked against its enumerators, so a setter can
            // receive a value that has no name.
            return static_cast<T>(static_cast<Integer>(*number));
        }
    }
};

template<>
struct InterfaceSettingValue<std::string> {
    static constexpr const char* expected = "a string";
    static std::optional<std::string> from(const PropertyList& value)
    {
        if (const std::string* text = value.string())
            return *text;
        return std::nullopt;
    }
};

// An optional value is given by giving the value.
template<typename T>
struct InterfaceSettingValue<std::optional<T>> {
    static constexpr const char* expected = InterfaceSettingValue<T>::expected;
    // The outer optional says whether the conversion worked, and the inner one is the setter's
    // argument. A bad value empties the outer one, so it is never mistaken for an unset setting.
    static std::optional<std::optional<T>> from(const PropertyList& value)
    {
        if (auto converted = InterfaceSettingValue<T>::from(value))
            return std::optional<T>(std::move(*converted));
        return std::nullopt;
    }
};

template<>
struct InterfaceSettingValue<CGPoint> {
    static constexpr const char* expected = "an array of two numbers [x, y]";
    static std::optional<CGPoint> from(const PropertyList& value)
    {
        auto n = InterfaceSettingDetail::numbers<2>(value);
        return n ? std::optional(CGPointMake((*n)[0], (*n)[1])) : std::nullopt;
    }
};

template<>
struct InterfaceSettingValue<CGSize> {
    static constexpr const char* expected = "an array of two numbers [width, height]";
    static std::optional<CGSize> from(const PropertyList& value)
    {
        auto n = InterfaceSettingDetail::numbers<2>(value);
        return n ? std::optional(CGSizeMake((*n)[0], (*n)[1])) : std::nullopt;
    }
};

template<>
struct InterfaceSettingValue<CGRect> {
    static constexpr const char* expected = "an array of four numbers [x, y, width, height]";
    static std::optional<CGRect> from(const PropertyList& value)
    {
        auto n = InterfaceSettingDetail::numbers<4>(value);
        return n ? std::optional(CGRectMake((*n)[0], (*n)[1], (*n)[2], (*n)[3])) : std::nullopt;
    }
};

// The setter takes a bare pointer, but `from` hands back a Ref, which keeps the colour alive while
// the caller passes it on.
template<>
struct InterfaceSettingValue<UIColor*> {
    static constexpr const char* expected = "a colour: [red, green, blue, alpha] or a name such as \"white\"";
    static std::optional<Ref<UIColor>> from(const PropertyList& value);
};
