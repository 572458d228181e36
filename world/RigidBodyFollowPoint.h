#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Rigidbody2D;
}  // namespace engine

class CharacterMove;

// Glues its object to `target`; the hero leaving its trigger is put into the
// jump state and let go of any parent 0.05 s later.
class RigidBodyFollowPoint : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;  // (scene)
    engine::Ref<engine::Rigidbody2D> rb;      // taken at start, not used
    engine::Ref<CharacterMove> player;

    void start() override;
    void fixedUpdate() override;
    void onTriggerExit2D(engine::Collider2D& other) override;
    void onControllerColliderHit(engine::ControllerColliderHit& hit) override;

    // Releases the hero (delayed call).
    void exitBlocco();
};
