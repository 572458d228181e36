#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

// Camera presets of the water and runner levels: the orthographic size of the
// scene's second enabled camera (in creation order). Made in code, never on an
// object; such a holder counts as missing, so every GetInstance makes a fresh
// one that finds the cameras anew, and nothing is kept between calls.
class WaterParameter : public engine::Component {
public:
    engine::Ref<engine::Camera> cameraOrtographic;
    engine::Ref<engine::SceneObject> cameraProspectivce;

    static WaterParameter* GetInstance();

    // Size 16.
    void settaCameraDistance16Water();
    // Size 18.
    void settaCameraDistanceRunnerGame();
    // Size 14, the camera moved to depth -6.8.
    void settaCameraDistance14Water();

private:
    static inline std::unique_ptr<WaterParameter> _instance;
};
