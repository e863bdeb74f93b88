// The cost the results screen's decorations add: a scroll step of the shadowed table beside one
// of a plain table (the layout pass runs at every step), and one draw of a bar's grey gradient.
#include "support/Canvas.h"

#include "Classes/BarGradient.h"
#include "Classes/ShadowedTableView.h"

#include <Foundation/AutoreleasePool.h>
#include <UIKit/UIWindow.h>

#include <benchmark/benchmark.h>

namespace {

class PlainRows : public NSObject, public UITableViewDataSource {
public:
    explicit PlainRows(int count)
        : count_(count)
    {
    }
    int tableViewNumberOfRowsInSection(UITableView*, int) override { return count_; }
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* tableView, NSIndexPath*) override
    {
        Ref<UITableViewCell> cell = tableView->dequeueReusableCellWithIdentifier("i");
        return cell ? cell : make<UITableViewCell>(UITableViewCellStyleDefault, "i");
    }

private:
    int count_;
};

// Steps of 3 points down a table of the rows, 416 points high, and back to the top at the end:
// the top and bottom shadows come and go on the way.
template<typename Table>
void scrollSteps(benchmark::State& state)
{
    AutoreleasePool pool;
    auto rows = make<PlainRows>(static_cast<int>(state.range(0)));
    auto window = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    Ref<Table> table = make<Table>(CGRectMake(0, 0, 320, 416));
    table->setDataSource(rows.get());
    window->addSubview(table.get());
    window->setHidden(false);
    window->layoutTreeIfNeeded();
    CGFloat limit = table->contentSize().height - 416, y = 0;
    for (auto _ : state) {
        y = y + 3 > limit ? -30 : y + 3;
        table->setContentOffset(CGPointMake(0, y));
    }
}

void BM_PlainTableScrollStep(benchmark::State& state)
{
    scrollSteps<UITableView>(state);
}
BENCHMARK(BM_PlainTableScrollStep)->Arg(20)->Arg(1000);

void BM_ShadowedTableScrollStep(benchmark::State& state)
{
    scrollSteps<ShadowedTableView>(state);
}
BENCHMARK(BM_ShadowedTableScrollStep)->Arg(20)->Arg(1000);

void BM_BarGradientDraw(benchmark::State& state)
{
    Canvas canvas(640, 88, 2);
    for (auto _ : state)
        drawBarGradient(canvas.context(), CGRectMake(0, 0, 320, 44));
}
BENCHMARK(BM_BarGradientDraw)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
