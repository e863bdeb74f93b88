// What shows the visible windows: their layer trees composited into one ARGB image at the screen
// scale, redrawn only when a tree changed or an animation runs. A headless screen keeps the image;
// the SDL screen also shows it in a window and turns the mouse into the one touch.
#pragma once

#include <QuartzCore/CARenderer.h>
#include <UIKit/UITouch.h>

#include <CoreGraphics/CGGeometry.h>

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>

class UIWindow;

struct ScreenOptions {
    // Points; the UIScreen's bounds and scale are set from these.
    CGSize size { 320, 480 };
    double scale { 2.0 };
    // No window: compositing only, for tests and automation.
    bool headless { true };
    std::string title { "Quorvane" };
};

class Screen {
public:
    // Makes the screen the process's (Screen::main()) and hooks it into the main run loop. An SDL
    // screen that cannot open its window falls back to headless, with a log line.
    static std::unique_ptr<Screen> create(const ScreenOptions& options);
    // The screen made last and still alive, or none.
    static Screen* main();
    virtual ~Screen();

    CGSize size() const { return size_; }
    double scale() const { return renderer_.scale(); }
    bool isHeadless() const { return headless_; }

    // Lays out and composites at once if anything changed since the last frame; answers whether
    // it drew. The run loop calls it at the end of every turn.
    bool renderIfNeeded();
    // Composites whatever the state (layout first).
    void render();
    // The last composited image (size x scale pixels), drawn first if none was.
    cairo_surface_t* surface();
    uint64_t frameCount() const { return frameCount_; }

    // Moves the screen's one touch (the mouse, or an automation script's) to a point in screen
    // points. It goes to the front-most visible window under it at touch-down and stays with that
    // window until it ends.
    void touch(UITouchPhase phase, CGPoint point);

    // A PNG of the screen as it is now; false (with a log line) on failure.
    bool writePNG(const std::string& path);
    // The visible windows' view trees as JSON; false (with a log line) on failure.
    bool writeViewDump(const std::string& path);

protected:
    Screen(const ScreenOptions& options, bool headless);
    // An SDL screen shows the new frame.
    virtual void present() { }
    bool animating() const;

private:
    std::optional<double> turnEnded();

    CGSize size_;
    bool headless_;
    CARenderer renderer_;
    cairo_surface_t* surface_ { nullptr };
    uint64_t renderedChangeCount_ { 0 };
    bool renderedAnimationFrame_ { false };
    uint64_t frameCount_ { 0 };
    Ref<UIWindow> touchedWindow_;
};
