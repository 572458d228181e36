#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider;
}
class CharacterMove;

// A zone that removes a laser barrier when the hero enters it while two given
// objects (lit button pictures) are both on.
class BottoniOn : public engine::Component {
public:
    engine::Ref<engine::SceneObject> laser;     // (scene)
    engine::Ref<engine::SceneObject> bottone_1;  // (scene)
    engine::Ref<engine::SceneObject> bottone_2;  // (scene)
    engine::Ref<CharacterMove> player;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};
