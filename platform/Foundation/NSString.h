// Strings are std::string (UTF-8); this holds the platform's operations that make them, such as
// formatting with printf directives ("%f" prints six digits after the decimal point).
#pragma once

#include <cstdarg>
#include <string>

class NSString {
public:
    NSString() = delete;
    static std::string stringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static std::string stringWithFormatArguments(const char* format, va_list arguments)
        __attribute__((format(printf, 1, 0)));
};
