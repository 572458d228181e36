// The draw order rule, checked on the drawer itself: the UI comes after the
// world, so at every pixel a heads-up element covers fully, the frame shows
// the element and no world object. Each level is drawn at sampled frames
// three times into a hidden window of the test's own: whole, and its UI alone
// over black and over white (pixels the two agree on are the UI's own).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/scene_drawer.h"
#include "engine/camera.h"
#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/ui.h"
#include "HeroScene.h"
#include "ScratchDataFolder.h"
#include "VirtualDisplay.h"

namespace {

// A hidden window on a virtual display with the renderer the game's window
// takes; frames are read back from it.
class Picture {
public:
    Picture(const std::string& display, int w, int h) : w_(w), h_(h) {
        setenv("DISPLAY", display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window_ = SDL_CreateWindow("draw order", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    ~Picture() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Renderer* renderer() const { return renderer_; }
    std::vector<std::uint32_t> pixels() const {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_));
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w_ * 4);
        return out;
    }

private:
    int w_, h_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST(DrawOrder, NoWorldPixelLiesOverAHudElement) {
    // Every level: sky, clouds and the sun behind the heads-up display, water
    // and waterfalls in front of the world, runners and the labyrinth.
    const char* levels[] = {"Livello 13",      "Livello Under the Water 2", "Livello 16",      "Livello 3",
                            "Livello 10",      "Livello 14",                "Livello 15 labirint", "Livello 4 - Runner",
                            "Livello 8Pulito", "Livello Under the Water",   "Livello_1_first", "MareLumb1",
                            "Runner Quadro 2", "Secondo Livello",           "Lava"};
    const int sampled[] = {120, 300, 600};
    constexpr int kW = 1280, kH = 720;
    SKIP_DRAWING_IN_THIS_PROCESS_UNDER_LEAK_CHECK();
    VirtualDisplay display(kW, kH);
    if (display.name().empty()) GTEST_SKIP() << "no virtual display: " << display.error();
    for (const char* level : levels) {
        SCOPED_TRACE(level);
        engine::Log::setEcho(false);
        engine::Log::clear();
        herotest::resetSingletons();
        ScratchDataFolder data;
        engine::Game game;
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        ASSERT_TRUE(engine::Content::loadProjectSettings(game));
        engine::SceneManager::current().load(level);
        Picture picture(display.name(), kW, kH);
        ASSERT_TRUE(picture.renderer()) << SDL_GetError();
        SceneDrawer drawer(picture.renderer());
        int frame = 0, checkedPixels = 0;
        for (int sample : sampled) {
            while (frame < sample) {
                game.step(0.02f);
                ++frame;
            }
            SCOPED_TRACE("frame " + std::to_string(frame));
            drawer.draw();
            const std::vector<std::uint32_t> whole = picture.pixels();
            drawer.draw({false, true, {0, 0, 0, 255}});
            const std::vector<std::uint32_t> overBlack = picture.pixels();
            drawer.draw({false, true, {255, 255, 255, 255}});
            const std::vector<std::uint32_t> overWhite = picture.pixels();
            int covered = 0;
            std::string first;
            for (engine::Graphic* g : engine::Ui::graphics()) {
                engine::Rect r = g->screenRect();  // the logical screen is the picture here
                int x0 = std::max(0, static_cast<int>(r.x)), x1 = std::min(kW, static_cast<int>(r.x + r.width));
                int y0 = std::max(0, static_cast<int>(kH - r.y - r.height)), y1 = std::min(kH, static_cast<int>(kH - r.y));
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) {
                        std::size_t i = static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x);
                        if ((overBlack[i] & 0xffffff) != (overWhite[i] & 0xffffff)) continue;  // not fully the UI's
                        ++checkedPixels;
                        if ((whole[i] & 0xffffff) != (overBlack[i] & 0xffffff)) {
                            if (!covered) first = g->object().name() + " at " + std::to_string(x) + ", " + std::to_string(y);
                            ++covered;
                        }
                    }
            }
            EXPECT_EQ(covered, 0) << "world pixels over the heads-up display, first over " << first;
        }
        EXPECT_GT(checkedPixels, 1000) << "no heads-up display drawn";
        engine::Content::setDirectory({});
        herotest::resetSingletons();
    }
}

}  // namespace
