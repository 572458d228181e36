/*
 * Answers which platform the game counts as running on and whether that is a handheld one, and
 * passes a quit request to the current game. Both answers are worked out anew at each call in the
 * same order: a value set by the program, then an environment variable, then a default. The
 * handheld default comes from the platform answer, so setting the platform can change both.
 */
#include "engine/platform.h"

#include <cstdlib>
#include <string>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/text.h"

namespace engine {

namespace {
std::optional<RuntimePlatform>& chosenPlatform() {
    static std::optional<RuntimePlatform> p;
    return p;
}
std::optional<bool>& chosenHandheld() {
    static std::optional<bool> h;
    return h;
}
}  // namespace

// Case does not matter, so "iOS" and "IOS" both match. An unknown name gives no value rather than
// the desktop, which lets current() warn about it.
std::optional<RuntimePlatform> Platform::parse(std::string_view name) {
    std::string n = toLowerAscii(name);
    if (n == "android") return RuntimePlatform::Android;
    if (n == "ios") return RuntimePlatform::iOS;
    if (n == "windows") return RuntimePlatform::WindowsDesktop;
    if (n == "desktop") return RuntimePlatform::OtherDesktop;
    return std::nullopt;
}

std::string_view Platform::name(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::Android: return "android";
        case RuntimePlatform::iOS: return "ios";
        case RuntimePlatform::WindowsDesktop: return "windows";
        case RuntimePlatform::OtherDesktop: break;
    }
    return "desktop";
}

RuntimePlatform Platform::current() {
    if (chosenPlatform()) return *chosenPlatform();
    if (const char* e = std::getenv(kPlatformEnv); e && *e) {
        if (auto p = parse(e)) return *p;
        // Once per process: a typo in the environment should be visible, not spam the log.
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::warning(std::string("Unknown platform '") + e + "' in " + kPlatformEnv + "; using desktop");
        }
    }
    return RuntimePlatform::OtherDesktop;
}

void Platform::setPlatform(std::optional<RuntimePlatform> p) { chosenPlatform() = p; }

bool Platform::isHandheld() {
    if (chosenHandheld()) return *chosenHandheld();
    if (const char* e = std::getenv(kHandheldEnv); e && *e) {
        std::string v = toLowerAscii(e);
        if (v == "1" || v == "true" || v == "yes") return true;
        // Other text falls through to the platform's own answer, without a warning.
        if (v == "0" || v == "false" || v == "no") return false;
    }
    return isMobile(current());
}

// An empty optional removes the override, so the environment counts again.
void Platform::setHandheld(std::optional<bool> handheld) { chosenHandheld() = handheld; }

void Platform::quit() {
    if (Game* g = Game::currentOrNull()) g->requestQuit();
}

}  // namespace engine
