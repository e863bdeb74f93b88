// What the ad strip costs while it shows: one house-ad rotation pass (the list read afresh, two
// views made and faded in), the house ad's gradient background at the phone's scale, and checking
// an ad description the server answered.
#include "MyAdClass/IBSupport/WJHouse.h"

#include <AdKit/GADAdDescription.h>
#include <Foundation/RunLoop.h>
#include <QuartzCore/CALayer.h>

#include <benchmark/benchmark.h>

namespace {

void BM_HouseRotationPass(benchmark::State& state)
{
    ManualClock clock;
    RunLoop::main().setClock(&clock);
    auto house = make<WJHouse>(CGRectMake(0, 0, 320, 50));
    house->go();
    for (auto _ : state) {
        clock.advance(60.0);
        RunLoop::main().runUntil(clock.now());
    }
    RunLoop::main().reset();
    RunLoop::main().setClock(nullptr);
}
BENCHMARK(BM_HouseRotationPass);

void BM_HouseBackground(benchmark::State& state)
{
    auto house = make<WJHouse>(CGRectMake(0, 0, 320, 50));
    house->go();
    for (auto _ : state) {
        house->setNeedsDisplay();
        benchmark::DoNotOptimize(house->layer()->contentsAtScale(2.0));
    }
    RunLoop::main().reset();
}
BENCHMARK(BM_HouseBackground);

void BM_AdDescriptionCheck(benchmark::State& state)
{
    PropertyList answer = PropertyList::Dictionary {
        { "image", "https://ads.example/banner.png" },
        { "link", "https://ads.example/landing?campaign=7" },
    };
    std::string xml = answer.toXML();
    for (auto _ : state) {
        std::string problem;
        benchmark::DoNotOptimize(GADAdDescription::fromAnswer(PropertyList::fromBytes(xml), problem));
    }
}
BENCHMARK(BM_AdDescriptionCheck);

}

BENCHMARK_MAIN();
