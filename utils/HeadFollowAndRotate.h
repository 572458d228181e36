#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class SceneObject;
}
class CharacterMove;

// Turns a head toward the hero once per physics step and, with isFlipyY,
// mirrors it vertically when a reference object crosses the hero's x (with a
// dead zone of decrase either side).
class HeadFollowAndRotate : public engine::Component {
public:
    bool isFlipyY = false;
    engine::Ref<CharacterMove> player;
    engine::Ref<engine::SceneObject> riferimentoRotate;
    // Keep the content's decrase instead of 0.4.
    bool isVolatile = false;
    bool isRotate = true;
    // The hero's object.
    engine::Ref<engine::SceneObject> target;
    engine::Vector3 vectorToTarget;
    float decrase = 0;
    // Degrees.
    float angle = 0;
    bool flipOk = false;

    void start() override;
    void fixedUpdate() override;
};
