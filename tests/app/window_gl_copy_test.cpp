// The world's scale-up drawn straight through OpenGL shows what SDL's own
// copy shows, within a couple of steps, and leaves SDL's drawing after it
// where and as SDL means it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/gl_copy.h"
#include "HiddenWindow.h"
#include "VirtualDisplay.h"

namespace {

int copyChannelGap(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16}) most = std::max(most, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
    return most;
}

// A 1280 x 720 canvas like the world's, with hard edges and a smooth ramp.
SDL_Texture* copyTestCanvas(SDL_Renderer* r, GlCopy& gl) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1280, 720);
    if (!t) return nullptr;
    gl.storeAsBgra(t, 1280, 720);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(r, t);
    SDL_SetRenderDrawColor(r, 20, 40, 90, 255);
    SDL_RenderClear(r);
    for (int x = 0; x < 1280; x += 37) {
        SDL_SetRenderDrawColor(r, static_cast<Uint8>(x % 256), static_cast<Uint8>(255 - x % 256), 128, 255);
        SDL_Rect q{x, (x * 3) % 690, 23, 31};
        SDL_RenderFillRect(r, &q);
    }
    const SDL_Vertex ramp[4] = {{{0, 600}, {255, 0, 0, 255}, {0, 0}},
                                {{1280, 600}, {0, 255, 0, 255}, {0, 0}},
                                {{1280, 720}, {0, 0, 255, 255}, {0, 0}},
                                {{0, 720}, {255, 255, 255, 255}, {0, 0}}};
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, nullptr, ramp, 4, quad, 6);
    SDL_SetRenderTarget(r, nullptr);
    return t;
}

TEST(WindowGlCopy, ScaleUpMatchesSdlsCopyAndLeavesSdlsStateAsItWas) {
    SKIP_DRAWING_IN_THIS_PROCESS_UNDER_LEAK_CHECK();
    VirtualDisplay display(1920, 1080);
    if (display.name().empty()) GTEST_SKIP() << "no virtual display: " << display.error();
    HiddenWindow window(display.name(), 1920, 1080, true);
    ASSERT_TRUE(window.renderer()) << SDL_GetError();
    SDL_Renderer* r = window.renderer();
    GlCopy gl(r);
    if (!gl.ready()) GTEST_SKIP() << "the renderer is not OpenGL";
    SDL_Texture* canvas = copyTestCanvas(r, gl);
    ASSERT_TRUE(canvas) << SDL_GetError();
    const SDL_Rect whole{0, 0, 1920, 1080}, spot{1500, 50, 64, 36}, clip{100, 200, 60, 40};
    // SDL draws on after the scale-up: textured, clipped and blended.
    auto drawOn = [&] {
        SDL_RenderCopy(r, canvas, nullptr, &spot);
        SDL_RenderSetClipRect(r, &clip);
        SDL_SetRenderDrawColor(r, 255, 0, 0, 128);
        SDL_RenderFillRect(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
    };
    SDL_RenderCopy(r, canvas, nullptr, &whole);
    drawOn();
    const std::vector<std::uint32_t> bySdl = window.pixels();
    // SDL's last draw before is a copy too, so what it set up for one it
    // takes to be still there for the small copy after.
    SDL_RenderCopy(r, canvas, nullptr, &whole);
    ASSERT_TRUE(gl.copy(canvas, whole));
    drawOn();
    const std::vector<std::uint32_t> byGl = window.pixels();

    int worst = 0;
    for (std::size_t i = 0; i < bySdl.size(); ++i) worst = std::max(worst, copyChannelGap(bySdl[i], byGl[i]));
    EXPECT_LE(worst, 4) << "the picture strays from SDL's own";
    SDL_DestroyTexture(canvas);
}

}  // namespace
