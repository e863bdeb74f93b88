// What the promotion worker costs a launch, with the list read from a file (no network): a walk
// over new promotions, each flagged and so saved to disk, against the usual launch, where every
// promotion was shown before and the walk only reads the flags.
#include "Classes/AppSettings.h"
#include "Classes/WJDownloader.h"

#include <Foundation/AutoreleasePool.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSUserDefaults.h>
#include <Foundation/RunLoop.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A list of urgent promotions (they fetch no image) in a bundle of its own, and a defaults file.
class ServedList {
public:
    explicit ServedList(int count)
    {
        std::string pattern = (fs::temp_directory_path() / "quorvane-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        directory_ = pattern;
        PropertyList::Dictionary list;
        for (int i = 0; i < count; ++i) {
            std::string title = "Promotion " + std::to_string(i);
            list[title] = PropertyList::Dictionary { { "title", title }, { "description", "About " + title },
                                                     { "urgent", true }, { "link", "https://maker.example/" + title } };
        }
        std::ofstream(directory_ / "WJPromo.plist") << PropertyList(list).toXML();
        savedResources_ = NSBundle::mainBundle()->resourcePath();
        NSBundle::mainBundle()->setResourcePath(directory_.string());
        setenv(AppSettings::promotionListURLVariable, ("file://" + (directory_ / "WJPromo.plist").string()).c_str(), 1);
    }
    ~ServedList()
    {
        unsetenv(AppSettings::promotionListURLVariable);
        NSBundle::mainBundle()->setResourcePath(savedResources_);
        fs::remove_all(directory_);
    }
    std::string defaultsPath() const { return (directory_ / "defaults.plist").string(); }

private:
    fs::path directory_;
    std::string savedResources_;
};

void walk()
{
    WJDownloader::shared()->startAll();
    // What the worker handed over is the alerts' business, not the walk's.
    RunLoop::main().reset();
}

void BM_WalkOfNewPromotions(benchmark::State& state)
{
    AutoreleasePool pool;
    ServedList list(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(list.defaultsPath());
        NSUserDefaults::setStoragePath(list.defaultsPath());
        state.ResumeTiming();
        walk();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WalkOfNewPromotions)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_WalkOfShownPromotions(benchmark::State& state)
{
    AutoreleasePool pool;
    ServedList list(static_cast<int>(state.range(0)));
    NSUserDefaults::setStoragePath(list.defaultsPath());
    walk();
    for (auto _ : state)
        walk();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WalkOfShownPromotions)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    RunLoop::main().bindToCurrentThread();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
