#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// A test spawner: a left click drops a weighted brick at the pointer, gone 1.4 s later.
class Clickspawn : public engine::Component {
public:
    // A template with a 2D rigid body. (scene)
    engine::Ref<engine::SceneObject> Brick;

    void update() override;
};
