#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/scene_object.h"

// A launched bone or debris fragment: flies in a straight line toward its axis
// marker at the speed the launcher gives it, and is destroyed after its lifetime.
class TranslateFromAsset : public engine::Component {
public:
    // Marks the flight axis; without it the fragment does not move.
    engine::Ref<engine::SceneObject> target_Asse;
    // Seconds; 0 means 4.
    float timeAutodestroy = 0;
    // The unit flight direction, taken at start.
    engine::Vector3 NormalizeDirection_Asse;
    // Units per second, set by the launching code.
    float speed = 0;

    void start() override;
    void fixedUpdate() override;

    // Schedules the destruction of its object after its lifetime.
    void autodestroy();
};
