#pragma once
// Shows 32-bit pixels in an SDL window on X11 through shared memory: one
// copy, in the X server. SDL's own window surface takes about ten times as
// long for a 1920 x 1080 frame on a virtual X server.

#include <cstdint>
#include <memory>

#include <SDL.h>

class X11Present {
public:
    // Null when the window is not on X11, or the server cannot share memory
    // with us (a remote display) or takes another pixel layout.
    static std::unique_ptr<X11Present> open(SDL_Window* window);
    ~X11Present();
    X11Present(const X11Present&) = delete;
    X11Present& operator=(const X11Present&) = delete;

    // Whether frames of w x h go into the pictures there are (else frame() makes new ones).
    bool sized(int w, int h) const;
    // Pixels (0xAARRGGBB words, the alpha byte unused) for a frame of w x h,
    // made again when the size changes; false when they cannot be had. The
    // frames take two pictures in turn, so their pixels start as those of
    // the frame before the last. picture: which one, for show().
    bool frame(int w, int h, std::uint32_t*& pixels, int& pitch, int& picture);
    // Sends a frame's picture to be shown, without waiting for the server to
    // copy it; it may be shown after the next frame() has handed out the other.
    bool show(int picture);

private:
    struct State;
    explicit X11Present(std::unique_ptr<State> s);
    bool make(int w, int h);
    void release();
    std::unique_ptr<State> s_;
};
