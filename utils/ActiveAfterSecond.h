#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// Shows ogettoDaAttivare secondAttiva seconds after it starts.
class ActiveAfterSecond : public engine::Component {
public:
    float secondAttiva = 5;
    engine::Ref<engine::SceneObject> ogettoDaAttivare;

    void start() override;
    void act();
};
