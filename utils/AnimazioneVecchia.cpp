/*
 * Two timed methods schedule each other by name: startAttack arms restartLoop2 and plays the
 * attack clip, restartLoop2 arms startAttack and plays the loop clip. Starting and becoming
 * visible both enter this chain through startCycle.
 */
#include "utils/AnimazioneVecchia.h"

#include "engine/animation.h"
#include "engine/scene_object.h"

void AnimazioneVecchia::start() { startCycle(); }

void AnimazioneVecchia::onBecameVisible() { startCycle(); }

void AnimazioneVecchia::startCycle() {
    // startAttack asks for the attack clip within the same call, so this one matters when that
    // clip is missing: startNomeaniazione then returns before touching the player.
    startNomeaniazione(nomeAnimazioneLoop, speedAnimationLoop);
    startAttack();
}

void AnimazioneVecchia::startNomeaniazione(const std::string& nome, float speed) {
    engine::SceneObject* o = old_animation.get();
    engine::Animation* player = o ? o->getComponent<engine::Animation>() : nullptr;
    if (!player) return;
    engine::AnimationState* clip = player->state(nome);
    if (!clip) return;
    clip->speed = speed;
    player->setWrapMode(engine::WrapMode::Loop);
    player->play(nome);
}

void AnimazioneVecchia::startAttack() {
    // With the default times the attack begins at 0 s, the loop clip at 1 s and the next attack at
    // 5 s. Arming the timer does not depend on the clip being found, so the alternation goes on
    // without it.
    invoke("restartLoop2", restartLoop);
    startNomeaniazione(nomeAnimazioneAttacco, speedAnimationAttack);
}

void AnimazioneVecchia::restartLoop2() {
    invoke("startAttack", restartAttack);
    startNomeaniazione(nomeAnimazioneLoop, speedAnimationLoop);
}

ENGINE_REGISTER_COMPONENT(AnimazioneVecchia, r) {
    r.field("nomeAnimazioneLoop", &AnimazioneVecchia::nomeAnimazioneLoop);
    r.field("nomeAnimazioneAttacco", &AnimazioneVecchia::nomeAnimazioneAttacco);
    r.field("restartAttack", &AnimazioneVecchia::restartAttack);
    r.field("restartLoop", &AnimazioneVecchia::restartLoop);
    r.field("speedAnimationAttack", &AnimazioneVecchia::speedAnimationAttack);
    r.field("speedAnimationLoop", &AnimazioneVecchia::speedAnimationLoop);
    r.field("old_animation", &AnimazioneVecchia::old_animation);
    r.method("startAttack", &AnimazioneVecchia::startAttack);
    r.method("restartLoop2", &AnimazioneVecchia::restartLoop2);
}
