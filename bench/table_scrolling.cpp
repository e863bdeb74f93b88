// The cost of a table's scroll step (the offset moves, the table lays out, a row now and then takes
// a reused cell), with and without compositing the frame at 2x, and of reloading a section of six
// rows, as the results screen does after every run.
#include <Foundation/AutoreleasePool.h>
#include <Foundation/RunLoop.h>
#include <QuartzCore/CARenderer.h>
#include <UIKit/UIImage.h>
#include <UIKit/UITableView.h>
#include <UIKit/UIWindow.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Serves count_ rows from reused cells. What is the same for all rows is set once, when a cell is
// created; what depends on the row is set on each request.
class Rows : public NSObject, public UITableViewDataSource {
public:
    explicit Rows(int count)
        : count_(count)
    {
    }
    int tableViewNumberOfRowsInSection(UITableView*, int) override { return count_; }
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* tableView, NSIndexPath* indexPath) override
    {
        Ref<UITableViewCell> cell = tableView->dequeueReusableCellWithIdentifier("i");
        // Nothing to reuse under this identifier, so a cell is created. Its fonts stay with it
        // through later reuse and need no setting again.
        if (!cell) {
            cell = make<UITableViewCell>(UITableViewCellStyleSubtitle, "i");
            cell->textLabel()->setFont(UIFont::systemFontOfSize(10).get());
            cell->detailTextLabel()->setFont(UIFont::systemFontOfSize(9).get());
        }
        // A reused cell still shows its previous row, so text and image must be replaced on every
        // path.
        cell->textLabel()->setText("100000 Multiplications " + std::to_string(indexPath->row()) + " Secs");
        cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
        // Odd rows get the red picture and even rows the green one, so row 0 is green and row 1
        // red.
        cell->imageView()->setImage(UIImage::imageNamed(indexPath->row() % 2 ? "redOne.png" : "greenOne.png").get());
        return cell;
    }

private:
    int count_;
};

// The order of the members matters: the pool is constructed first and destroyed last, around
// everything the others autorelease, and the source outlives the table that was given a plain
// pointer to it.
struct Screen {
    explicit Screen(int rows)
        : source(make<Rows>(rows))
    {
        table->setDataSource(source.get());
        window->addSubview(table.get());
        window->makeKeyAndVisible();
        // Does the first layout here, outside any timed loop.
        window->layoutTreeIfNeeded();
    }
    AutoreleasePool pool;
    Ref<Rows> source;
    Ref<UIWindow> window = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    Ref<UITableView> table = make<UITableView>(CGRectMake(0, 0, 320, 416));
};

void BM_TableScrollStep(benchmark::State& state)
{
    Screen screen(1000);
    // The furthest offset that still fills the table's 416 points with content.
    CGFloat limit = screen.table->contentSize().height - 416, y = 0;
    for (auto _ : state) {
        // Jumps back to the top once a step would pass the limit: with a limit of 1000, 999 is
        // followed by 0, not 1002.
        y = y + 3 > limit ? 0 : y + 3;
        screen.table->setContentOffset(CGPointMake(0, y));
    }
}
BENCHMARK(BM_TableScrollStep);

void BM_TableScrollStepComposited(benchmark::State& state)
{
    Screen screen(1000);
    CARenderer renderer(2);
    // 640 by 960 pixels is the 320 by 480 point window at the renderer's scale of 2.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960);
    cairo_t* cairo = cairo_create(surface);
    CGFloat limit = screen.table->contentSize().height - 416, y = 0;
    for (auto _ : state) {
        y = y + 3 > limit ? 0 : y + 3;
        screen.table->setContentOffset(CGPointMake(0, y));
        // Brings the layers to the new offset before they are drawn, so the frame shows this step.
        screen.window->layoutTreeIfNeeded();
        renderer.render(screen.window->layer(), cairo);
    }
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_TableScrollStepComposited)->Unit(benchmark::kMicrosecond);

void BM_ReloadSixRows(benchmark::State& state)
{
    Screen screen(6);
    auto section = NSIndexSet::indexSetWithIndex(0);
    for (auto _ : state)
        screen.table->reloadSectionsWithRowAnimation(section.get(), UITableViewRowAnimationNone);
}
BENCHMARK(BM_ReloadSixRows);

}

BENCHMARK_MAIN();
