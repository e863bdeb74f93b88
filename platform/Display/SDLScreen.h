// The screen in an SDL2 window of (points x scale) pixels. It is the run loop's event source: it
// sleeps in SDL_WaitEventTimeout until input, a wake-up or the next deadline, turns the left mouse
// button into the one touch, tells the application of focus and minimising, and quits the app
// when the window is closed.
#pragma once

#include <Display/Screen.h>

#include <UIKit/UITouch.h>

#include <Foundation/RunLoop.h>

#include <SDL.h>

class UIWindow;

class SDLScreen final : public Screen, public RunLoop::EventSource {
public:
    // None when SDL has no video device to open a window on.
    static std::unique_ptr<SDLScreen> open(const ScreenOptions& options);
    ~SDLScreen() override;

    void waitForEvents(std::optional<double> timeout) override;
    void wake() override;
    void dispatchEvents() override;

private:
    SDLScreen(const ScreenOptions& options, SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture);
    void present() override;
    void handle(const SDL_Event& event);
    void touchAtPixel(UITouchPhase phase, int x, int y);
    void windowEvent(const SDL_WindowEvent& event);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    uint32_t wakeEvent_;
    bool mouseDown_ { false };
};
