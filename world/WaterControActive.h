#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

class CharacterMove;

// Keeps a spring water simulated only near the hero: it hides the water 0.5 s
// after loading, and 5 s after the hero enters this volume or leaves the band
// of 2 units around the water's top, unless he is in the volume or swimming then.
class WaterControActive : public engine::Component {
public:
    // The object carrying Water, shown and hidden. (scene)
    engine::Ref<engine::SceneObject> water;
    // A marker at the water's top, destroyed once its position is taken. (scene)
    engine::Ref<engine::SceneObject> levlWater_UP_Position;
    engine::Ref<CharacterMove> player;
    engine::Vector3 posizioneMAxYWAter;
    bool isInWater = false;
    // A hide is already scheduled since the hero left the band around the top.
    bool isOVerCall = false;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;

    void deactiveWater();
    // Hides the water unless the hero is in the volume (content entry point).
    void WaterStartControl();

private:
    static constexpr float kBand = 2;
    bool idle_ = true;
};
