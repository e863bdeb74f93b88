/*
 * Formats printf-style text into a std::string in two passes: the first only measures, the second
 * writes into a string of that size.
 */
#include <Foundation/NSString.h>

#include <cstdio>

std::string NSString::stringWithFormat(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = stringWithFormatArguments(format, arguments);
    va_end(arguments);
    return text;
}

std::string NSString::stringWithFormatArguments(const char* format, va_list arguments)
{
    // Measuring uses up its list, so it walks a copy.
    va_list measuring;
    va_copy(measuring, arguments);
    int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length <= 0)
        return {};
    std::string text(static_cast<size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}
