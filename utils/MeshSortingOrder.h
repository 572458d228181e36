#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/renderer.h"

// Puts a mesh among the sprites: its sorting layer and order when created,
// and fixed render queues on its materials at start.
class MeshSortingOrder : public engine::Component {
public:
    std::string layerName;
    // Also written by the coin crates on a coin they have just made.
    int order = 0;
    // Its own mesh renderer.
    engine::Ref<engine::MeshRenderer> rend;

    void awake() override;
    void start() override;
};
