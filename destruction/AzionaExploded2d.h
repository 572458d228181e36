#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class SpriteFragmenter;
}

// Breaks its own object's sprite into flying fragments through the scene's
// one fragmenter: at start, or when a caller asks. Nothing happens in a
// scene without a fragmenter.
class AzionaExploded2d : public engine::Component {
public:
    // Fragment as soon as the object starts. (scene)
    bool isExpOnStart = true;
    // The scene's fragmenter, looked up again before each fragmentation.
    engine::Ref<engine::SpriteFragmenter> exploder;

    void start() override;
    void azionaEsplosione();
    // Moves the fragmenter onto obj's centroid (obj goes to the layer
    // "ortografica") with a radius of 0.1 and breaks up what is there.
    void ExplodeObject(engine::SceneObject& obj);
    // The completion call handed to the fragmenter; nothing to do.
    void OnExplosion() {}
};
