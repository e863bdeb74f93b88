// The cost of scheduling, firing and cancelling delayed performs on the main run loop.
#include <Foundation/RunLoop.h>

#include <benchmark/benchmark.h>

namespace {

class Target : public NSObject {
public:
    void tick() { ++ticks; }
    long ticks = 0;
};

void BM_ScheduleAndFire(benchmark::State& state)
{
    ManualClock clock;
    RunLoop::main().setClock(&clock);
    auto target = make<Target>();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            target->performSelectorWithObjectAfterDelay(SEL(Target, tick), nullptr, i * 0.001);
        clock.advance(count);
        RunLoop::main().runUntil(clock.now());
    }
    state.SetItemsProcessed(state.iterations() * count);
    RunLoop::main().setClock(nullptr);
}
BENCHMARK(BM_ScheduleAndFire)->Arg(1000)->Arg(10000);

// Cancelling by target with many requests pending must not be quadratic.
void BM_CancelByTarget(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<Ref<Target>> targets;
    for (int i = 0; i < 16; ++i)
        targets.push_back(make<Target>());
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i)
            targets[i % targets.size()]->performSelectorWithObjectAfterDelay(SEL(Target, tick), nullptr, 60.0 + i);
        state.ResumeTiming();
        for (auto& target : targets)
            NSObject::cancelPreviousPerformRequestsWithTarget(target.get());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CancelByTarget)->Arg(1000)->Arg(10000)->Arg(100000);

// A banner's fade-out is cancelled by target, selector and argument: the cost of finding one
// request among many pending for the same target (each compared with isEqual).
void BM_CancelOneBySelectorAndArgument(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    auto target = make<Target>();
    std::vector<Ref<NSObject>> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(make<NSObject>());
        target->performSelectorWithObjectAfterDelay(SEL(Target, tick), arguments.back().get(), 60.0 + i);
    }
    size_t next = 0;
    for (auto _ : state) {
        NSObject* argument = arguments[next++ % arguments.size()].get();
        NSObject::cancelPreviousPerformRequestsWithTargetSelectorObject(target.get(), SEL(Target, tick), argument);
        state.PauseTiming();
        target->performSelectorWithObjectAfterDelay(SEL(Target, tick), argument, 60.0);
        state.ResumeTiming();
    }
    NSObject::cancelPreviousPerformRequestsWithTarget(target.get());
}
BENCHMARK(BM_CancelOneBySelectorAndArgument)->Arg(10)->Arg(10000);

}

BENCHMARK_MAIN();
