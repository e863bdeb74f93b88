// The promotion list as a hostile server could serve it: the bytes go through the launch's own
// load (the property-list cap, both readers, the dictionary root) and walk (entries, flags, images,
// the hand-overs), with real user defaults. Nothing may crash, and every promotion the walk takes
// up must be flagged on disk afterwards, so no list can lose or tear what the device remembers.
#include "Classes/AppSettings.h"
#include "Classes/WJDownloader.h"
#include "Classes/WJPromotion.h"

#include <Foundation/AutoreleasePool.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSURL.h>
#include <Foundation/NSUserDefaults.h>
#include <Foundation/RunLoop.h>
#include <Foundation/URLLoader.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

class Sandbox {
public:
    Sandbox()
    {
        namespace fs = std::filesystem;
        // Memory-backed where there is such a place: the defaults are saved with fsync on every flag.
        fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "quorvane-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        directory_ = pattern;

        // The list is served from a file in the bundle, the one place besides the web that the
        // loader reads. The images it names must not reach the network: every web fetch goes to a
        // proxy on a closed loopback port and fails at once (loopback hosts are fetched directly,
        // and nothing listens on them here).
        NSBundle::mainBundle()->setResourcePath(directory_.string());
        setenv(AppSettings::promotionListURLVariable, ("file://" + listPath()).c_str(), 1);
        for (const char* variable : { "http_proxy", "https_proxy", "all_proxy", "HTTPS_PROXY", "ALL_PROXY" })
            setenv(variable, "http://127.0.0.1:9", 1);
        unsetenv("no_proxy");
        unsetenv("NO_PROXY");
        URLLoader::Settings settings = URLLoader::settings();
        settings.connectTimeout = 0.2;
        settings.totalTimeout = 0.5;
        URLLoader::setSettings(settings);
        RunLoop::main().bindToCurrentThread();
    }
    ~Sandbox() { std::filesystem::remove_all(directory_); }

    std::string listPath() const { return (directory_ / "WJPromo.plist").string(); }
    std::string defaultsPath() const { return (directory_ / "defaults.plist").string(); }

private:
    std::filesystem::path directory_;
};

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "promotion-list: %s\n", what);
    std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Sandbox sandbox;
    AutoreleasePool pool;

    std::ofstream(sandbox.listPath(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                               static_cast<std::streamsize>(size));
    std::filesystem::remove(sandbox.defaultsPath());
    NSUserDefaults::setStoragePath(sandbox.defaultsPath());

    WJDownloader::shared()->startAll();
    // The hand-overs wait in the main thread's inbox; showing them is the banners' and alerts' own
    // business, and they would pile up across runs.
    RunLoop::main().reset();

    // What the walk must have taken up: every entry that reads as a promotion, once per title.
    std::set<std::string> titles;
    Ref<NSURL> listURL = NSURL::URLWithString("file://" + sandbox.listPath());
    if (auto list = NSDictionary::dictionaryWithContentsOfURL(listURL.get())) {
        for (const auto& [key, entry] : *list) {
            if (Ref<WJPromotion> promotion = WJPromotion::promotionWithEntry(entry))
                titles.insert(promotion->title());
        }
    }
    auto saved = PropertyList::rootOfType<PropertyList::Dictionary>(PropertyList::fromFile(sandbox.defaultsPath()));
    if (titles.empty()) {
        if (saved && !saved->empty())
            fail("flags were set for a list without promotions");
        return 0;
    }
    if (!saved)
        fail("the user defaults did not read back after the walk");
    if (saved->size() != titles.size())
        fail("the user defaults on disk do not hold one flag per title");
    for (const std::string& title : titles) {
        auto flag = saved->find(title);
        if (flag == saved->end() || !flag->second.boolValue())
            fail("a promotion that was taken up is not flagged on disk");
    }
    return 0;
}
