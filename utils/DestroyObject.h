#pragma once

#include "engine/component.h"

// Destroys its object when content (an animation event, a button) asks.
class DestroyObject : public engine::Component {
public:
    void DestroyGameObject();
};
