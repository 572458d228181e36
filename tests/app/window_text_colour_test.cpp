// A text of the UI shows in its own colour and transparency: the inside of
// a large glyph is the text's colour laid over what is behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <SDL.h>

#include "app/scene_drawer.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "HiddenWindow.h"
#include "VirtualDisplay.h"

namespace {

// Draws one text label over a plain background in a hidden window and compares the ink found in
// the pixels with the source-over blend worked out by hand. The display, window, scene and drawer
// are built once; each case then changes only the text's colour and the background passed to the
// draw, and reads the pixels back before the next case.
int textChannel(std::uint32_t argb, int shift) { return static_cast<int>(argb >> shift & 255u); }

TEST(WindowTextColour, GlyphsShowTheTextsColourOverTheBackground) {
    struct Case {
        const char* name;
        engine::Color color;
        SDL_Color background;
    };
    const std::vector<Case> cases = {
        {"opaque red over black", {1, 0, 0, 1}, {0, 0, 0, 255}},
        {"half-transparent green over black", {0, 1, 0, 0.5f}, {0, 0, 0, 255}},
        {"opaque blue over white", {0, 0, 1, 1}, {255, 255, 255, 255}},
        {"white at a quarter over dark grey", {1, 1, 1, 0.25f}, {40, 40, 40, 255}},
    };
    constexpr int kW = 640, kH = 360;
    SKIP_DRAWING_IN_THIS_PROCESS_UNDER_LEAK_CHECK();
    VirtualDisplay display(kW, kH);
    if (display.name().empty()) GTEST_SKIP() << "no virtual display: " << display.error();
    // Opened on the display by name, so it is declared after it and destroyed before it.
    HiddenWindow window(display.name(), kW, kH);
    ASSERT_TRUE(window.canvas()) << SDL_GetError();
    engine::Log::setEcho(false);
    engine::Game game;
    engine::Screen::setDisplay(kW, kH, 60);
    engine::SceneObject* canvas = game.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::SceneObject* label = game.createObject("Label", canvas);
    auto* place = label->addComponent<engine::RectTransform>();
    place->sizeDelta = {400, 200};
    auto* text = label->addComponent<engine::Text>();
    // Straight, thick strokes at a large size leave pixels wholly covered by the glyph, away from
    // the softened edges.
    text->text = "IIII";
    text->fontSize = 120;
    text->alignment = engine::TextAnchor::MiddleCenter;
    SceneDrawer drawer(*window.canvas());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text->color = c.color;
        drawer.draw({false, true, c.background});
        const std::vector<std::uint32_t> px = window.pixels();
        // The pixel farthest from the background is inside a glyph's stroke.
        auto gap = [&](std::uint32_t p) {
            return std::abs(textChannel(p, 16) - c.background.r) + std::abs(textChannel(p, 8) - c.background.g) +
                   std::abs(textChannel(p, 0) - c.background.b);
        };
        // Edge pixels mix in more of the background and so lie nearer to it. If no text is drawn
        // this yields the background itself, which fails the checks below, as each case's blend
        // differs from its background.
        const std::uint32_t ink = *std::max_element(px.begin(), px.end(), [&](std::uint32_t a, std::uint32_t b) { return gap(a) < gap(b); });
        // Text channels run from 0 to 1 and background ones from 0 to 255, hence the division.
        // White at 0.25 over 40 gives 0.25 + 0.157 * 0.75 = 0.368, which is 94 of 255.
        auto expected = [&](float channel, Uint8 behind) {
            return static_cast<int>(std::lround((channel * c.color.a + static_cast<float>(behind) / 255.0f * (1 - c.color.a)) * 255));
        };
        EXPECT_NEAR(textChannel(ink, 16), expected(c.color.r, c.background.r), 2);
        EXPECT_NEAR(textChannel(ink, 8), expected(c.color.g, c.background.g), 2);
        EXPECT_NEAR(textChannel(ink, 0), expected(c.color.b, c.background.b), 2);
    }
}

}  // namespace
