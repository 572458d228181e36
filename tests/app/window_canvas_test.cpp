// What the window shows is the frame drawn last, whole, even though our
// canvas draws a frame's last batch while the next frame begins.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdint>
#include <memory>
#include <string>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "app/window_canvas.h"
#include "VirtualDisplay.h"

namespace {

// The colour the X server shows at the window's middle.
std::uint32_t shownColour(SDL_Window* window, int w, int h) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0x12345678;
    XSync(info.info.x11.display, False);
    XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, w / 2, h / 2, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0x12345678;
    const std::uint32_t pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xffffffu;
    XDestroyImage(image);
    return pixel;
}

TEST(WindowCanvas, TheWindowShowsEachFrameOnceItIsDrawn) {
    SKIP_DRAWING_IN_THIS_PROCESS_UNDER_LEAK_CHECK();
    constexpr int kW = 320, kH = 200;
    VirtualDisplay display(kW, kH);
    if (display.name().empty()) GTEST_SKIP() << "no virtual display: " << display.error();
    setenv("DISPLAY", display.name().c_str(), 1);
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("canvas", 0, 0, kW, kH, 0);
    ASSERT_TRUE(window) << SDL_GetError();
    for (int i = 0; i < 5; ++i) {  // mapped before anything is read from it
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_Delay(10);
    }
    {
        std::string why;
        std::unique_ptr<WindowCanvas> canvas = WindowCanvas::open(window, why);
        ASSERT_TRUE(canvas) << why;
        const std::uint32_t colours[] = {0xff0000, 0x00ff00, 0x0000ff, 0xffff00};
        for (int frame = 0; frame < 4; ++frame) {
            SCOPED_TRACE(frame);
            canvas->beginFrame();
            DrawCanvas& c = canvas->canvas();
            const std::uint32_t col = colours[frame];
            c.setDrawColor(static_cast<Uint8>(col >> 16), static_cast<Uint8>(col >> 8), static_cast<Uint8>(col), 255);
            c.clear();
            canvas->present();
            // The next frame's first drawing: by then the one handed over is drawn and shown.
            canvas->beginFrame();
            std::uint32_t probe = 0;
            const SDL_Rect one{0, 0, 1, 1};
            c.readPixels(&one, &probe, 4);
            EXPECT_EQ(shownColour(window, kW, kH), col);
        }
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
