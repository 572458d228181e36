/*
 * Turns the camera's local position into a texture offset on every physics step. start() resolves
 * the material and the camera object separately, each with its own error message, and
 * fixedUpdate() does nothing unless both are there. The offset is absolute, so it depends on where
 * the camera is now and not on how it got there.
 */
#include "world/QWD_Infinite_CamFollow.h"

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

void QWD_Infinite_CamFollow::awake() { thisGameObj = gameObject(); }

void QWD_Infinite_CamFollow::start() {
    auto* look = getComponent<engine::Renderer>();
    // The shared material is only tested for; scrolling the renderer's own copy leaves other users
    // of the shared one unmoved.
    if (!look || !look->sharedMaterial())
        engine::Log::error("There is no texture attached. Please assign one in the inspector.");
    else
        textureMaterial = look->material();
    engine::Camera* cam = theCam.get();
    if (!cam) {
        engine::Log::error("There is no camera attached. Please assign one in the inspector.");
        return;
    }
    camTransform = cam->gameObject();
}

void QWD_Infinite_CamFollow::fixedUpdate() {
    engine::SceneObject* cam = camTransform.get();
    if (!cam || !textureMaterial) return;
    const engine::Vector3 c = cam->localPosition();
    // With scrollSpeed 0.2, a camera at local x 10 and y 5 gives the offset (2, 1).
    const engine::Vector2 scroll{c.x * scrollSpeed, c.y * scrollSpeed};
    // Either flag scrolls both axes.
    if (isHorizontalScroll) textureMaterial->setTextureOffset("_MainTex", scroll);
    if (isVerticalScroll) textureMaterial->setTextureOffset("_MainTex", scroll);
}

ENGINE_REGISTER_COMPONENT(QWD_Infinite_CamFollow, r) {
    r.field("scrollSpeed", &QWD_Infinite_CamFollow::scrollSpeed);
    r.field("isHorizontalScroll", &QWD_Infinite_CamFollow::isHorizontalScroll);
    r.field("isVerticalScroll", &QWD_Infinite_CamFollow::isVerticalScroll);
    r.field("thisGameObj", &QWD_Infinite_CamFollow::thisGameObj);
    r.field("theCam", &QWD_Infinite_CamFollow::theCam);
    r.field("camTransform", &QWD_Infinite_CamFollow::camTransform);
}
