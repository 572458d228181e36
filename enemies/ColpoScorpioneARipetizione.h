#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// An attack object whose own clip fires two shots aimed at the hero and ends
// it in an explosion (the clip's events call the three operations).
class ColpoScorpioneARipetizione : public engine::Component {
public:
    engine::Ref<engine::SceneObject> tipoColpo1;
    engine::Ref<engine::SceneObject> tipoColpo2;
    engine::Ref<engine::SceneObject> esplosione;
    engine::Ref<CharacterMove> player;

    static constexpr float kShotSpeed = 30;

    void start() override;

    // ---- animation-event entry points
    void startColpo1();
    void startColpo2();
    void finalEXP();

private:
    void fireAimed(engine::SceneObject* shotTemplate, bool withSound);
    void exp1();
};
