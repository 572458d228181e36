/*
 * Turns events on the boss's clips into shots. The standard events go through fireStandard, which
 * reads the playing clip from the boss, finds a muzzle by that name, copies the shot given by the
 * definition's ColpoParams, then aims it and sets its speed. colpoSpecialLSR copies the definition
 * object itself and starts its ColpoSpecial. currentClip needs enemyCorrente, so the firing events
 * test it first. The checks on content come before the copy, so a refused shot leaves no object
 * behind.
 */
#include "enemies/KingScorpionAnimController.h"

#include "enemies/Animazione3d.h"
#include "enemies/ColpoParams.h"
#include "enemies/ColpoSpecial.h"
#include "enemies/EnemyBullet.h"
#include "enemies/MultiEnemyBullet.h"
#include "enemies/z_enemyFollowPlayer.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "player/CharacterMove.h"
#include "shell/PrelodSounFx.h"
#include "utils/zStaticUtils.h"

void KingScorpionAnimController::start() { preloadSoundAllColpi(); }

// Empty entries and objects without a PrelodSounFx are skipped, so the list may have gaps.
void KingScorpionAnimController::preloadSoundAllColpi() {
    for (const engine::Ref<engine::SceneObject>& o : snd_lista_colpi_preload_sound)
        if (engine::SceneObject* holder = o.get())
            if (auto* sound = holder->getComponent<PrelodSounFx>()) sound->preloadSound();
}

void KingScorpionAnimController::playSonoroInBaseAlColpo(const engine::Ref<engine::SceneObject>& colpo) {
    if (engine::SceneObject* o = colpo.get())
        if (auto* sound = o->getComponent<PrelodSounFx>()) sound->startSound();
}

// Numbered muzzles are not excluded here: if "2_attack" stands before "attack" in the list, the
// clip "Attack" gets "2_attack". The unnumbered muzzle has to come first.
engine::SceneObject* KingScorpionAnimController::getPosizioneColpoCorrente(const std::string& nomeAnimazione) const {
    const std::string clip = engine::toLowerAscii(nomeAnimazione);
    for (const engine::Ref<engine::SceneObject>& m : listaPosizioniColpi)
        if (engine::SceneObject* muzzle = m.get())
            if (engine::toLowerAscii(muzzle->name()).find(clip) != std::string::npos) return muzzle;
    return nullptr;
}

engine::SceneObject* KingScorpionAnimController::getPosizioneColpoCorrenteBySelector(const std::string& nomeAnimazione,
                                                                                      char firstChar) const {
    const std::string clip = engine::toLowerAscii(nomeAnimazione);
    for (const engine::Ref<engine::SceneObject>& m : listaPosizioniColpi)
        if (engine::SceneObject* muzzle = m.get()) {
            const std::string name = engine::toLowerAscii(muzzle->name());
            // The name is already lower-case, so a letter passed as firstChar must be lower-case
            // too. For '2' and the clip "Attack", "2_attack" matches but "attack_2" does not.
            if (!name.empty() && name.front() == firstChar && name.find(clip) != std::string::npos) return muzzle;
        }
    return nullptr;
}

// Leaves a plain bullet alone and returns false. A burst needs its enemy set before its first
// bullet is released, because MultiEnemyBullet makes no bullet without one.
bool KingScorpionAnimController::isMultipleFire(engine::SceneObject& bullet, engine::Vector3 direction) {
    auto* multi = bullet.getComponent<MultiEnemyBullet>();
    if (!multi) return false;
    multi->enemyAnim3dSet = enemyCorrente;
    if (enemyCorrente)
        if (auto* shot = bullet.getComponent<EnemyBullet>())
            shot->setDirectionWithEnemy(direction.x, direction.y, enemyCorrente);
    return true;
}

// The caller must have checked enemyCorrente. On false, clip is left as it was.
bool KingScorpionAnimController::currentClip(std::string& clip) const {
    auto* brain = enemyCorrente->getComponent<z_enemyFollowPlayer>();
    Animazione3d* anim = brain ? brain->getAnimazione3d() : nullptr;
    if (!anim) {
        engine::Log::error(describe() + ": the boss '" + enemyCorrente->name() +
                           "' has no z_enemyFollowPlayer with an Animazione3d to tell its clip");
        return false;
    }
    clip = anim->getCurrentAnimation();
    return true;
}

void KingScorpionAnimController::sparaColpoStandard(const engine::Ref<engine::SceneObject>& colpoDaSaparare) {
    if (!enemyCorrente) return;
    // The sound is started before fireStandard makes its checks, so it can be heard even when no
    // shot comes out.
    playSonoroInBaseAlColpo(colpoDaSaparare);
    fireStandard(colpoDaSaparare, 0);
}

void KingScorpionAnimController::sparaColpoStandard_Pos2(const engine::Ref<engine::SceneObject>& colpoDaSaparare) {
    if (!enemyCorrente) return;
    // Unlike sparaColpoStandard, the events for the second and third muzzles do not call
    // playSonoroInBaseAlColpo.
    fireStandard(colpoDaSaparare, '2');
    if (engine::SceneObject* d = colpoDaSaparare.get())
        if (auto* params = d->getComponent<ColpoParams>(); params && params->autoincrement)
            if (++selColpo2 >= static_cast<int>(params->listaColpi.size())) selColpo2 = 0;
}

void KingScorpionAnimController::sparaColpoStandard_Pos3(const engine::Ref<engine::SceneObject>& colpoDaSaparare) {
    if (!enemyCorrente) return;
    fireStandard(colpoDaSaparare, '3');
}

// The definition object carries the settings and the place to aim from; what gets copied is the
// template its ColpoParams returns. A missing hero, definition, template or muzzle drops the shot
// quietly, while a missing ColpoParams or EnemyBullet is logged.
void KingScorpionAnimController::fireStandard(const engine::Ref<engine::SceneObject>& colpoDaSaparare, char firstChar) {
    CharacterMove* hero = zStaticUtils::getPlayer();
    if (!hero) return;
    std::string clip;
    if (!currentClip(clip)) return;
    engine::SceneObject* definition = colpoDaSaparare.get();
    if (!definition) return;
    auto* params = definition->getComponent<ColpoParams>();
    if (!params) {
        engine::Log::error(describe() + ": the shot definition '" + definition->name() + "' has no ColpoParams");
        return;
    }
    engine::SceneObject* shotTemplate = params->getColpo();
    if (!shotTemplate) return;
    // The copy's EnemyBullet is used below without a null test, which relies on this check of the
    // template.
    if (!zStaticUtils::isColpoEnemyBullet(shotTemplate)) {
        engine::Log::error(describe() + ": the shot '" + shotTemplate->name() + "' of '" + definition->name() +
                           "' has no EnemyBullet");
        return;
    }
    engine::SceneObject* muzzle =
        firstChar ? getPosizioneColpoCorrenteBySelector(clip, firstChar) : getPosizioneColpoCorrente(clip);
    if (!muzzle) return;
    engine::SceneObject* copy = engine::SceneObject::instantiate(*shotTemplate);
    if (!copy) return;
    // Aimed from the definition object, not from the muzzle: content places the definition where the aim should start.
    const engine::Vector3 h = hero->object().position();
    const engine::Vector3 d = definition->position();
    // With the definition at (2, 5) and the hero at (6, 2) the direction is (4, -3), wherever the
    // muzzle is.
    const engine::Vector3 direction{h.x - d.x, h.y - d.y, 0};
    copy->setPosition(muzzle->position());
    auto* bullet = copy->getComponent<EnemyBullet>();
    bullet->setDirection(direction.x, direction.y);
    // Comes after setDirection because a burst's copy is aimed a second time here, with the enemy;
    // for other bullets the first aim stands.
    isMultipleFire(*copy, direction);
    bullet->speed = params->getSpeedColpo();
    if (engine::SceneObject* effect = params->getExpColpo()) {
        // The effect takes x and y from the muzzle but a fixed depth, and keeps its template's
        // rotation.
        const engine::Vector3 at = muzzle->position();
        engine::SceneObject::instantiate(*effect, {at.x, at.y, kMuzzleEffectZ}, effect->rotation());
    }
}

// Here the event's object is both definition and shot, so no ColpoParams is read. The hero only
// has to exist; the hero's position is not used in this method.
void KingScorpionAnimController::colpoSpecialLSR(const engine::Ref<engine::SceneObject>& colpoDaSaparare) {
    if (!enemyCorrente) return;
    if (!zStaticUtils::getPlayer()) return;
    engine::SceneObject* definition = colpoDaSaparare.get();
    if (!definition) return;
    if (!definition->getComponent<ColpoSpecial>()) {
        engine::Log::error(describe() + ": the special shot '" + definition->name() + "' has no ColpoSpecial");
        return;
    }
    std::string clip;
    if (!currentClip(clip)) return;
    engine::SceneObject* muzzle = getPosizioneColpoCorrente(clip);
    if (!muzzle) return;
    engine::SceneObject* copy = engine::SceneObject::instantiate(*definition);
    if (!copy) return;
    copy->setPosition(muzzle->position());
    // The definition was checked for a ColpoSpecial above, so its copy has one.
    copy->getComponent<ColpoSpecial>()->startColpo(muzzle->position());
}

ENGINE_REGISTER_COMPONENT(KingScorpionAnimController, r) {
    r.field("listaPosizioniColpi", &KingScorpionAnimController::listaPosizioniColpi);
    r.field("snd_lista_colpi_preload_sound", &KingScorpionAnimController::snd_lista_colpi_preload_sound);
    r.field("enemyCorrente", &KingScorpionAnimController::enemyCorrente);
    // ---- animation events
    r.method("sparaColpoStandard", &KingScorpionAnimController::sparaColpoStandard);
    r.method("sparaColpoStandard_Pos2", &KingScorpionAnimController::sparaColpoStandard_Pos2);
    r.method("sparaColpoStandard_Pos3", &KingScorpionAnimController::sparaColpoStandard_Pos3);
    r.method("colpoSpecialLSR", &KingScorpionAnimController::colpoSpecialLSR);
    r.method("preloadSoundAllColpi", &KingScorpionAnimController::preloadSoundAllColpi);
    r.method("playSonoroInBaseAlColpo", &KingScorpionAnimController::playSonoroInBaseAlColpo);
}
