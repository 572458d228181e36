#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider2D;
class SceneObject;
}  // namespace engine

class Character_friend_script;

// The friend's body sensor: deadly blocks and missiles, the end of an
// elevator, landing on terrain.
class CorpoCollisinoneFriend : public engine::Component {
public:
    engine::Ref<engine::SceneObject> ExplosionGo;  // (template)
    engine::Ref<Character_friend_script> player;   // (scene)

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void playEsplosione();
};
