// Pictures are drawn at the size they were made for: vector pictures are
// rasterised at the size they are drawn at, repeating ones laid in tiles, so
// that in no level's sampled frame a picture is magnified more than half again.
#include <gtest/gtest.h>

#include <string>

#include "app/scene_drawer.h"
#include "HiddenWindow.h"
#include "VirtualDisplay.h"

namespace {

constexpr float kMostStretch = 1.5f;

void checkLevels(int w, int h, const std::vector<std::string>& levels) {
    SKIP_DRAWING_IN_THIS_PROCESS_UNDER_LEAK_CHECK();
    VirtualDisplay display(w, h);
    if (display.name().empty()) GTEST_SKIP() << "no virtual display: " << display.error();
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        HiddenWindow window(display.name(), w, h);
        ASSERT_TRUE(window.canvas()) << SDL_GetError();
        SceneDrawer drawer(*window.canvas());
        // The skies are vertical gradients, the same across their width: drawn
        // out sideways over the whole view they show no pixels.
        for (const char* sky : {"resources/Art/sky_far.svg", "resources/Art/sky_lava.svg"}) drawer.ignoreStretchOf(sky);
        playLevelSamples(level, {60, 300, 900}, [&](int frame) {
            drawer.draw();
            EXPECT_LE(drawer.stats().largestStretch, kMostStretch)
                << "frame " << frame << ": " << drawer.stats().stretchedFile << " drawn at "
                << drawer.stats().largestStretch << " times its pixels";
        });
    }
}

TEST(WindowPictures, NoPictureIsMagnifiedInAnyLevel) { checkLevels(1280, 720, shippedLevels()); }

TEST(WindowPictures, NoPictureIsMagnifiedOnALargeScreen) {
    // Larger than the logical screen: the world's canvas is scaled up too.
    checkLevels(1920, 1080, {"Livello 13", "Lava", "Runner Quadro 2"});
}

}  // namespace
