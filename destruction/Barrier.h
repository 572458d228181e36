#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

class AnimationFadeInOut;
class Animazione3d;
class CharacterMove;

// A destructible barrier: it breaks once all its pillars are cut and it is
// hit again, or, green, once enough weapon power has hit it. A boss barrier
// counts hits only while one of the boss's minions lives.
class Barrier : public engine::Component {
public:
    // The boss's minion spawner (carries Autoregnerate). (scene)
    engine::Ref<engine::SceneObject> autoGenerateEnemy;
    // The boss whose hit clip changes when the barrier breaks. (scene)
    engine::Ref<engine::SceneObject> goAnim3d;
    engine::Ref<Animazione3d> anim3d;
    // Pillar mode: set when listaPiruletti holds an entry.
    bool isPirulettiExplosion = false;
    std::vector<engine::Ref<engine::SceneObject>> listaPiruletti;  // (scene)
    // Made where the barrier stood; without it the barrier never breaks. (scene)
    engine::Ref<engine::SceneObject> esplosioneBarriera;
    engine::Ref<CharacterMove> player;
    // Green mode: breaks once the weapon power taken reaches puntiBarriera. (scene)
    bool isVerde = false;
    int puntiBarriera = 0;
    int counterHitBarriera = 0;
    // The object carrying the barrier's fade. (scene)
    engine::Ref<engine::SceneObject> fadeObject;
    engine::Ref<AnimationFadeInOut> fadeAnim;

    void awake() override;
    // Projectile and blade hits; a shape named "TargetAsse" counts too, even
    // with no minion alive.
    void onTriggerEnter(engine::Collider& other) override;

    // One counted hit.
    void distruzioneBarriera();
    void esplosioneBarrier();
    void startFadeBarrier();

private:
    bool minionsAllDead() const;
    bool allPillarsGone() const;
};
