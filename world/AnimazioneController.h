#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Animator;
class Collider2D;
class SceneObject;
}  // namespace engine

class CharacterMove;

// An animated hazard: a 2D shape whose tag contains "shield" touching it
// kills the hero at once. It may set its animator's playback speed.
class AnimazioneController : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SceneObject> gameObjectAnimator;  // used when the own object has no animator (scene)
    float speed = -1;                                     // -1 leaves the animator alone (scene)
    engine::Ref<CharacterMove> player;

    void start() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
};
