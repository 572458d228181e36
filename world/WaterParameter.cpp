/*
 * Applies an orthographic-size preset to a camera looked up anew by GetInstance, after which the
 * caller picks one of the preset methods. With fewer than two cameras listed, the references stay
 * unset and the presets change nothing.
 */
#include "world/WaterParameter.h"

#include <vector>

#include "engine/camera.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

WaterParameter* WaterParameter::GetInstance() {
    // Assigning the new holder destroys the previous one, so a pointer from an earlier call must
    // not be used after the next GetInstance.
    _instance = std::make_unique<WaterParameter>();
    const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    if (cameras.size() >= 2) {
        _instance->cameraOrtographic = cameras[1];
        _instance->cameraProspectivce = zStaticUtils::firstWithTag("ProspettiveCamera");
    }
    return _instance.get();
}

void WaterParameter::settaCameraDistance16Water() {
    if (engine::Camera* cam = cameraOrtographic.get()) cam->orthographicSize = 16;
}

void WaterParameter::settaCameraDistanceRunnerGame() {
    if (engine::Camera* cam = cameraOrtographic.get()) cam->orthographicSize = 18;
}

void WaterParameter::settaCameraDistance14Water() {
    engine::Camera* cam = cameraOrtographic.get();
    if (!cam) return;
    cam->orthographicSize = 14;
    const engine::Vector3 at = cam->object().position();
    // x and y are kept, and the other two presets do not undo this depth.
    cam->object().setPosition({at.x, at.y, -6.8f});
}

ENGINE_REGISTER_COMPONENT(WaterParameter, r) {
    r.field("cameraOrtographic", &WaterParameter::cameraOrtographic);
    r.field("cameraProspectivce", &WaterParameter::cameraProspectivce);
    r.method("settaCameraDistance16Water", &WaterParameter::settaCameraDistance16Water);
    r.method("settaCameraDistanceRunnerGame", &WaterParameter::settaCameraDistanceRunnerGame);
    r.method("settaCameraDistance14Water", &WaterParameter::settaCameraDistance14Water);
}
