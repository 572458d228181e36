#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Collider2D;
class SceneObject;
}  // namespace engine

class CharacterMove;

// A pusher: the hero's 2D body entering it is stopped and pushed toward the
// axis object. Without an axis the pusher never knows the hero.
class AddForceToDirection : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target_Asse;  // (scene)
    float force = 0;                                // (scene)
    engine::Vector3 normalizeDirection_Asse;
    engine::Ref<CharacterMove> player;

    void start() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
};
