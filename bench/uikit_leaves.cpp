// The cost of the leaf pieces of UIKit: creating empty images (the allocation workload makes 10,000),
// decoding a bundle picture, drawing a stretchable banner background, and fitting a banner title.
#include <Foundation/NSBundle.h>
#include <UIKit/TextRenderer.h>
#include <UIKit/UIFont.h>
#include <UIKit/UIImage.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

void BM_EmptyImageCreateRelease(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // The new image starts with one reference, which the release below gives up, so images
            // do not pile up over the 10,000 passes. The barrier between them keeps the compiler
            // from removing the pair as unused.
            auto* image = new UIImage;
            benchmark::DoNotOptimize(image);
            image->release();
        }
    }
    // Counts images rather than iterations, so the reported rate is per image.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_EmptyImageCreateRelease);

void BM_DecodeBundlePNG(benchmark::State& state)
{
    std::optional<std::string> path = NSBundle::mainBundle()->pathForResourceOfType("growl-box", "png");
    if (!path) {
        state.SkipWithError("no bundle");
        return;
    }
    std::ifstream file(*path, std::ios::binary);
    // The file is read whole before the loop, leaving disk access out of the timing. The extra
    // parentheses around the first iterator keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (auto _ : state)
        benchmark::DoNotOptimize(UIImage::imageWithData(bytes));
}
BENCHMARK(BM_DecodeBundlePNG);

void BM_DrawStretchableBannerAt2x(benchmark::State& state)
{
    Ref<UIImage> box = UIImage::imageNamed("growl-box");
    if (!box) {
        state.SkipWithError("no bundle");
        return;
    }
    Ref<UIImage> stretchable = box->stretchableImageWithLeftCapWidthTopCapHeight(12, 37);
    // 488 by 150 pixels holds the 244 by 75 point banner at the scale of 2 set below.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 488, 150);
    cairo_t* cairo = cairo_create(surface);
    cairo_scale(cairo, 2, 2);
    auto context = make<CGContext>(cairo);
    for (auto _ : state)
        stretchable->drawInRect(context, CGRectMake(0, 0, 244, 75));
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_DrawStretchableBannerAt2x);

void BM_FitBannerTitle(benchmark::State& state)
{
    // Made once outside the loop, so that the font lookup is not counted with the fitting.
    Ref<UIFont> bold = UIFont::boldSystemFontOfSize(14.5f);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextRenderer::fittingFontSize("Quorvane Pro is out now", bold, 187, 10));
}
BENCHMARK(BM_FitBannerTitle);

}

BENCHMARK_MAIN();
