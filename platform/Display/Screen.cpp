/*
 * Keeps one cairo image of the visible windows and decides when to redraw it. The constructor
 * makes the screen current and, once per process, adds a run loop observer; that leads through
 * turnEnded() and renderIfNeeded() to render(), which ends in the virtual present(). A layer
 * change count and an animation flag, both saved with the last frame, tell whether a new one is
 * due. Touches go the other way, from screen points into the coordinates of the window that was
 * hit.
 */
#include <Display/Screen.h>

#include <Display/SDLScreen.h>

#include <UIKit/UIScreen.h>
#include <UIKit/UIViewDump.h>
#include <UIKit/UIWindow.h>

#include <Foundation/NSLog.h>
#include <Foundation/RunLoop.h>

#include <cmath>

namespace {

// Not an owner: the constructor sets it, the destructor clears it, and the holder of create()'s
// result decides the lifetime.
Screen* currentScreen = nullptr;

// While an animation runs the screen wants a frame this often.
constexpr double frameInterval = 1.0 / 60;

}

std::unique_ptr<Screen> Screen::create(const ScreenOptions& options)
{
    // Set before a screen is built, so the values hold for the SDL screen and for the headless
    // fallback alike.
    UIScreen::mainScreen()->setBounds(CGRectMake(0, 0, options.size.width, options.size.height));
    UIScreen::mainScreen()->setScale(static_cast<CGFloat>(options.scale));
    if (!options.headless) {
        if (auto screen = SDLScreen::open(options))
            return screen;
        NSLog("Display: no window could be opened; running headless");
    }
    // Passes true itself, since options.headless is still false after a failed SDL attempt.
    return std::unique_ptr<Screen>(new Screen(options, true));
}

Screen* Screen::main()
{
    return currentScreen;
}

Screen::Screen(const ScreenOptions& options, bool headless)
    : size_(options.size)
    , headless_(headless)
    , renderer_(options.scale)
{
    currentScreen = this;
    static bool observing = false;
    if (!observing) {
        observing = true;
        // One observer for the process: whichever screen is current draws at the end of each turn.
        RunLoop::main().addTurnObserver([] {
            return currentScreen ? currentScreen->turnEnded() : std::optional<double>();
        });
    }
}

Screen::~Screen()
{
    // A newer screen may have taken over: if A is made, then B, destroying A must leave B current.
    if (currentScreen == this)
        currentScreen = nullptr;
    if (surface_)
        cairo_surface_destroy(surface_);
}

bool Screen::animating() const
{
    return CALayer::anyAnimationRunningAt(RunLoop::main().now());
}

std::optional<double> Screen::turnEnded()
{
    // Draws first, then answers when the next frame is wanted: in 1/60 s during an animation,
    // otherwise no time at all.
    renderIfNeeded();
    if (animating())
        return frameInterval;
    return std::nullopt;
}

bool Screen::renderIfNeeded()
{
    // Layout comes before the test because it can change layers, and such changes must show in the
    // count compared below.
    UIWindow::layoutAllWindows();
    bool running = animating();
    // One more frame after the last animation ends shows the final values.
    if (surface_ && CALayer::changeCount() == renderedChangeCount_ && !running && !renderedAnimationFrame_)
        return false;
    render();
    // Holds the value sampled before drawing. When an animation stops, the flag is still true for
    // one call, which draws the last frame and clears it; the call after that can skip.
    renderedAnimationFrame_ = running;
    return true;
}

void Screen::render()
{
    // Needed here too, because surface() and outside callers reach render() without going through
    // renderIfNeeded().
    UIWindow::layoutAllWindows();
    if (!surface_) {
        int width = static_cast<int>(std::ceil(size_.width * scale()));
        int height = static_cast<int>(std::ceil(size_.height * scale()));
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    cairo_t* cairo = cairo_create(surface_);
    // What no window covers is black, as a switched-off screen.
    cairo_set_source_rgb(cairo, 0, 0, 0);
    cairo_paint(cairo);
    // Set after the black fill, so window layers are drawn in points and land on pixels.
    cairo_scale(cairo, scale(), scale());
    for (UIWindow* window : UIWindow::visibleWindows())
        renderer_.render(window->layer(), cairo);
    cairo_destroy(cairo);
    cairo_surface_flush(surface_);
    // Taken after layout and drawing, so changes made by the layout above do not ask for another
    // frame.
    renderedChangeCount_ = CALayer::changeCount();
    ++frameCount_;
    present();
}

cairo_surface_t* Screen::surface()
{
    if (!surface_)
        render();
    return surface_;
}

void Screen::touch(UITouchPhase phase, CGPoint point)
{
    if (phase == UITouchPhaseBegan) {
        touchedWindow_ = nullptr;
        auto windows = UIWindow::visibleWindows();
        // Walks the drawing order backwards, so the window painted last, the front-most, is tried
        // first.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            CGPoint local = (*it)->layer()->convertPointFromLayer(point, nullptr);
            if (CGRectContainsPoint((*it)->bounds(), local)) {
                touchedWindow_ = *it;
                break;
            }
        }
    }
    // A touch that began outside the windows has no target, so its moves and its end are dropped.
    if (!touchedWindow_)
        return;
    // This reference keeps the window alive through injectTouch, although touchedWindow_ may be
    // cleared before the call.
    Ref<UIWindow> window = touchedWindow_;
    if (phase == UITouchPhaseEnded || phase == UITouchPhaseCancelled)
        touchedWindow_ = nullptr;
    window->injectTouch(phase, window->layer()->convertPointFromLayer(point, nullptr));
}

bool Screen::writePNG(const std::string& path)
{
    renderIfNeeded();
    cairo_status_t status = cairo_surface_write_to_png(surface(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        NSLog("Display: cannot write the screenshot %s: %s", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

bool Screen::writeViewDump(const std::string& path)
{
    // Only layout is brought up to date; the dump needs no composited frame.
    UIWindow::layoutAllWindows();
    std::vector<const UIView*> roots;
    for (UIWindow* window : UIWindow::visibleWindows())
        roots.push_back(window);
    if (!UIViewDump::writeToPath(UIViewDump::json(roots), path)) {
        NSLog("Display: cannot write the view dump %s", path.c_str());
        return false;
    }
    return true;
}
