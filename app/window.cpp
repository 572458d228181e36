/*
 * Window::open() hands back a usable window only once SDL, the window and its canvas all exist, so
 * the other methods use window_ and canvas_ unchecked. SDL events pass through keyName(),
 * mouseButton() and toScreen() before they reach Input. updateDisplay() stores the size in width_
 * and height_, and toScreen() scales by them, so a change of size has to go through it. Drawing
 * and reading pixels are left to canvas_, and full screen is reached in one of two ways, depending
 * on whether a window manager was found at opening.
 */
#include "window.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "gl_copy.h"
#include "screen_fit.h"
#include "window_manager.h"

using namespace engine;

namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;

// The engine's key names for SDL's key codes; empty for keys it does not know.
std::string keyName(SDL_Keycode k) {
    // Letters, digits and the F and keypad runs have consecutive codes in SDL, so the distance
    // from the first gives the name: SDLK_F5 is 4 past SDLK_F1, and 1 + 4 makes "f5".
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('a' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
    if (k >= SDLK_F1 && k <= SDLK_F12) return "f" + std::to_string(1 + (k - SDLK_F1));
    // A range of its own, since SDL's codes for F13 and up do not follow on from F12.
    if (k >= SDLK_F13 && k <= SDLK_F15) return "f" + std::to_string(13 + (k - SDLK_F13));
    // Keypad digits wear brackets to stay apart from the digit row: "[7]" against "7". SDL puts
    // keypad 0 after 9, so it would break this sum and stands in the table instead.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return "[" + std::to_string(1 + (k - SDLK_KP_1)) + "]";
    static const std::unordered_map<SDL_Keycode, std::string> named = {
        {SDLK_SPACE, "space"},        {SDLK_RETURN, "return"},      {SDLK_KP_ENTER, "enter"},
        {SDLK_ESCAPE, "escape"},      {SDLK_TAB, "tab"},            {SDLK_BACKSPACE, "backspace"},
        {SDLK_DELETE, "delete"},      {SDLK_INSERT, "insert"},      {SDLK_HOME, "home"},
        {SDLK_END, "end"},            {SDLK_PAGEUP, "page up"},     {SDLK_PAGEDOWN, "page down"},
        {SDLK_UP, "up"},              {SDLK_DOWN, "down"},          {SDLK_LEFT, "left"},
        {SDLK_RIGHT, "right"},        {SDLK_LSHIFT, "left shift"},  {SDLK_RSHIFT, "right shift"},
        {SDLK_LCTRL, "left ctrl"},    {SDLK_RCTRL, "right ctrl"},   {SDLK_LALT, "left alt"},
        {SDLK_RALT, "right alt"},     {SDLK_LGUI, "left cmd"},      {SDLK_RGUI, "right cmd"},
        {SDLK_CAPSLOCK, "caps lock"}, {SDLK_MINUS, "-"},            {SDLK_EQUALS, "="},
        {SDLK_LEFTBRACKET, "["},      {SDLK_RIGHTBRACKET, "]"},     {SDLK_SEMICOLON, ";"},
        {SDLK_QUOTE, "'"},            {SDLK_COMMA, ","},            {SDLK_PERIOD, "."},
        {SDLK_SLASH, "/"},            {SDLK_BACKSLASH, "\\"},       {SDLK_BACKQUOTE, "`"},
        {SDLK_KP_PLUS, "[+]"},        {SDLK_KP_MINUS, "[-]"},       {SDLK_KP_MULTIPLY, "[*]"},
        {SDLK_KP_DIVIDE, "[/]"},      {SDLK_KP_PERIOD, "[.]"},      {SDLK_KP_0, "[0]"},
    };
    auto it = named.find(k);
    return it == named.end() ? std::string() : it->second;
}

// SDL numbers mouse buttons from 1 (left, middle, right, x1, x2); the engine
// counts 0 left, 1 right, 2 middle, then the extra buttons.
int mouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        // Any further button gives -1, which pollEvents() drops.
        default: return -1;
    }
}

}  // namespace

std::unique_ptr<Window> Window::open(std::string& error) {
    // Touches arrive as touches only; a real mouse stays a mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    int width = kDefaultWidth, height = kDefaultHeight;
    SDL_DisplayMode desktop;
    // If the desktop's size cannot be had, the default size stands.
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        // Keep the 16:9 window inside a smaller desktop.
        float fit = std::min({1.0f, 0.9f * static_cast<float>(desktop.w) / static_cast<float>(width),
                              0.9f * static_cast<float>(desktop.h) / static_cast<float>(height)});
        // On a 1366 x 768 desktop the factors are 1, about 0.9605 and 0.96; the least wins, and
        // the window becomes 1228 x 691. The factor never exceeds 1, so a large desktop does not
        // enlarge the window.
        width = std::max(1, static_cast<int>(static_cast<float>(width) * fit));
        height = std::max(1, static_cast<int>(static_cast<float>(height) * fit));
    }
    GlCopy::prepareWindow();
    w->window_ = SDL_CreateWindow("platformer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    if (!(w->canvas_ = WindowCanvas::open(w->window_, error))) return nullptr;  // the destructor closes the window
    w->windowManager_ = windowManagerRunning(w->window_);
    // Fills in the size before the first event, as toScreen() needs it.
    w->updateDisplay();
    return w;
}

Window::~Window() {
    // The canvas goes first because its renderer or shared pictures belong to the window; left to
    // the member's own destruction, it would outlive the window.
    canvas_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::updateDisplay() {
    SDL_GetWindowSize(window_, &width_, &height_);
    // The rate stays 0 when SDL cannot tell which display the window is on or what mode it runs
    // in.
    int rate = 0;
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) rate = mode.refresh_rate;
    Screen::setDisplay(width_, height_, rate);
}

// With a window 1280 points wide and an output of 2560 pixels, kx is 2, so x = 100 becomes pixel
// 200 before the fit maps it to the logical screen. Without an output size the window's own is
// used and the factors are 1; a zero size also gives 1 instead of a division by zero.
Vector2 Window::toScreen(float x, float y) const {
    int outW = 0, outH = 0;
    if (!canvas_->canvas().outputSize(outW, outH) || width_ <= 0 || height_ <= 0) {
        outW = width_;
        outH = height_;
    }
    // Window points to output pixels: they differ on high-density displays.
    float kx = width_ > 0 ? static_cast<float>(outW) / static_cast<float>(width_) : 1;
    float ky = height_ > 0 ? static_cast<float>(outH) / static_cast<float>(height_) : 1;
    return ScreenFit::ofScreen(outW, outH).toLogical({x * kx, y * ky});
}

// SDL's finger ids can be any number, so each finger down is given a small one. With 0, 1 and 2
// down, lifting 1 frees it and the next finger gets 1 again. Only a touch that begins may
// allocate; a move or lift of an unknown finger gets -1 and is ignored.
int Window::fingerFor(SDL_FingerID id, bool allocate) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The lowest number no finger down holds, as phones number their touches.
    int n = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& f) { return f.second == n; })) ++n;
    fingers_[id] = n;
    return n;
}

bool Window::pollEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                    updateDisplay();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key sends repeated key-downs; only the first counts as a press.
                if (e.key.repeat) break;
                std::string name = keyName(e.key.keysym.sym);
                if (name.empty()) break;
                if (e.type == SDL_KEYDOWN) Input::pressKey(name);
                else Input::releaseKey(name);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int b = mouseButton(e.button.button);
                if (b < 0) break;
                // The click carries its own position, since the pointer's move is only reported
                // after the loop.
                Input::mouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                   toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // Only where the pointer ends up this frame matters.
                mouseMoved_ = toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL gives touch positions as fractions of the window, so they are multiplied up
                // to the window coordinates toScreen() takes.
                Vector2 p = toScreen(e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_));
                int finger = fingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (finger < 0) break;
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                Input::touch(finger, phase, p);
                // Forgotten only after the end has been reported, so that the Ended phase still
                // carries the finger's number.
                if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
                break;
            }
            default: break;
        }
    }
    if (mouseMoved_) {
        Input::mouseMove(*mouseMoved_);
        mouseMoved_.reset();
    }
    return open;
}

void Window::applyScreenSettings() {
    bool want = Screen::fullScreen();
    // Nearly every call ends here; the window is touched only when the setting differs from what
    // was last asked for.
    if (want == fullScreen_) return;
    if (!setFullScreen(want)) Log::warning(std::string("Cannot change to full screen: ") + SDL_GetError());
    fullScreen_ = want;  // asked once; do not retry every frame
    updateDisplay();
}

bool Window::setFullScreen(bool on) {
    if (windowManager_) return SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
    if (on) {
        // Position and size are saved before anything changes, as they are the only record of
        // where to return to.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_Rect bounds;
        // An unknown display comes back negative and is taken as the first one.
        int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        if (SDL_GetDisplayBounds(display, &bounds) != 0) return false;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
    } else if (windowed_.w > 0 && windowed_.h > 0) {
        // Skipped while windowed_ is still empty, when there is no earlier place to restore.
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    return true;
}

void Window::beginFrame() { canvas_->beginFrame(); }

void Window::present() { canvas_->present(); }

bool Window::saveScreenshot(const std::filesystem::path& file, std::string& error) {
    int w = 0, h = 0;
    if (!canvas_->canvas().outputSize(w, h)) {
        error = SDL_GetError();
        return false;
    }
    // ARGB8888 because readScreen() refuses any other format; the size is the output's in pixels,
    // which can exceed the window's in points.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    bool ok = canvas_->readScreen(*s, error);
    // Saved only after a successful read, so error keeps the first failure's reason.
    if (ok && SDL_SaveBMP(s, file.string().c_str()) != 0) {
        error = SDL_GetError();
        ok = false;
    }
    SDL_FreeSurface(s);
    return ok;
}
