// What the runtime's chrome costs: building a navigation controller's screen (bars, items, their
// first drawing at 2x), showing and dismissing an alert (text layout, buttons, its window), and
// loading an interface file of a window, a controller and its view.
#include <Foundation/AutoreleasePool.h>
#include <Foundation/RunLoop.h>
#include <UIKit/InterfaceFile.h>
#include <UIKit/UIAlertView.h>
#include <UIKit/UINavigationController.h>

#include <benchmark/benchmark.h>

namespace {

class ResultsScreen : public UIViewController {
public:
    // Runs when the controller's view is first asked for, so the cost of making these four items
    // falls inside the timed loop.
    void viewDidLoad() override
    {
        setToolbarItems({ make<UIBarButtonItem>("Overall Evaluation", UIBarButtonItemStyleDone, this, std::nullopt),
            make<UIBarButtonItem>("Other Apps", UIBarButtonItemStyleDone, this, std::nullopt) });
        navigationItem()->setLeftBarButtonItem(make<UIBarButtonItem>(UIBarButtonSystemItemRefresh, this, std::nullopt).get());
        navigationItem()->setRightBarButtonItem(make<UIBarButtonItem>("Tips", UIBarButtonItemStylePlain, this, std::nullopt).get());
    }
};

// Draws a layer tree's content the way the compositor asks for it.
void drawTree(CALayer* layer)
{
    // Asking for the contents is what makes a layer draw; DoNotOptimize keeps the otherwise unused
    // result from being optimized away. The walk then goes down through the sublayers, parents
    // first.
    benchmark::DoNotOptimize(layer->contentsAtScale(2));
    for (const Ref<CALayer>& sublayer : layer->sublayers())
        drawTree(sublayer.get());
}

void BM_NavigationControllerScreen(benchmark::State& state)
{
    for (auto _ : state) {
        // A pool for each iteration, so autoreleased objects are freed within it and do not pile
        // up over the run.
        AutoreleasePool pool;
        auto root = make<ResultsScreen>();
        root->setTitle("Quorvane");
        auto navigation = make<UINavigationController>(root.get());
        // A navigation controller hides its toolbar by default; without this the screen would lack
        // the bar that is drawn below.
        navigation->setToolbarHidden(false);
        navigation->navigationBar()->setTintColor(UIColor::blackColor().get());
        navigation->toolbar()->setTintColor(UIColor::blackColor().get());
        UIView* view = navigation->view();
        // Layout comes before drawing, so that the bars are drawn at their final sizes with their
        // items in place.
        view->layoutIfNeeded();
        drawTree(navigation->navigationBar()->layer());
        drawTree(navigation->toolbar()->layer());
    }
}
BENCHMARK(BM_NavigationControllerScreen)->Unit(benchmark::kMicrosecond);

void BM_AlertShowAndDismiss(benchmark::State& state)
{
    for (auto _ : state) {
        AutoreleasePool pool;
        auto alert = make<UIAlertView>("Yellow",
            "Your device preformed decently in this area, but you may want to reboot, or try one of our tips.", nullptr, "Okay",
            std::vector<std::string> {});
        alert->show();
        drawTree(alert->layer());
        // Dismissed without animation, so that no iteration has to wait for a fade or leaves one
        // running into the next.
        alert->dismissWithClickedButtonIndexAnimated(0, false);
    }
    // Clears the shared main run loop for the benchmarks that follow; after the loop, it is not
    // timed.
    RunLoop::main().reset();
}
BENCHMARK(BM_AlertShowAndDismiss)->Unit(benchmark::kMicrosecond);

PropertyList interfaceFile()
{
    using Dictionary = PropertyList::Dictionary;
    using Array = PropertyList::Array;
    // Objects refer to each other by id: the controller's view outlet names "content", which is
    // listed after it, so the reference can be resolved only once the later object is known. The
    // content frame leaves 44 points above and below on a 480 point screen: 44 + 392 + 44.
    return Dictionary { { "objects",
        Array { Dictionary { { "id", "window" }, { "class", "UIWindow" }, { "settings", Dictionary { { "backgroundColor", "black" } } } },
            Dictionary { { "id", "controller" }, { "class", "UIViewController" }, { "settings", Dictionary { { "title", "Quorvane" } } },
                { "outlets", Dictionary { { "view", "content" } } } },
            Dictionary { { "id", "content" }, { "class", "UIView" },
                { "settings", Dictionary { { "frame", Array { 0, 44, 320, 392 } }, { "backgroundColor", Array { 0.9, 0.9, 0.95, 1.0 } }, { "tag", 7 } } } } } } };
}

void BM_InterfaceFileLoad(benchmark::State& state)
{
    // Built once outside the loop, so the timing covers loading the description and not putting it
    // together.
    PropertyList contents = interfaceFile();
    std::string problem;
    for (auto _ : state) {
        auto file = InterfaceFile::load(contents, problem);
        benchmark::DoNotOptimize(file);
    }
}
BENCHMARK(BM_InterfaceFileLoad)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
