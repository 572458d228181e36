#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// Placed by content; it only looks the hero up when it starts.
class z_shader : public engine::Component {
public:
    void start() override;

private:
    engine::Ref<CharacterMove> player;
};
