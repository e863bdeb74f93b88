/*
 * open() brings up SDL video, a window, a renderer and a streaming texture, and builds the object
 * only when all of them exist. The constructor then registers the screen as the main run loop's
 * event source. Input stays queued during waitForEvents until dispatchEvents drains it through
 * handle(), which turns it into touches, application state changes or a quit. Pictures go the
 * other way: present() copies the base class's cairo image into the texture and shows it.
 */
#include <Display/SDLScreen.h>

#include <UIKit/UIApplication.h>

#include <Foundation/NSLog.h>

#include <cmath>

std::unique_ptr<SDLScreen> SDLScreen::open(const ScreenOptions& options)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        NSLog("Display: SDL cannot start video: %s", SDL_GetError());
        return nullptr;
    }
    // Rounds up by the same formula as Screen::render, so texture and cairo image match in size:
    // 320.5 points at scale 1.5 are 480.75, hence 481 pixels.
    int width = static_cast<int>(std::ceil(options.size.width * options.scale));
    int height = static_cast<int>(std::ceil(options.size.height * options.scale));
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, 0);
    // Each step runs only if the one before it succeeded, so testing the texture alone covers all
    // three.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* texture = renderer
        ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height)
        : nullptr;
    if (!texture) {
        // The error text is read before the clean-up calls below, which could replace it.
        NSLog("Display: SDL cannot open a window: %s", SDL_GetError());
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    return std::unique_ptr<SDLScreen>(new SDLScreen(options, window, renderer, texture));
}

SDLScreen::SDLScreen(const ScreenOptions& options, SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture)
    : Screen(options, false)
    , window_(window)
    , renderer_(renderer)
    , texture_(texture)
    , wakeEvent_(SDL_RegisterEvents(1))
{
    // From here the run loop can call this object until the destructor withdraws it.
    RunLoop::main().setEventSource(this);
}

SDLScreen::~SDLScreen()
{
    // Detached first, so the run loop is not left pointing at a screen whose window is gone. The
    // SDL objects then go in reverse order of creation.
    RunLoop::main().setEventSource(nullptr);
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SDLScreen::waitForEvents(std::optional<double> timeout)
{
    // A null event leaves what arrives in the queue for dispatchEvents.
    if (!timeout) {
        SDL_WaitEvent(nullptr);
        return;
    }
    // Rounding up keeps a short wait from becoming zero and spinning: 0.0004 s waits 1 ms. A
    // negative timeout counts as 0 and returns at once.
    int milliseconds = static_cast<int>(std::ceil(std::max(0.0, *timeout) * 1000));
    if (milliseconds > 0)
        SDL_WaitEventTimeout(nullptr, milliseconds);
}

void SDLScreen::wake()
{
    // Any thread: SDL's queue is thread-safe.
    SDL_Event event {};
    // The event carries nothing; its arrival ends the wait, and handle() drops it in its default
    // case.
    event.type = wakeEvent_;
    SDL_PushEvent(&event);
}

void SDLScreen::dispatchEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
}

void SDLScreen::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        UIApplication::sharedApplication()->terminate();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            mouseDown_ = true;
            touchAtPixel(UITouchPhaseBegan, event.button.x, event.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown_)
            touchAtPixel(UITouchPhaseMoved, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        // Without a recorded press the release is ignored, so an Ended phase is sent only after a
        // Began.
        if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            touchAtPixel(UITouchPhaseEnded, event.button.x, event.button.y);
        }
        break;
    case SDL_WINDOWEVENT:
        windowEvent(event.window);
        break;
    default:
        break;
    }
}

void SDLScreen::touchAtPixel(UITouchPhase phase, int x, int y)
{
    // scale() is a double, so halves survive: pixel 101 at scale 2.0 is point 50.5.
    touch(phase, CGPointMake(static_cast<CGFloat>(x / scale()), static_cast<CGFloat>(y / scale())));
}

void SDLScreen::windowEvent(const SDL_WindowEvent& event)
{
    UIApplication* application = UIApplication::sharedApplication();
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        present();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        application->resignActive();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        application->becomeActive();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        application->terminate();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        application->enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
        application->enterForeground();
        break;
    default:
        break;
    }
}

void SDLScreen::present()
{
    // If no frame exists yet, surface() renders one and render() calls present() again. surface_
    // is set by then, so the nesting stops there.
    cairo_surface_t* image = surface();
    // Both formats are 32-bit ARGB words in native byte order, so rows are copied unconverted. The
    // stride is passed because cairo may pad its rows.
    SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(image), cairo_image_surface_get_stride(image));
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}
