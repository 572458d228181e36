/*
 * Answers the events of an enemy's clips by playing sounds, holding its movement while a clip runs
 * and choosing its walk or idle clip afterwards. start preloads the sounds and caches the
 * z_enemyFollowPlayer found on eFP; the start and end handlers then work from that cache. An enemy
 * whose eFP carries EnemyFollowPlayer instead takes a separate path at the end of a clip.
 */
#include "enemies/EndAnimationEvent.h"

#include "enemies/Animazione3d.h"
#include "enemies/EnemyFollowPlayer.h"
#include "enemies/z_enemyFollowPlayer.h"
#include "engine/audio.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "utils/zStaticUtils.h"

void EndAnimationEvent::start() {
    preloadSonoroAnimazione();
    preloadSoundDaCaricare();
    getEFP();
}

void EndAnimationEvent::preloadSonoroAnimazione() {
    for (const std::string* s : {&sonoroAnimazioneAttacco1, &sonoroAnimazioneAttacco2, &sonoroAnimazioneHit})
        if (!s->empty()) zStaticUtils::preloadSoundRuntime(*s, this);
}

void EndAnimationEvent::preloadSoundDaCaricare() {
    for (const std::string& roar : snd_listaRoarDaCaricare)
        engine::SoundManager::registerEffects({engine::Resources::load<engine::AudioClip>(roar)});
}

z_enemyFollowPlayer* EndAnimationEvent::getEFP() {
    // A search that found nothing is repeated on the next call, so a brain added to eFP later is
    // still picked up.
    if (enemtFollowPlayer) return enemtFollowPlayer.get();
    engine::SceneObject* e = eFP.get();
    if (!e) return nullptr;
    enemtFollowPlayer = e->getComponent<z_enemyFollowPlayer>();
    return enemtFollowPlayer.get();
}

EnemyFollowPlayer* EndAnimationEvent::getEFP_Single() {
    // A cached newer brain takes precedence, which makes a non-null result the sign of the older
    // kind of enemy; fineAnimazione picks its path by it.
    if (enemtFollowPlayer) return nullptr;
    if (enemyFollowSingle) return enemyFollowSingle.get();
    engine::SceneObject* e = eFP.get();
    if (!e) return nullptr;
    enemyFollowSingle = e->getComponent<EnemyFollowPlayer>();
    return enemyFollowSingle.get();
}

bool EndAnimationEvent::isVisibleByMesh() const { return zStaticUtils::isVisibleByMesh(meshEnemy); }

bool EndAnimationEvent::isIdlePlaying(z_enemyFollowPlayer& brain) const {
    const Animazione3d* anim = brain.getAnimazione3d();
    return anim && anim->getCurrentAnimation() == anim->idle;
}

void EndAnimationEvent::playIfVisible(const std::string& sound) const {
    if (isVisibleByMesh() && !sound.empty()) engine::SoundManager::playEffect(sound);
}

void EndAnimationEvent::startSonoroAnimazione() { playIfVisible(sonoroAnimazioneAttacco1); }
void EndAnimationEvent::startSonoroAnimazioneAttacco2() { playIfVisible(sonoroAnimazioneAttacco2); }
void EndAnimationEvent::startSonoroAnimazioneHIT() { playIfVisible(sonoroAnimazioneHit); }

void EndAnimationEvent::startSonoroRoar(const std::string& nomeSonoro) {
    // A name outside the list is ignored, so inizioAnimazione can pass on whatever text its event
    // carries. A name listed twice is played twice.
    for (const std::string& roar : snd_listaRoarDaCaricare)
        if (roar == nomeSonoro) engine::SoundManager::playEffect(roar);
}

void EndAnimationEvent::inizioAnimazione(const std::string& nomeAnimazione) {
    if (!nomeAnimazione.empty()) startSonoroRoar(nomeAnimazione);
    if (z_enemyFollowPlayer* brain = enemtFollowPlayer.get())
        if (!isIdlePlaying(*brain)) brain->settaPauseMove(true);
}

void EndAnimationEvent::fineAnimazione(const std::string&) {
    if (getEFP_Single()) {
        Animazione3d* anim = eFP->getComponent<Animazione3d>();
        if (!anim) return;
        anim->restartAfterFire();
        // The newer brain wasn't cached when this path was chosen, so getEFP searches eFP once
        // more. With no such brain the test fails and the restart goes on.
        if (z_enemyFollowPlayer* brain = getEFP(); brain && isIdlePlaying(*brain)) return;
        anim->restartPauseMoveExtend();
        settaPreviousAnim();
        return;
    }
    z_enemyFollowPlayer* brain = enemtFollowPlayer.get();
    // Reads the cache directly, so a brain that neither start nor a later getEFP call has found
    // leaves the event without effect.
    if (!brain || isIdlePlaying(*brain)) return;
    if (Animazione3d* anim = brain->getAnimazione3d()) anim->restartAfterFire();
    // Lifts the pause set by inizioAnimazione, also when the brain has no Animazione3d to restart.
    brain->settaPauseMove(false);
    settaPreviousAnim();
}

// Needs the newer brain to judge the range, so an enemy with only EnemyFollowPlayer gets no forced
// clip from here.
void EndAnimationEvent::settaPreviousAnim() {
    z_enemyFollowPlayer* brain = getEFP();
    if (!brain) return;
    Animazione3d* anim = eFP->getComponent<Animazione3d>();
    if (!anim) return;
    // In range the enemy goes back to walking, otherwise to idling, each with the speed stored for
    // that clip.
    if (brain->iAmInRangeMaxMin())
        anim->setForcePreviousAnimation(anim->walk, anim->walk_speed);
    else
        anim->setForcePreviousAnimation(anim->idle, anim->idle_speed);
}

ENGINE_REGISTER_COMPONENT(EndAnimationEvent, r) {
    r.field("isAnimazioneInCorso", &EndAnimationEvent::isAnimazioneInCorso);
    r.field("meshEnemy", &EndAnimationEvent::meshEnemy);
    r.field("sonoroAnimazioneAttacco1", &EndAnimationEvent::sonoroAnimazioneAttacco1);
    r.field("sonoroAnimazioneAttacco2", &EndAnimationEvent::sonoroAnimazioneAttacco2);
    r.field("sonoroAnimazioneHit", &EndAnimationEvent::sonoroAnimazioneHit);
    r.field("isAudioColpito", &EndAnimationEvent::isAudioColpito);
    r.field("snd_listaRoarDaCaricare", &EndAnimationEvent::snd_listaRoarDaCaricare);
    r.field("snd_lista_colpi_sonoro", &EndAnimationEvent::snd_lista_colpi_sonoro);
    r.field("eFP", &EndAnimationEvent::eFP);
    // ---- animation events
    r.method("inizioAnimazione", &EndAnimationEvent::inizioAnimazione);
    r.method("fineAnimazione", &EndAnimationEvent::fineAnimazione);
    r.method("startSonoroAnimazione", &EndAnimationEvent::startSonoroAnimazione);
    r.method("startSonoroAnimazioneAttacco2", &EndAnimationEvent::startSonoroAnimazioneAttacco2);
    r.method("startSonoroAnimazioneHIT", &EndAnimationEvent::startSonoroAnimazioneHIT);
    r.method("startSonoroRoar", &EndAnimationEvent::startSonoroRoar);
    r.method("settaPreviousAnim", &EndAnimationEvent::settaPreviousAnim);
}
