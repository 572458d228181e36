#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object_ref.h"

class ExplosionThread;
namespace engine {
class Collider;
}

// A boss's jump volume: a 3D trigger box that follows a point of the boss
// and, while the boss plays an unhittable state, answers an electric blade
// by raising the boss's barrier for 3.1 s. The boss's movement switches the
// box on for a sword attack in that state and off when it moves again.
class BossCollisionSalto : public engine::Component {
public:
    engine::Ref<engine::SceneObject> enemyColpito;       // the boss (scene)
    engine::Ref<engine::SceneObject> Barriera;           // (scene)
    float scosatamentoY = 0;                             // (scene)
    engine::Ref<engine::SceneObject> followTargetXyNOZ;  // (scene)

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

    void azionaBarriera();
    void disableBarriera();
    void eanbleBoxCollider();
    void disableBoxCollider();
    // Sparks by the equipped sword; true when a sword row matched.
    bool scintilla(float scostamento1, float scostamento2, float offestY);

private:
    ExplosionThread& catalogue();
    // Seconds; the delay also adds kBarrierMargin.
    float barrieraDuration = 3;
    std::shared_ptr<ExplosionThread> expThread;
};
