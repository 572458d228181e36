#pragma once
// The SDL2 window: opens it, turns its keyboard, mouse and touch events into
// input events for the engine, keeps the engine's idea of the display in step
// with the window, and shows what the drawer drew.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "engine/math.h"
#include "window_canvas.h"

class Window {
public:
    // Null (with the reason in error) when no window can be opened.
    static std::unique_ptr<Window> open(std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Feeds the events that came in since the last call to the current game's
    // input; false once the window has been closed.
    bool pollEvents();
    // Follows the game's full-screen setting. Without a window manager to
    // honour the request the window itself is made to cover the display.
    void applyScreenSettings();
    // Before the frame is drawn, and after it to show it.
    void beginFrame();
    void present();
    // The picture drawn since the last present, as a BMP file.
    bool saveScreenshot(const std::filesystem::path& file, std::string& error);

    DrawCanvas& canvas() const { return canvas_->canvas(); }
    std::string canvasName() const { return canvas_->name(); }

private:
    Window() = default;
    void updateDisplay();
    bool setFullScreen(bool on);
    // A point in window coordinates (from the top-left) on the logical screen,
    // through the fit the drawer draws with.
    engine::Vector2 toScreen(float x, float y) const;
    int fingerFor(SDL_FingerID id, bool allocate);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<WindowCanvas> canvas_;
    int width_ = 0, height_ = 0;
    bool fullScreen_ = false;
    bool windowManager_ = true;
    SDL_Rect windowed_{0, 0, 0, 0};  // where the window was before it covered the display
    std::map<SDL_FingerID, int> fingers_;
    std::optional<engine::Vector2> mouseMoved_;
};
