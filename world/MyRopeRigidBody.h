#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// A 2D zone that shows a chain while the hero is inside, and keeps it shown
// while he hangs from it after leaving the zone.
class MyRopeRigidBody : public engine::Component {
public:
    engine::Ref<engine::SceneObject> gameObjectDaAttivare;  // (scene)
    engine::Ref<CharacterMove> player;

    void start() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onTriggerExit2D(engine::Collider2D& other) override;
};
