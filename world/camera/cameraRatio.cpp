/*
 * Fits the camera's viewport into a centred 16:9 rectangle, worked out from the screen size.
 */
#include "world/camera/cameraRatio.h"

#include "engine/camera.h"

engine::Rect cameraRatio::rettangoloPer(int screenWidth, int screenHeight) {
    // A 1024 by 768 screen gives a = 0.75 and the rectangle {0, 0.125, 1, 0.75}.
    const float a = (static_cast<float>(screenWidth) / static_cast<float>(screenHeight)) / (16.0f / 9.0f);
    if (a < 1) return {0, (1 - a) * 0.5f, 1, a};
    return {(1 - 1 / a) * 0.5f, 0, 1 / a, 1};
}

void cameraRatio::start() {
    if (auto* cam = getComponent<engine::Camera>()) cam->rect = rettangoloPer(engine::Screen::width(), engine::Screen::height());
}

ENGINE_REGISTER_COMPONENT(cameraRatio, r) {}
