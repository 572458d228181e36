#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Camera;
class Material;
}

// An endless background: scrolls its own material's main texture with the
// camera's local position instead of moving the layer.
class QWD_Infinite_CamFollow : public engine::Component {
public:
    float scrollSpeed = 0.2f;
    bool isHorizontalScroll = false;  // editor
    bool isVerticalScroll = false;    // editor
    engine::Ref<engine::SceneObject> thisGameObj;
    engine::Ref<engine::Camera> theCam;  // editor
    engine::Ref<engine::SceneObject> camTransform;
    std::shared_ptr<engine::Material> textureMaterial;  // the renderer's own copy

    void awake() override;
    void start() override;
    void fixedUpdate() override;
};
