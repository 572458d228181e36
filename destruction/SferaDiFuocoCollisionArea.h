#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// The frame around a wooden block that the hero in fireball mode bursts.
class SferaDiFuocoCollisionArea : public engine::Component {
public:
    engine::Ref<CharacterMove> player;
    // The linked block, carrying a WoodsCrash. (scene)
    engine::Ref<engine::SceneObject> woodsExp;

    void start() override;
    // The hero's body ("Player") entering the area.
    void onTriggerEnter(engine::Collider& other) override;
    // When the block exists, the hero is a fireball and the block is no
    // crate: the block bursts as bones and the area removes itself.
    void explosionBones();
};
