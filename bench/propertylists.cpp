// The cost of reading a promotion list in either form, and of saving a user-defaults change
// (each change rewrites and fsyncs the whole file).
#include <Foundation/NSUserDefaults.h>
#include <Foundation/PropertyList.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// Builds a dictionary of dictionaries, keyed "promo-0", "promo-1" and so on. The urgent flag is
// true where i is a multiple of 7, so 10 entries give two urgent ones, 0 and 7. The ampersand in
// the description has to be escaped in the XML form, so that reader also has an entity to resolve
// in each entry.
PropertyList promotionList(int entries)
{
    PropertyList::Dictionary list;
    for (int i = 0; i < entries; ++i)
        list["promo-" + std::to_string(i)] = PropertyList::Dictionary {
            { "title", "Promotion number " + std::to_string(i) },
            { "description", "A few words about what this app does & why it is good." },
            { "image", "https://quorvane.example/images/" + std::to_string(i) + ".png" },
            { "urgent", i % 7 == 0 },
            { "link", "https://quorvane.example/apps/" + std::to_string(i) },
        };
    return PropertyList(std::move(list));
}

void BM_ReadXML(benchmark::State& state)
{
    // Built and serialized before the loop, so that only the parsing is timed.
    std::string document = promotionList(static_cast<int>(state.range(0))).toXML();
    for (auto _ : state)
        benchmark::DoNotOptimize(PropertyList::fromBytes(document));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(document.size()));
}
BENCHMARK(BM_ReadXML)->Arg(10)->Arg(1000);

void BM_ReadBinary(benchmark::State& state)
{
    std::string document = promotionList(static_cast<int>(state.range(0))).toBinary();
    for (auto _ : state)
        benchmark::DoNotOptimize(PropertyList::fromBytes(document));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(document.size()));
}
BENCHMARK(BM_ReadBinary)->Arg(10)->Arg(1000);

void BM_UserDefaultsSetBool(benchmark::State& state)
{
    // The process id keeps two runs at the same time out of each other's directory.
    auto directory = std::filesystem::temp_directory_path() / ("quorvane-bench-defaults-" + std::to_string(getpid()));
    NSUserDefaults::setStoragePath((directory / "defaults.plist").string());
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    // Fills the store before timing: with an argument of 1000, each timed save carries 1000 flags
    // besides the toggled one.
    for (int i = 0; i < state.range(0); ++i)
        defaults->setBoolForKey(true, "flag-" + std::to_string(i));
    bool value = false;
    for (auto _ : state) {
        // Flipped first, so that consecutive iterations store different values and a save is a
        // real change.
        value = !value;
        defaults->setBoolForKey(value, "toggled");
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(BM_UserDefaultsSetBool)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
