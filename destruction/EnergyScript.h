#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/routine.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

class CharacterMove;

// A health battery: the hero's body below 10 points gets 2, up to 10, once,
// and the battery bursts into flying pieces; at full health anything
// touching it plays its scale pulse and, at most once in 2 s, a refusal.
class EnergyScript : public engine::Component {
public:
    // The burst effect; without it the battery only switches off when used. (scene)
    engine::Ref<engine::SceneObject> exp;
    // The battery's picture, removed at the burst. (scene)
    engine::Ref<engine::SceneObject> batteryEnergy;
    float offsetStartY = 0;  // (scene)
    float offsetStartX = 0;  // (scene)
    // The pieces that fly out at the burst; six are used. (scene)
    std::vector<engine::Ref<engine::SceneObject>> listaElementExp;

    // A piece's launch.
    struct Throw {
        float speed;
        float angle;  // degrees about z
    };
    static const Throw kThrows[6];

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    // Health + 2, capped at 10, shown on the bar.
    void increaseHealthPoint();
    void instantiateExplosion();
    void explosionStart();
    // Clears the refusal's 2 s lock.
    void waitSound();
    void destroyElement();
    void posizoneEsplosione(engine::Vector3 p);

private:
    engine::Routine ExplosionGeneralCourutine(float speed, float angle, float rotateAngle,
                                              engine::Ref<engine::SceneObject> pezzoCadavere);
    void lockRefusal();

    bool isSoundPlay = false;
    bool isEnter = false;
    engine::Ref<CharacterMove> player;
    engine::Ref<engine::Animator> animatorEnergy;
};
