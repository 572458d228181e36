#include "window_canvas.h"

#include <cstdlib>

#include "engine/log.h"
#include "sdl_canvas.h"
#include "soft_canvas.h"
#ifdef PLATFORMER_X11_PRESENT
#include "x11_present.h"
#endif

namespace {

// Pixels our canvas can draw into as they are: 0xAARRGGBB words, or with the alpha byte unused.
bool ownLayout(const SDL_Surface* s) {
    return s && !SDL_MUSTLOCK(s) && s->pixels && s->pitch % 4 == 0 &&
           (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
}

}  // namespace

std::unique_ptr<WindowCanvas> WindowCanvas::open(SDL_Window* window, std::string& error) {
    std::unique_ptr<WindowCanvas> c(new WindowCanvas());
    c->window_ = window;
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    if (driver && *driver) {
        // The drawer never calls the graphics library itself, so SDL may gather its draws into few calls.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        c->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!c->renderer_) c->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!c->renderer_) {
            error = SDL_GetError();
            return nullptr;
        }
        SDL_SetRenderDrawBlendMode(c->renderer_, SDL_BLENDMODE_BLEND);
        c->sdl_ = std::make_unique<SdlCanvas>(c->renderer_);
        return c;
    }
#ifdef PLATFORMER_X11_PRESENT
    c->x11_ = X11Present::open(window);
#endif
    if (!c->x11_ && !SDL_GetWindowSurface(window)) {
        error = SDL_GetError();
        return nullptr;
    }
    c->soft_ = std::make_unique<SoftCanvas>();
    c->beginFrame();
    return c;
}

WindowCanvas::~WindowCanvas() {
    soft_.reset();
    x11_.reset();
    sdl_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

DrawCanvas& WindowCanvas::canvas() {
    if (soft_) return *soft_;
    return *sdl_;
}

void WindowCanvas::beginFrame() {
    if (!soft_) return;
#ifdef PLATFORMER_X11_PRESENT
    if (x11_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // New pictures for a new size: the old ones must be drawn and shown first.
        if (!x11_->sized(w, h)) soft_->finish();
        std::uint32_t* pixels = nullptr;
        int pitch = 0;
        x11Frame_ = x11_->frame(w, h, pixels, pitch, x11Picture_);
        if (x11Frame_) {
            soft_->attachScreen(pixels, w, h, pitch);
            return;
        }
    }
#endif
    x11Frame_ = false;
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) {
        // Drawn into a buffer of the canvas's own until the window has pixels again.
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        soft_->attachScreen(nullptr, w, h, 0);
        surface_ = nullptr;
        direct_ = false;
        return;
    }
    surface_ = s;
    direct_ = ownLayout(s);
    if (direct_) soft_->attachScreen(static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch);
    else soft_->attachScreen(nullptr, s->w, s->h, 0);
}

void WindowCanvas::present() {
    if (!soft_) {
        SDL_RenderPresent(renderer_);
        return;
    }
#ifdef PLATFORMER_X11_PRESENT
    if (x11Frame_) {
        // Shown once drawn: the threads draw it while the next frame's step runs.
        // The picture is named now: by the time it is drawn, the next frame has taken the other.
        shownPicture_ = x11Picture_;
        soft_->submit([](void* self) {
            auto* c = static_cast<WindowCanvas*>(self);
            c->x11_->show(c->shownPicture_);
        }, this);
        return;
    }
#endif
    soft_->finish();
    if (!surface_) return;
    if (!direct_) {
        int w = 0, h = 0;
        soft_->outputSize(w, h);
        SDL_Surface* s = surface_;
        if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
        SDL_ConvertPixels(std::min(w, s->w), std::min(h, s->h), SDL_PIXELFORMAT_ARGB8888, soft_->screenPixels(),
                          soft_->screenPitch(), s->format->format, s->pixels, s->pitch);
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    }
    if (SDL_UpdateWindowSurface(window_) != 0) engine::Log::warning(std::string("Cannot show the frame: ") + SDL_GetError());
}

bool WindowCanvas::readScreen(SDL_Surface& into, std::string& error) {
    if (into.format->format != SDL_PIXELFORMAT_ARGB8888) {
        error = "the picture must hold ARGB8888 pixels";
        return false;
    }
    DrawCanvas& c = canvas();
    CanvasTexture* was = c.target();
    if (was && !c.setTarget(nullptr)) {
        error = SDL_GetError();
        return false;
    }
    const SDL_Rect whole{0, 0, into.w, into.h};
    bool ok = c.readPixels(&whole, into.pixels, into.pitch);
    if (!ok) error = SDL_GetError();
    if (was) c.setTarget(was);
    return ok;
}

std::string WindowCanvas::name() const {
    if (!soft_) return sdl_->name();
    return std::string(soft_->name()) + (x11_ ? ", X11 shared memory" : ", window surface");
}
