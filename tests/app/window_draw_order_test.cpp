// The draw order rule, checked on the drawer itself: the UI comes after the
// world, so at every pixel a heads-up element covers fully, the frame shows
// the element and no world object. Each level is drawn at sampled frames
// three times into a hidden window of the test's own: whole, and its UI alone
// over black and over white (pixels the two agree on are the UI's own).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/scene_drawer.h"
#include "engine/ui.h"
#include "HiddenWindow.h"
#include "VirtualDisplay.h"

namespace {

TEST(DrawOrder, NoWorldPixelLiesOverAHudElement) {
    // Every level: sky, clouds and the sun behind the heads-up display, water
    // and waterfalls in front of the world, runners and the labyrinth.
    const std::vector<int> sampled = {120, 300, 600};
    constexpr int kW = 1280, kH = 720;
    SKIP_DRAWING_IN_THIS_PROCESS_UNDER_LEAK_CHECK();
    VirtualDisplay display(kW, kH);
    if (display.name().empty()) GTEST_SKIP() << "no virtual display: " << display.error();
    for (const std::string& level : shippedLevels()) {
        SCOPED_TRACE(level);
        HiddenWindow picture(display.name(), kW, kH);
        ASSERT_TRUE(picture.canvas()) << SDL_GetError();
        SceneDrawer drawer(*picture.canvas());
        int checkedPixels = 0;
        playLevelSamples(level, sampled, [&](int frame) {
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
        });
        EXPECT_GT(checkedPixels, 1000) << "no heads-up display drawn";
    }
}

}  // namespace
