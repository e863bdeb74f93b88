// Synchronous loading of a URL's contents, for any thread: http and https through libcurl with
// certificate checks, bounded redirects (to http and https only), connect and total timeouts and
// a size cap per kind of download; file URLs only inside the bundle's resources. A refused or
// failed load gives none and one log line naming the URL and the reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class NSURL;

class URLLoader {
public:
    enum class Kind {
        PropertyList,
        Image,
    };

    struct Settings {
        size_t propertyListLimit { 1024 * 1024 };
        size_t imageLimit { 8 * 1024 * 1024 };
        double connectTimeout { 10.0 };
        double totalTimeout { 30.0 };
        long maxRedirects { 5 };

        size_t limit(Kind kind) const { return kind == Kind::PropertyList ? propertyListLimit : imageLimit; }
    };

    // Runtime settings, changeable at any time (tests shorten the timeouts and caps).
    static Settings settings();
    static void setSettings(const Settings& settings);

    static std::optional<std::vector<uint8_t>> contentsOfURL(const NSURL* url, Kind kind);

private:
    static std::optional<std::vector<uint8_t>> fetch(const NSURL& url, const Settings& settings, size_t limit);
    static std::optional<std::vector<uint8_t>> readBundleFile(const NSURL& url, size_t limit);
};
