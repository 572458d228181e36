#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/routine.h"

namespace engine {
class BezierCurve;
}
class CharacterMove;

// The controller on each of the hero's beam objects: while the beam is on it
// keeps the far end of its curve on the hooked enemy and sends that enemy one
// beam hit per frame (the enemy limits and times out the damage itself); the
// beam goes off when it holds no enemy.
class CLaserController : public engine::Component {
public:
    static constexpr const char* kSpegniCall = "spegni";
    static constexpr const char* kNemicoTrovatoCall = "enableNemicoTrovato";

    engine::Ref<engine::SceneObject> explosionLegataAlLaser;  // (scene) impact effect template
    std::vector<float> offeset;                               // (scene) not read
    engine::Ref<engine::SceneObject> firstChild;              // found at start, not read further
    engine::Ref<engine::SceneObject> posLeft;                 // (scene) not read
    engine::Ref<engine::SceneObject> posRight;                // (scene) not read
    engine::Ref<CharacterMove> player;
    bool isNemicoTrovato = false;  // set 5 s after each switch-on; nothing reads it
    bool isFirstStart = false;     // the first switch-on waits 1 s before it hits
    std::vector<engine::Vector3> enemies;  // (scene) not read
    engine::Ref<engine::BezierCurve> bezier;
    // The hooked enemy, or the aim point of a flying or centred one.
    engine::Ref<engine::SceneObject> nemicoColpito;
    engine::Ref<engine::SceneObject> nemicoColpitoApe;

    void start() override;
    void onEnable() override;

    // The hooked enemy shows this beam's impact effect.
    void sendExplosionANemico();
    // One beam hit to go's enemy, or to the enemy its aim point names.
    static void sendMessageToEnemy(engine::SceneObject* go);
    void spegni();
    void enableNemicoTrovato() { isNemicoTrovato = true; }

private:
    engine::Routine beam();
    // The curve's last control point: the beam's far end.
    engine::SceneObject* endPoint() const;
};
