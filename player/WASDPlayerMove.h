#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Rigidbody;
}

// A keyboard test mover that nothing in the game refers to: walks its 3D
// body along its forward direction by the "Vertical" axis and turns it about
// the vertical axis by the "Horizontal" axis.
class WASDPlayerMove : public engine::Component {
public:
    int stepSpeed = 10;
    // Degrees per second at full axis.
    int lookAroundSpeed = 150;
    // Its own 3D rigid body, taken when it starts.
    engine::Ref<engine::Rigidbody> _rigidBody;

    void start() override;
    void update() override;
};
