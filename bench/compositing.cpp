// Compositing a representative phone screen at 2x: a navigation bar with a gradient, six table rows
// with an image and a text each, a toolbar, the ad strip and three banners. Three cases: every
// layer's content drawn afresh; one frame of a banner fade (contents cached, only composited); and
// a turn in which nothing changed (nothing is drawn).
#include <Display/Screen.h>

#include <UIKit/TextRenderer.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIFont.h>
#include <UIKit/UIGraphics.h>
#include <UIKit/UIWindow.h>

#include <Foundation/AutoreleasePool.h>
#include <Foundation/RunLoop.h>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Takes two RGBA stops, top then bottom, and runs them over the full height. The gradient and
// colour space come from Create functions, so they are owned here and must be released on each
// call.
void drawVerticalGradient(CGContextRef context, CGRect bounds, const CGFloat components[8])
{
    const CGFloat locations[] = { 0, 1 };
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGGradientRef gradient = CGGradientCreateWithColorComponents(space, components, locations, 2);
    CGContextDrawLinearGradient(context, gradient, CGPointMake(CGRectGetMidX(bounds), 0),
                                CGPointMake(CGRectGetMidX(bounds), CGRectGetMaxY(bounds)),
                                kCGGradientDrawsBeforeStartLocation);
    CGGradientRelease(gradient);
    CGColorSpaceRelease(space);
}

// A bar: the grey gradient the app paints its bars with.
class Bar : public UIView {
public:
    using UIView::UIView;
    void drawRect(CGRect) override
    {
        // Opaque greys of 220 / 255 at the top and 100 / 255 at the bottom.
        const CGFloat grey[] = { 0.8627451f, 0.8627451f, 0.8627451f, 1, 0.3921569f, 0.3921569f, 0.3921569f, 1 };
        drawVerticalGradient(UIGraphicsGetCurrentContext(), bounds(), grey);
    }
};

// A picture: a round, shaded disc standing in for a bundle image.
class Picture : public UIView {
public:
    // The hue goes from 0 to 1 and sets the rim colour: red is the hue and green is 1 - hue, so 0
    // gives a green rim and 1 a red one.
    Picture(CGRect frame, CGFloat hue)
        : UIView(frame)
        , hue_(hue)
    {
    }
    void drawRect(CGRect) override
    {
        cairo_t* cairo = UIGraphicsGetCurrentContext()->cairo();
        CGRect box = bounds();
        // The highlight sits up and left of the centre. In a 30 point box it starts around 10.5,
        // 10.5 and spreads to a circle of radius 15 around 15, 15; the disc itself has radius 14,
        // which leaves a point free at the edge.
        cairo_pattern_t* shade = cairo_pattern_create_radial(box.size.width * 0.35, box.size.height * 0.35, 1,
                                                             box.size.width / 2, box.size.height / 2, box.size.width / 2);
        cairo_pattern_add_color_stop_rgb(shade, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(shade, 1, hue_, 1 - hue_, 0.2);
        cairo_arc(cairo, box.size.width / 2, box.size.height / 2, box.size.width / 2 - 1, 0, 2 * M_PI);
        cairo_set_source(cairo, shade);
        cairo_fill(cairo);
        // The context holds its own reference to its source, so this gives up only the one made
        // above.
        cairo_pattern_destroy(shade);
    }

private:
    CGFloat hue_;
};

// One or more lines of text.
class Text : public UIView {
public:
    Text(CGRect frame, std::string text, Ref<UIFont> font, UIColor* color)
        : UIView(frame)
        , text_(std::move(text))
        , font_(std::move(font))
        , color_(color)
    {
    }
    void drawRect(CGRect) override
    {
        // Made anew on every draw, so text layout is part of the cost whenever the layer is
        // redrawn.
        TextRenderer renderer(text_, font_.get(), { bounds().size.width, bounds().size.height }, 0,
                              UILineBreakModeTailTruncation);
        renderer.draw(UIGraphicsGetCurrentContext(), CGPointZero, color_.get());
    }

private:
    std::string text_;
    Ref<UIFont> font_;
    Ref<UIColor> color_;
};

// A banner's box: a dark rounded panel.
class Panel : public UIView {
public:
    using UIView::UIView;
    void drawRect(CGRect) override
    {
        cairo_t* cairo = UIGraphicsGetCurrentContext()->cairo();
        CGRect box = CGRectInset(bounds(), 1, 1);
        double r = 10;
        // Starts without a current point, so no stray line leads to the first arc. The arcs go
        // clockwise from the top right corner, and cairo joins each to the next with a straight
        // edge.
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, box.origin.x + box.size.width - r, box.origin.y + r, r, -M_PI / 2, 0);
        cairo_arc(cairo, box.origin.x + box.size.width - r, box.origin.y + box.size.height - r, r, 0, M_PI / 2);
        cairo_arc(cairo, box.origin.x + r, box.origin.y + box.size.height - r, r, M_PI / 2, M_PI);
        cairo_arc(cairo, box.origin.x + r, box.origin.y + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cairo);
        cairo_set_source_rgba(cairo, 0.1, 0.1, 0.1, 0.85);
        // Preserves the path, which the stroke below uses again; a plain fill would clear it.
        cairo_fill_preserve(cairo);
        cairo_set_source_rgba(cairo, 1, 1, 1, 0.6);
        cairo_set_line_width(cairo, 1.5);
        cairo_stroke(cairo);
    }
};

// Builds the whole screen once and keeps it for a benchmark's lifetime. The flat list of views
// holds every view under the window, whatever its depth, so that callers can mark or count them
// without walking the tree; the banners are in that list and also in one of their own.
class PhoneScreen {
public:
    PhoneScreen()
    {
        Ref<UIColor> white = UIColor::whiteColor();
        Ref<UIColor> black = UIColor::blackColor();
        window_->setBackgroundColor(white);
        add(window_.get(), make<Bar>(CGRectMake(0, 0, 320, 44)));
        add(window_.get(), make<Text>(CGRectMake(110, 12, 100, 22), "Quorvane", UIFont::boldSystemFontOfSize(20), white));
        const char* rows[] = { "100000 Multiplications 0.001234 Secs", "100000 Random Numbers 0.002345 Secs",
                               "100000 2D Collision Tests 0.003456 Secs", "100000 String Compares 0.004567 Secs",
                               "100000 Complex Math Calculations 0.005678 Secs",
                               "100000 Object Allocations + Releases 0.006789 Secs" };
        // Row i starts at 44 + 44 * i, so the six rows cover 44 to 308; dividing i by 5 spreads
        // the picture hues from 0 to 1.
        for (int i = 0; i < 6; ++i) {
            auto row = UIView::viewWithFrame(CGRectMake(0, 44 + 44.0f * static_cast<CGFloat>(i), 320, 44));
            row->setBackgroundColor(white);
            add(window_.get(), row);
            add(row.get(), make<Picture>(CGRectMake(7, 7, 30, 30), static_cast<CGFloat>(i) / 5));
            add(row.get(), make<Text>(CGRectMake(45, 12, 265, 20), rows[i], UIFont::boldSystemFontOfSize(13), black));
        }
        add(window_.get(), make<Bar>(CGRectMake(0, 436, 320, 44)));
        auto strip = make<Bar>(CGRectMake(0, 386, 320, 50));
        add(window_.get(), strip);
        add(strip.get(), make<Picture>(CGRectMake(14, 10, 30, 30), 0.3f));
        add(strip.get(), make<Text>(CGRectMake(43, 2, 290, 45), "Time your phone with Boost, the other benchmark",
                                    UIFont::boldSystemFontOfSize(14), black));
        // Slots stack upwards 80 points apart, at y 309, 229 and 149; the panels are 75 high,
        // which leaves 5 between them.
        for (int slot = 0; slot < 3; ++slot) {
            auto banner = make<Panel>(CGRectMake(71, 309 - 80.0f * static_cast<CGFloat>(slot), 244, 75));
            add(window_.get(), banner);
            add(banner.get(), make<Picture>(CGRectMake(9, 33, 30, 30), 0.8f));
            add(banner.get(), make<Text>(CGRectMake(49, 5, 187, 22), "A new promotion", UIFont::boldSystemFontOfSize(14.5f), white));
            add(banner.get(), make<Text>(CGRectMake(49, 32, 187, 36), "Its description runs over two lines of the banner",
                                         UIFont::systemFontOfSize(14.5f), white));
            banners_.push_back(banner);
        }
        window_->makeKeyAndVisible();
        // The first render fills the layers' contents, so the timed loops start from a screen
        // already drawn.
        screen_->render();
    }

    Screen& screen() { return *screen_; }
    const std::vector<Ref<UIView>>& views() const { return views_; }
    const std::vector<Ref<UIView>>& banners() const { return banners_; }
    // The added one is the window's own layer, which is not in the list: 36 views give 37 layers.
    size_t layerCount() const { return views_.size() + 1; }

private:
    void add(UIView* parent, Ref<UIView> view)
    {
        // Attached before the move, which leaves the local reference empty.
        parent->addSubview(view.get());
        views_.push_back(std::move(view));
    }

    // Declared before the window, so the screen is created first and destroyed last.
    std::unique_ptr<Screen> screen_ = Screen::create({});
    Ref<UIWindow> window_ = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    std::vector<Ref<UIView>> views_;
    std::vector<Ref<UIView>> banners_;
};

void BM_CompositeDrawingEveryLayerAfresh(benchmark::State& state)
{
    AutoreleasePool pool;
    PhoneScreen phone;
    for (auto _ : state) {
        // Marking the views is timed along with the render. The window is not in the list, so it
        // is not marked itself.
        for (auto& view : phone.views())
            view->setNeedsDisplay();
        phone.screen().render();
    }
    state.counters["layers"] = static_cast<double>(phone.layerCount());
}
BENCHMARK(BM_CompositeDrawingEveryLayerAfresh)->Unit(benchmark::kMillisecond);

void BM_CompositeOneAnimationFrame(benchmark::State& state)
{
    AutoreleasePool pool;
    ManualClock clock;
    // Set before the phone is built, so the fade starts and advances on manual time alone.
    RunLoop::main().setClock(&clock);
    PhoneScreen phone;
    // The three banners fade out over an hour of manual time: every frame shows new alphas.
    UIView::beginAnimations("fadeOutAnimation", nullptr);
    // An hour at 60 frames a second allows 216,000 steps before the alphas stop changing.
    UIView::setAnimationDuration(3600);
    for (auto& banner : phone.banners())
        banner->setAlpha(0);
    UIView::commitAnimations();
    // Rendered once after the commit and before the draws are counted, so anything the setup still
    // had to draw stays out of the difference.
    phone.screen().render();
    uint64_t drawsBefore = 0;
    for (auto& view : phone.views())
        drawsBefore += view->layer()->drawCount();
    for (auto _ : state) {
        // Without this step the clock would stand still and the alphas would be the same in each
        // frame.
        clock.advance(1.0 / 60);
        if (!phone.screen().renderIfNeeded())
            state.SkipWithError("an animation frame was not drawn");
    }
    uint64_t drawsAfter = 0;
    for (auto& view : phone.views())
        drawsAfter += view->layer()->drawCount();
    // Stays at 0 as long as the frames only composite cached contents; a higher value means that
    // changing an alpha made some layer draw again.
    state.counters["redraws"] = static_cast<double>(drawsAfter - drawsBefore);
    // The fade is still unfinished when the loop ends, so the run loop is cleared first. The clock
    // is then detached because it is a local, and the main run loop outlives it.
    RunLoop::main().reset();
    RunLoop::main().setClock(nullptr);
}
BENCHMARK(BM_CompositeOneAnimationFrame)->Unit(benchmark::kMillisecond);

void BM_CompositeWhenNothingChanged(benchmark::State& state)
{
    AutoreleasePool pool;
    PhoneScreen phone;
    for (auto _ : state) {
        // The constructor has already rendered and nothing is touched since, so this times just
        // the check that finds no work.
        if (phone.screen().renderIfNeeded())
            state.SkipWithError("an unchanged screen was drawn");
    }
}
BENCHMARK(BM_CompositeWhenNothingChanged)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
