#pragma once
// What a window is drawn with, and how the picture reaches it. By default
// our own canvas, drawn on the processor's cores straight into memory the
// X server shares with us (x11_present.h), or else the window's surface: software OpenGL, which a machine without a graphics card has,
// draws the game's many small quads several times slower. SDL's renderer
// when SDL_RENDER_DRIVER names one (to compare them, or on a machine where
// a graphics card is worth it).

#include <memory>
#include <string>

#include <SDL.h>

#include "canvas.h"

class SdlCanvas;
class SoftCanvas;
class X11Present;

class WindowCanvas {
public:
    // Null, with the reason in error, when the window cannot be drawn on.
    static std::unique_ptr<WindowCanvas> open(SDL_Window* window, std::string& error);
    ~WindowCanvas();
    WindowCanvas(const WindowCanvas&) = delete;
    WindowCanvas& operator=(const WindowCanvas&) = delete;

    DrawCanvas& canvas();
    // Before a frame is drawn: the window's current pixels (its size may have changed).
    void beginFrame();
    // Shows what was drawn since beginFrame(), once it is drawn: our canvas
    // draws it while the caller goes on to the next frame.
    void present();
    // What was drawn since beginFrame(), ARGB8888, rows from the top.
    bool readScreen(SDL_Surface& into, std::string& error);
    // "own" with the way its frames reach the window, or SDL's renderer's name ("opengl", "software", ...).
    std::string name() const;

private:
    WindowCanvas() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> sdl_;
    std::unique_ptr<SoftCanvas> soft_;
    std::unique_ptr<X11Present> x11_;
    bool x11Frame_ = false;           // this frame is drawn into x11_'s pixels
    int x11Picture_ = 0;              // which of its pictures
    int shownPicture_ = 0;            // the one handed over to be shown once drawn
    SDL_Surface* surface_ = nullptr;  // the window's, drawn into directly when it holds 32-bit XRGB pixels
    bool direct_ = false;
};
