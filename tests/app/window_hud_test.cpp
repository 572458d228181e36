// The heads-up display reads at a glance in every level: its numbers stand
// out from whatever is drawn behind them (sky, clouds, water, ground), and
// no text of the UI spills out of its rectangle. Each level is played to some
// frames and drawn into a hidden window of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <SDL_ttf.h>

#include "app/scene_drawer.h"
#include "app/screen_fit.h"
#include "engine/camera.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "HiddenWindow.h"
#include "VirtualDisplay.h"

namespace {

constexpr int kW = 1280, kH = 720;
const std::vector<int> kSampled = {300, 700, 1200};  // past the loading screen

// Relative luminance of an sRGB colour, 0 to 1.
double luminance(std::uint32_t argb) {
    auto lin = [](std::uint32_t c) {
        double v = static_cast<double>(c & 0xffu) / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(argb >> 16) + 0.7152 * lin(argb >> 8) + 0.0722 * lin(argb);
}

double contrast(std::uint32_t a, std::uint32_t b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int channelGap(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int s = 0; s < 24; s += 8)
        most = std::max(most, std::abs(static_cast<int>((a >> s) & 0xffu) - static_cast<int>((b >> s) & 0xffu)));
    return most;
}

bool hasDigit(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The heads-up numbers shown now: texts with a digit of the level's "Canvas" and of its oxygen meter.
std::vector<engine::Text*> hudNumbers() {
    std::vector<engine::Text*> out;
    for (engine::Graphic* g : engine::Ui::graphics()) {
        auto* t = dynamic_cast<engine::Text*>(g);
        if (!t || !t->isActiveAndEnabled() || !hasDigit(t->text) || !(t->color.a > 0.5f)) continue;
        const engine::Canvas* c = engine::Ui::canvasOf(t->object());
        if (c && (c->object().name() == "Canvas" || c->object().name() == "Canvas_ossigeno")) out.push_back(t);
    }
    return out;
}

std::uint32_t argbOf(engine::Color c) {
    auto ch = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return 0xff000000u | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

TEST(WindowHud, NumbersStandOutFromWhatIsBehindThem) {
    SKIP_DRAWING_IN_THIS_PROCESS_UNDER_LEAK_CHECK();
    VirtualDisplay display(kW, kH);
    if (display.name().empty()) GTEST_SKIP() << "no virtual display: " << display.error();
    int measured = 0;
    for (const std::string& level : shippedLevels()) {
        SCOPED_TRACE(level);
        HiddenWindow window(display.name(), kW, kH);
        ASSERT_TRUE(window.canvas()) << SDL_GetError();
        SceneDrawer drawer(*window.canvas());
        playLevelSamples(level, kSampled, [&](int frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            drawer.draw();
            const std::vector<std::uint32_t> whole = window.pixels();
            for (engine::Text* t : hudNumbers()) {
                SCOPED_TRACE(t->object().name() + " \"" + t->text + "\"");
                // What is behind the number: the frame drawn without it.
                const engine::Color colour = t->color;
                t->color.a = 0;
                drawer.draw();
                const std::vector<std::uint32_t> behind = window.pixels();
                t->color = colour;
                const std::uint32_t ink = argbOf(colour);
                engine::Rect r = t->screenRect();
                int x0 = std::max(0, static_cast<int>(r.x)), x1 = std::min(kW, static_cast<int>(r.x + r.width));
                int y0 = std::max(0, static_cast<int>(kH - r.y - r.height)), y1 = std::min(kH, static_cast<int>(kH - r.y));
                int glyph = 0, weak = 0;
                double worst = 100;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) {
                        std::size_t i = static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x);
                        // The solid inside of the glyphs: the number's own colour, drawn over something else.
                        if (channelGap(whole[i], ink) > 10 || channelGap(whole[i], behind[i]) < 24) continue;
                        ++glyph;
                        double c = contrast(ink, behind[i]);
                        worst = std::min(worst, c);
                        if (c < 3) ++weak;
                    }
                if (glyph == 0) continue;  // covered by a panel or off the screen
                ++measured;
                // A stray pixel of a picture's edge may fall under a glyph; the digits must read as a whole.
                EXPECT_LE(weak, glyph / 20) << weak << " of " << glyph << " glyph pixels below 3:1 (worst "
                                            << worst << ")";
            }
        });
    }
    EXPECT_GT(measured, 100) << "few heads-up numbers measured";
}

TEST(WindowHud, EveryTextFitsItsRectangle) {
    SKIP_DRAWING_IN_THIS_PROCESS_UNDER_LEAK_CHECK();
    VirtualDisplay display(kW, kH);
    if (display.name().empty()) GTEST_SKIP() << "no virtual display: " << display.error();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    int checked = 0;
    for (const std::string& level : shippedLevels()) {
        SCOPED_TRACE(level);
        playLevelSamples(level, kSampled, [&](int frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            const ScreenFit fit = ScreenFit::ofScreen(kW, kH);
            for (engine::Graphic* g : engine::Ui::graphics()) {
                auto* t = dynamic_cast<engine::Text*>(g);
                if (!t || !t->isActiveAndEnabled() || t->text.empty() || !(t->color.a > 0)) continue;
                engine::Rect r = t->screenRect();
                if (r.width <= 0 || r.height <= 0) continue;
                // As the drawer sizes and wraps it.
                engine::Canvas* canvas = engine::Ui::canvasOf(t->object());
                float scale = canvas ? canvas->scaleFactor() : 1;
                if (canvas) {
                    const float own = std::fabs(t->object().lossyScale().y), base = std::fabs(canvas->object().lossyScale().y);
                    if (own > 0 && base > 0) scale *= own / base;
                }
                const int px = std::clamp(static_cast<int>(std::lround(static_cast<float>(t->fontSize) * scale * fit.scale)), 1, 400);
                TTF_Font* font = TTF_OpenFont(SceneDrawer::kFontFile, px);
                ASSERT_TRUE(font) << TTF_GetError();
                const float w = r.width * fit.scale, h = r.height * fit.scale;
                SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, t->text.c_str(), SDL_Color{255, 255, 255, 255},
                                                                static_cast<Uint32>(w));
                ASSERT_TRUE(s) << TTF_GetError();
                ++checked;
                EXPECT_LE(s->w, std::ceil(w) + 1) << t->object().name() << " \"" << t->text << "\" is too wide";
                EXPECT_LE(s->h, std::ceil(h) + 1) << t->object().name() << " \"" << t->text << "\" is too tall";
                SDL_FreeSurface(s);
                TTF_CloseFont(font);
            }
        });
    }
    TTF_Quit();
    EXPECT_GT(checked, 100);
}

}  // namespace
