#pragma once
// Cameras and the logical screen. A camera looks along its object's +z; "z"
// in screen and viewport points is the distance in front of the camera.
// Screen points are pixels of the logical screen from its bottom-left corner;
// viewport points run from 0 to 1 across the camera's own rectangle.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class RenderTexture;

class Camera : public Component {
public:
    Camera();
    // A copy is a new camera in the creation order.
    Camera(const Camera& o);
    Camera& operator=(const Camera&) = default;

    bool orthographic = false;
    float orthographicSize = 5;  // half the view height, world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};       // viewport rectangle, fractions of the screen
    float depth = 0;             // drawing order among cameras, lower first
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0};
    // When set the camera draws into this texture and takes its pixel size.
    std::shared_ptr<RenderTexture> targetTexture;

    // Width over height: the pixel rectangle's unless set explicitly.
    float aspect() const;
    void setAspect(float a) { aspectOverride_ = a; }
    void resetAspect() { aspectOverride_ = 0; }
    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;

    Vector3 worldToViewportPoint(Vector3 world) const;
    Vector3 viewportToWorldPoint(Vector3 viewport) const;
    Vector3 worldToScreenPoint(Vector3 world) const;
    Vector3 screenToWorldPoint(Vector3 screen) const;
    Vector3 viewportToScreenPoint(Vector3 viewport) const;
    Vector3 screenToViewportPoint(Vector3 screen) const;

    // Whether a world box meets this camera's view volume.
    bool sees(const Bounds& worldBounds) const;
    // The view volume worked out once, for testing many boxes against it.
    struct Frustum {
        Vector3 normal[6];
        float offset[6] = {};  // inside: dot(normal, p) + offset >= 0, in camera space
        Vector3 position;
        Quaternion inverseRotation;
        bool unrotated = true;
    };
    Frustum frustum() const;
    static bool sees(const Frustum& f, const Bounds& worldBounds);

    // Takes every setting of the other camera; the placement stays.
    void copyFrom(const Camera& other);

    // The first enabled camera, in creation order, whose object is tagged "MainCamera".
    static Camera* main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();
    std::uint64_t creationIndex() const { return creation_; }

    void awake() override;

private:
    Vector3 toCameraSpace(Vector3 world) const;
    Vector3 fromCameraSpace(Vector3 local) const;
    float aspectOverride_ = 0;
    std::uint64_t creation_;
};

// A switchable image effect of a camera (the motion blur and the like): the
// component's enabled flag is the switch; a drawer applies it by name.
class ImageEffect : public Component {
public:
    std::string effect = "motionBlur";
    float amount = 0.5f;
};

// The logical screen the game draws on. Before a resolution is set it is the
// display: the window, or a 1280 x 720 screen when headless.
class Screen {
public:
    static constexpr int kHeadlessWidth = 1280;
    static constexpr int kHeadlessHeight = 720;

    static int width();
    static int height();
    // Defines the logical screen (touches, the mouse and camera pixel sizes use
    // it); the window scales to it. Sizes below 1 are refused with an error.
    static void setResolution(int width, int height, bool fullScreen, int preferredRefreshRate = 0);
    static bool fullScreen();
    static void setFullScreen(bool on);

    // The display: the window's size and refresh rate, set by the window layer.
    // Headless there is no refresh rate (0).
    static int displayWidth();
    static int displayHeight();
    static int displayRefreshRate();
    static void setDisplay(int width, int height, int refreshRate);
    // A point in display pixels (from the bottom-left) on the logical screen,
    // as the window scales the logical screen to fill the display.
    static Vector2 displayToScreen(Vector2 displayPoint);

    // Frames per second the run aims at; -1 (the default) means the display's
    // rate in a window and the fixed frame time headless.
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    // Vertical sync: 0 off, n waits for every n-th display refresh and then
    // takes precedence over the target frame rate.
    static int vSyncCount();
    static void setVSyncCount(int n);
    // Real seconds one frame should last under these settings.
    static float frameTime();
};

}  // namespace engine
