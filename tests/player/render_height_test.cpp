/*
 * Checks CharacterMove::renderHeight() on a table of screens: the height is width * screen height
 * / screen width in integer division, so 1280 * 1080 / 2340, about 590.8, gives 590.
 */
#include <gtest/gtest.h>

#include "player/CharacterMove.h"

namespace {

struct RenderHeightCase {
    const char* name;
    int width;
    int screenWidth;
    int screenHeight;
    int height;
};

}  // namespace

// The render height keeps the screen's aspect ratio, rounded down, in integers.
TEST(RenderHeight, KeepsTheScreensAspectRatio) {
    // Screen sides below 1 are taken as 1 before the division: 800 * 600 / 1 is 480000, and 1280 *
    // 1 / 1920 rounds down to 0.
    const RenderHeightCase cases[] = {
        {"16:9 at 1280 is exactly 720", 1280, 1920, 1080, 720},
        {"16:9 at 800", 800, 1920, 1080, 450},
        {"16:9 from a 4K screen", 1280, 3840, 2160, 720},
        {"4:3", 1280, 1024, 768, 960},
        {"19.5:9 phone rounds down", 1280, 2340, 1080, 590},
        {"portrait screen", 800, 1080, 1920, 1422},
        {"1366x768 rounds down", 1280, 1366, 768, 719},
        {"no screen height counts as 1", 1280, 1920, 0, 0},
        {"no screen width counts as 1", 800, 0, 600, 480000},
        {"negative sides count as 1", 1280, -5, -5, 1280},
        {"a large screen does not overflow", 1280, 100000, 100000, 1280},
    };
    for (const RenderHeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CharacterMove::renderHeight(c.width, c.screenWidth, c.screenHeight), c.height);
    }
}
