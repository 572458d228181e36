#pragma once
// A hidden window on a virtual display with the canvas the game's window
// takes, its frames read back; and the shipped levels, each loaded in turn,
// for window tests that look at what the drawer made of them.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/sdl_canvas.h"
#include "app/window_canvas.h"
#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "HeroScene.h"
#include "ScratchDataFolder.h"

class HiddenWindow {
public:
    // sdlRenderer: SDL's own renderer rather than the game's canvas (for tests of SDL's side).
    HiddenWindow(const std::string& display, int w, int h, bool sdlRenderer = false) : w_(w), h_(h) {
        setenv("DISPLAY", display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window_ = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        if (window_ && sdlRenderer) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
            if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            if (renderer_) sdl_ = std::make_unique<SdlCanvas>(renderer_);
            return;
        }
        std::string why;
        if (window_ && !(canvas_ = WindowCanvas::open(window_, why))) SDL_SetError("%s", why.c_str());
    }
    ~HiddenWindow() {
        canvas_.reset();
        sdl_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    // Null when the window could not be had (the reason in SDL_GetError()).
    DrawCanvas* canvas() const {
        if (sdl_) return sdl_.get();
        return canvas_ ? &canvas_->canvas() : nullptr;
    }
    SDL_Renderer* renderer() const { return renderer_; }  // with sdlRenderer only
    int width() const { return w_; }
    int height() const { return h_; }
    // ARGB, rows from the top.
    std::vector<std::uint32_t> pixels() const {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_));
        const SDL_Rect whole{0, 0, w_, h_};
        if (DrawCanvas* c = canvas()) c->readPixels(&whole, out.data(), w_ * 4);
        return out;
    }

private:
    int w_, h_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> sdl_;
    std::unique_ptr<WindowCanvas> canvas_;
};

// Every shipped level.
inline const std::vector<std::string>& shippedLevels() {
    static const std::vector<std::string> levels = {
        "Livello 13",      "Livello Under the Water 2", "Livello 16",          "Livello 3",
        "Livello 10",      "Livello 14",                "Livello 15 labirint", "Livello 4 - Runner",
        "Livello 8Pulito", "Livello Under the Water",   "Livello_1_first",     "MareLumb1",
        "Runner Quadro 2", "Secondo Livello",           "Lava"};
    return levels;
}

// Loads the level alone in a game of its own and steps it; at each sampled
// frame count calls `look` with that count.
inline void playLevelSamples(const std::string& level, const std::vector<int>& sampled,
                             const std::function<void(int frame)>& look) {
    engine::Log::setEcho(false);
    engine::Log::clear();
    herotest::resetSingletons();
    {
        ScratchDataFolder data;
        engine::Game game;
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        if (engine::Content::loadProjectSettings(game)) {
            engine::SceneManager::current().load(level);
            int frame = 0;
            for (int sample : sampled) {
                while (frame < sample) {
                    game.step(0.02f);
                    ++frame;
                }
                look(frame);
            }
        } else {
            ADD_FAILURE() << "no project settings";
        }
        engine::Content::setDirectory({});
    }
    herotest::resetSingletons();
}
