// UTF-8 helpers for the property-list readers: what they hand out is always valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace UTF8 {

// Appends a Unicode scalar value; false (and nothing appended) for a surrogate or a value past U+10FFFF.
bool append(std::string& text, char32_t codePoint);
bool isValid(std::string_view text);

}
