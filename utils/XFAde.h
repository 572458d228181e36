#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class SpriteRenderer;
}

// Draws a sprite white and eases its alpha toward `maximum` every frame.
class XFAde : public engine::Component {
public:
    float maximum = 1;
    // Share of the remaining distance covered per second.
    float speed = 5;
    engine::Ref<engine::SpriteRenderer> sprite;

    void update() override;
};
