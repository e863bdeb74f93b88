/*
 * Loads a URL's bytes while the calling thread waits, or gives none after logging why. The public
 * call takes one copy of the shared settings, picks the size cap for the kind and branches on the
 * scheme: http and https go to libcurl, file URLs to a reader confined to the bundle's resources.
 * Each transfer has its own curl handle and body buffer, so concurrent loads share just the
 * mutex-guarded settings and the one-time curl setup.
 */
#include <Foundation/URLLoader.h>

#include <Foundation/NSBundle.h>
#include <Foundation/NSLog.h>
#include <Foundation/NSURL.h>

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace {

std::mutex settingsMutex;
URLLoader::Settings currentSettings;

// Passed to collect() as its context. The byte count stays at or below limit, so limit minus size
// cannot wrap around. overLimit tells fetch() that collect() itself stopped the transfer.
struct Body {
    std::vector<uint8_t> bytes;
    size_t limit;
    bool overLimit { false };
};

// curl stops a body that announces a size past the cap by itself, but not one of unknown length.
size_t collect(char* data, size_t size, size_t count, void* context)
{
    auto* body = static_cast<Body*>(context);
    size_t length = size * count;
    if (length > body->limit - body->bytes.size()) {
        // Returning fewer bytes than were offered makes curl abort, and it reports just a write
        // error; the flag keeps the real reason.
        body->overLimit = true;
        return 0;
    }
    body->bytes.insert(body->bytes.end(), data, data + length);
    return length;
}

// URLs come from the network: the log gets them without a password and at a bounded length.
std::string loggable(const NSURL& url)
{
    std::string text = url.absoluteString();
    size_t authority = text.find("://");
    if (authority != std::string::npos) {
        // Only an @ before the path, query or fragment separates a login from the host, so the
        // search runs backwards from there: user:pw@host/a@b is logged as ***@host/a@b.
        size_t end = text.find_first_of("/?#", authority + 3);
        size_t at = text.rfind('@', end);
        if (at != std::string::npos && at > authority)
            text.replace(authority + 3, at - authority - 3, "***");
    }
    constexpr size_t limit = 300;
    if (text.size() > limit)
        text = text.substr(0, limit) + "...";
    return text;
}

void logFailure(const NSURL& url, const std::string& reason)
{
    NSLog("Could not load %s: %s", loggable(url).c_str(), reason.c_str());
}

// Rounds to the nearest millisecond, so 0.25 gives 250. Zero and negative settings become 1,
// because curl takes a timeout of 0 as its default or as no limit.
long milliseconds(double seconds)
{
    return seconds <= 0 ? 1 : static_cast<long>(seconds * 1000.0 + 0.5);
}

}

// Returns a copy made under the lock, so a load keeps the same limits from start to end even if
// another thread calls setSettings() meanwhile.
URLLoader::Settings URLLoader::settings()
{
    std::lock_guard lock(settingsMutex);
    return currentSettings;
}

void URLLoader::setSettings(const Settings& settings)
{
    std::lock_guard lock(settingsMutex);
    currentSettings = settings;
}

std::optional<std::vector<uint8_t>> URLLoader::contentsOfURL(const NSURL* url, Kind kind)
{
    if (!url)
        return std::nullopt;
    Settings current = settings();
    const std::string& scheme = url->scheme();
    if (scheme == "http" || scheme == "https")
        return fetch(*url, current, current.limit(kind));
    if (scheme == "file")
        return readBundleFile(*url, current.limit(kind));
    logFailure(*url, "refused: the scheme is not http or https");
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> URLLoader::fetch(const NSURL& url, const Settings& settings, size_t limit)
{
    static std::once_flag initialized;
    // The global setup must happen once, before any handle is made; call_once makes threads that
    // arrive together wait for it.
    std::call_once(initialized, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        logFailure(url, "could not start a transfer");
        return std::nullopt;
    }
    Body body { {}, limit };
    char error[CURL_ERROR_SIZE] = "";
    // Loopback hosts never go through a proxy; other hosts follow the environment's settings.
    std::string noProxy = "localhost,127.0.0.1,::1";
    // Setting CURLOPT_NOPROXY replaces what curl would read from no_proxy, so the environment's
    // list is appended here to stay in force.
    if (const char* configured = std::getenv("no_proxy"); configured && *configured)
        noProxy += std::string(",") + configured;
    CURL* handle = curl.get();
    // curl copies string options, so the temporary string may die at the end of this statement.
    // The write context and the error buffer are not copied and must outlive the transfer.
    curl_easy_setopt(handle, CURLOPT_URL, url.absoluteString().c_str());
    // Without this, curl may use signals for name lookup timeouts, which does not work in a
    // program with several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, settings.maxRedirects);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(settings.connectTimeout));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, milliseconds(settings.totalTimeout));
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
    curl_easy_setopt(handle, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Quorvane/1.0");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);

    CURLcode result = curl_easy_perform(handle);
    // Tested before the general failure, since a stop by collect() also arrives here as an error
    // code, with a less useful message.
    if (body.overLimit || result == CURLE_FILESIZE_EXCEEDED) {
        logFailure(url, "larger than " + std::to_string(limit) + " bytes");
        return std::nullopt;
    }
    if (result != CURLE_OK) {
        logFailure(url, *error ? error : curl_easy_strerror(result));
        return std::nullopt;
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // To curl, an error page is a successful transfer, so the status decides. A 2xx answer without
    // a body gives an empty vector, not none.
    if (status < 200 || status > 299) {
        logFailure(url, "HTTP status " + std::to_string(status));
        return std::nullopt;
    }
    return std::move(body.bytes);
}

std::optional<std::vector<uint8_t>> URLLoader::readBundleFile(const NSURL& url, size_t limit)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path resources = fs::canonical(NSBundle::mainBundle()->resourcePath(), error);
    // The second lookup is skipped after a failed first one, because a success would clear the
    // error. Resolving both paths removes symbolic links and "..", so a link that leads out of the
    // resources is compared by its real place.
    fs::path file = error ? fs::path() : fs::canonical(url.path(), error);
    // Compares whole path components, not characters: /app/Res is a prefix of /app/Res/a.png but
    // not of /app/Res2/a.png.
    auto [outside, unused] = std::mismatch(resources.begin(), resources.end(), file.begin(), file.end());
    bool local = !url.host() || url.host()->empty() || *url.host() == "localhost";
    if (error || !local || outside != resources.end() || file == resources) {
        logFailure(url, "refused: a file URL outside the bundle's resources");
        return std::nullopt;
    }
    uintmax_t size = fs::is_regular_file(file, error) ? fs::file_size(file, error) : 0;
    if (error || !fs::is_regular_file(file) || size > limit) {
        logFailure(url, error ? error.message() : "not a file of at most " + std::to_string(limit) + " bytes");
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The buffer was sized from the earlier size query, so a file that has become shorter since
    // then is refused rather than returned with trailing zeros.
    if (static_cast<uintmax_t>(stream.gcount()) != size) {
        logFailure(url, "could not read the file");
        return std::nullopt;
    }
    return bytes;
}
