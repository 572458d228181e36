#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// Shows the sprite of spriteOn while the hero is inside its 3D trigger.
class AccendiSpriteOnTouch : public engine::Component {
public:
    engine::Ref<engine::SceneObject> spriteOn;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void switchSprite(bool on);
};
