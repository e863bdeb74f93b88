/*
 * Parses absolute URLs by hand and compares them. URLWithString checks the characters first, then
 * cuts the text into scheme, host and path, and makes an object only if nothing was refused. The
 * text is kept as given beside the lower-cased scheme and host, and the path stays escaped until
 * path() decodes it.
 */
#include <Foundation/NSURL.h>

#include <cctype>

namespace {

bool isAllowed(unsigned char c)
{
    static constexpr std::string_view others = "-._~:/?#[]@!$&'()*+,;=%";
    return std::isalnum(c) || others.find(static_cast<char>(c)) != std::string_view::npos;
}

// Gives -1 for a character that is no hex digit; callers test for a negative result before using
// the value.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string lowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}

Ref<NSURL> NSURL::URLWithString(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (!isAllowed(c))
            return nullptr;
        // An escape needs two hex digits after it: in "a%4" the sign is at 1, and 1 + 2 reaches
        // the size 3, so the text is refused.
        if (c == '%' && (i + 2 >= text.size() || hexValue(text[i + 1]) < 0 || hexValue(text[i + 2]) < 0))
            return nullptr;
    }
    // scheme = letter *( letter / digit / "+" / "-" / "." ) ":"
    size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return nullptr;
    for (size_t i = 1; i < colon; ++i) {
        char c = text[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return nullptr;
    }
    std::string scheme = lowered(text.substr(0, colon));
    std::string rest = text.substr(colon + 1);
    std::optional<std::string> host;
    if (rest.starts_with("//")) {
        size_t end = rest.find_first_of("/?#", 2);
        std::string authority = rest.substr(2, end == std::string::npos ? std::string::npos : end - 2);
        rest = end == std::string::npos ? "" : rest.substr(end);
        // User information goes first, since a colon in it would otherwise cut the host short:
        // "u:p@h:80" becomes "h:80".
        if (size_t at = authority.rfind('@'); at != std::string::npos)
            authority.erase(0, at + 1);
        // Colons inside brackets belong to the address, not to a port: "[::1]:80" gives "::1".
        if (authority.starts_with("[")) {
            size_t close = authority.find(']');
            if (close == std::string::npos)
                return nullptr;
            host = authority.substr(1, close - 1);
        } else {
            host = authority.substr(0, authority.find(':'));
        }
        *host = lowered(*host);
        // Web URLs name a host; only a file URL may leave it empty ("file:///etc").
        if (host->empty() && (scheme == "http" || scheme == "https"))
            return nullptr;
    } else if (rest.empty()) {
        return nullptr;
    }
    std::string path = rest.substr(0, rest.find_first_of("?#"));
    return Ref<NSURL>::adopt(new NSURL(text, std::move(scheme), std::move(host), std::move(path)));
}

std::string NSURL::path() const
{
    std::string decoded;
    for (size_t i = 0; i < path_.size(); ++i) {
        if (path_[i] == '%' && i + 2 < path_.size() && hexValue(path_[i + 1]) >= 0 && hexValue(path_[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, a slash.
            decoded += static_cast<char>(hexValue(path_[i + 1]) * 16 + hexValue(path_[i + 2]));
            i += 2;
        } else {
            decoded += path_[i];
        }
    }
    return decoded;
}

bool NSURL::isEqual(const NSObject* other) const
{
    auto* url = dynamic_cast<const NSURL*>(other);
    return url && url->text_ == text_;
}
