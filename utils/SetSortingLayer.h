#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

// Holds a renderer on a sorting layer and order, writing them again every
// frame so that other code cannot change them for long.
class SetSortingLayer : public engine::Component {
public:
    engine::Ref<engine::SceneObject> renderObject;
    // When unset: renderObject's renderer at start, else its own object's.
    engine::Ref<engine::Renderer> MyRenderer;
    std::string MySortingLayer;
    int MySortingOrderInLayer = 0;

    void start() override;
    void update() override;
};
