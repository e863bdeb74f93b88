// What reusing banner views saves: building a banner with its whole look, against one whole showing
// (post, fade in, display, fade out, removal) of a notification in a pooled view, on a manual clock.
#include "Classes/HXGrowlManager.h"
#include "Classes/HXGrowlNotification.h"
#include "Classes/HXGrowlNotificationButton.h"

#include <Foundation/AutoreleasePool.h>
#include <Foundation/Clock.h>
#include <Foundation/RunLoop.h>
#include <UIKit/UIWindow.h>

#include <benchmark/benchmark.h>

namespace {

void BM_ConstructBanner(benchmark::State& state)
{
    AutoreleasePool pool;
    HXGrowlManager* manager = HXGrowlManager::sharedManager();
    for (auto _ : state) {
        Ref<HXGrowlNotificationButton> banner = manager->constructButton();
        benchmark::DoNotOptimize(banner.get());
    }
}
BENCHMARK(BM_ConstructBanner);

void BM_ShowingInAPooledView(benchmark::State& state)
{
    AutoreleasePool pool;
    ManualClock clock;
    RunLoop::main().setClock(&clock);
    auto window = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    HXGrowlManager* manager = HXGrowlManager::sharedManager();
    manager->setWindow(window.get());
    auto notification = make<HXGrowlNotification>("Quorvane Pro", "Six new workloads", nullptr, nullptr, nullptr);
    double showingTime = manager->fadeInTime() + manager->displayTime() + manager->fadeOutTime();
    for (auto _ : state) {
        manager->postNotification(notification.get());
        RunLoop::main().runUntil(clock.now() + showingTime + 1e-6);
    }
    manager->resetForTesting();
    manager->setWindow(nullptr);
    RunLoop::main().setClock(nullptr);
}
BENCHMARK(BM_ShowingInAPooledView);

}

BENCHMARK_MAIN();
