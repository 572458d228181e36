#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class ParticleSystem;
}

// A cannon escorting the hero at a fixed offset; it shrinks away while the
// hero is turned over and grows back when he is upright.
class CannoneScript : public engine::Component {
public:
    float horizontalOffset = -10;  // editor
    float verticalPosition = -5;   // editor
    bool isChange = true;          // the hero is turned over (set each frame)
    engine::Ref<engine::ParticleSystem> particle;  // editor, unused

    void start() override;
    void update() override;
    void particleStarExplosion() {}

    // Hero offsets before the editor's ones are added.
    static constexpr float kCannoneBaseX = 45.7f;
    static constexpr float kCannoneBaseY = -5.08f;
    // Whole degrees of the hero's z turn other than 0 count as turned over.
    static bool isCapovolto(float zDegrees);

private:
    engine::Ref<engine::SceneObject> player;  // the object tagged "Player"
    int counter = 0;
};
