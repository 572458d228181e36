#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider2D;
}
class CharacterMove;

// A zone that starts a rotation, once for good, when the hero hangs on a
// chain within 2 seconds of entering it.
class AzionaLevaRotazione : public engine::Component {
public:
    engine::Ref<engine::SceneObject> rotationObject;  // carries the RotateAnimationController (scene)
    bool isPlay = false;
    bool isEnter = false;
    engine::Ref<CharacterMove> player;

    void start() override;
    void update() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    void resettaAnimazione() { isEnter = false; }
};
