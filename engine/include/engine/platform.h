#pragma once
// The platform the game runs as, and quitting. The platform is a setting
// (default other desktop): setPlatform, or the environment variable
// PLATFORMER_PLATFORM = "android", "ios", "windows" or "desktop". Whether the
// device is a handheld follows the platform (Android and iOS are) unless
// setHandheld or PLATFORMER_HANDHELD ("1"/"0", "true"/"false") says otherwise.

#include <optional>
#include <string_view>

namespace engine {

enum class RuntimePlatform { Android, iOS, WindowsDesktop, OtherDesktop };

class Platform {
public:
    static constexpr const char* kPlatformEnv = "PLATFORMER_PLATFORM";
    static constexpr const char* kHandheldEnv = "PLATFORMER_HANDHELD";

    static RuntimePlatform current();
    // nullopt goes back to the environment and the default.
    static void setPlatform(std::optional<RuntimePlatform> p);
    static bool isHandheld();
    static void setHandheld(std::optional<bool> handheld);
    static bool isMobile(RuntimePlatform p) { return p == RuntimePlatform::Android || p == RuntimePlatform::iOS; }

    // "android", "ios", "windows", "desktop" (any case); nullopt for anything else.
    static std::optional<RuntimePlatform> parse(std::string_view name);
    static std::string_view name(RuntimePlatform p);

    // Ends the run of the current runtime after the frame in progress.
    static void quit();
};

}  // namespace engine
