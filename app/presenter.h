#pragma once
// What a run with a display adds to the game: the window with its input, the
// drawing and the sound. It lives in a module of its own that only such runs
// open, so that headless runs never load the window, image, sound and font
// libraries.

#include <filesystem>
#include <memory>
#include <string>

class Presenter {
public:
    virtual ~Presenter() = default;

    // Feeds the input that came in since the last call to the current game;
    // false once the window has been closed.
    virtual bool pollEvents() = 0;
    // After a game step: follows the screen settings, draws the frame, shows
    // it and plays what the game's audio sources play.
    virtual void presentFrame() = 0;
    // Draws the frame again and saves it as a BMP file.
    virtual bool saveScreenshot(const std::filesystem::path& file, std::string& error) = 0;
    // Particles the latest frame drew.
    virtual long long particlesDrawn() const = 0;
    // What draws: "own" (our canvas), or SDL's renderer's name ("opengl", ...).
    virtual std::string rendererName() const = 0;
};

// The module's entry point, looked up by name once the module is open.
using OpenPresenterFn = Presenter* (*)(std::string* error);
inline constexpr const char* kOpenPresenterSymbol = "platformer_open_presenter";

// Opens the module beside the executable and in it a window (with the audio
// device when there is one); null with the reason in error when either
// cannot be had.
std::unique_ptr<Presenter> openPresenter(std::string& error);
