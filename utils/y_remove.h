#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// While the hero is inside its 3D trigger, gameObjectActive shows and
// elementiDeact hides; leaving swaps them back.
class y_remove : public engine::Component {
public:
    engine::Ref<engine::SceneObject> gameObjectActive;
    engine::Ref<engine::SceneObject> elementiDeact;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void heroInside(bool inside);
};
