/*
 * Compares its own x with the hero's to choose between playing a clip on its first child and
 * setting a laser down to one side, and puts an explosion at a given point. startColpo makes the
 * choice first and the explosion second; the explosion doesn't depend on the hero being found. The
 * references to hero and animator are looked up again on each choice.
 */
#include "enemies/ColpoSpecial.h"

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "shell/PrelodSounFx.h"
#include "utils/zStaticUtils.h"

void ColpoSpecial::startColpo(engine::Vector3 position) {
    isLeftFromPlayer();
    esplosioneOnStart(position);
}

// The child is tested first, so without one the hero isn't looked up either and both references
// keep their earlier values.
void ColpoSpecial::getAnimatorAndPlayer() {
    engine::SceneObject* first = zStaticUtils::getFirstChild(&object());
    if (!first) return;
    player = zStaticUtils::getPlayer();
    if (auto* a = first->getComponent<engine::Animator>()) animator = a;
}

void ColpoSpecial::isLeftFromPlayer() {
    getAnimatorAndPlayer();
    CharacterMove* hero = player.get();
    if (!hero) {
        engine::Log::error(describe() + ": no hero known; a special shot finds him through its first child");
        return;
    }
    const float hx = hero->object().position().x;
    const float x = object().position().x;
    // The test has no upper limit. With the hero at x 10 the threshold is 6: an object at 7
    // passes, and so does one at 20, but one at exactly 6 doesn't.
    if (x > hx - kNearHero) {
        // The clip takes the place of sparaLaser, so this path plays no start sound and moves
        // nothing.
        if (!nomeAnimazioneDaCaricare.empty()) {
            if (!animator) {
                engine::Log::error(describe() + ": the clip '" + nomeAnimazioneDaCaricare + leftAddNomeANim +
                                   "' needs an Animator on the first child");
                return;
            }
            zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(nomeAnimazioneDaCaricare + leftAddNomeANim,
                                                                             animator, speedAnim);
            return;
        }
        sparaLaser(true);
        return;
    }
    sparaLaser(false);
}

void ColpoSpecial::sparaLaser(bool isDestra) {
    if (auto* sound = getComponent<PrelodSounFx>()) sound->startSound();
    // The sound above is played for any special; the placing below is for lasers.
    if (!isLaser) return;
    // The end pieces are switched off as a pair; if one is unset the other is left alone.
    if (laser_end_destro && laser_end_sinstro) {
        laser_end_destro->setActive(false);
        laser_end_sinstro->setActive(false);
    }
    const engine::Vector3 p = object().position();
    // True shifts toward smaller x. From x 10 with both offsets at 3, true gives 7 and false gives
    // 13.
    const float x = isDestra ? p.x - offsetXLaserDest : p.x + offsetXLaserSin;
    object().setPosition({x, p.y + offsetYLaser, 0});
}

void ColpoSpecial::esplosioneOnStart(engine::Vector3 position) {
    engine::SceneObject* e = esplosione.get();
    if (!e) return;
    engine::SceneObject::instantiate(*e, {position.x + offsetEXPx, position.y + offsetEXPy, kExplosionZ}, e->rotation());
}

ENGINE_REGISTER_COMPONENT(ColpoSpecial, r) {
    r.field("offsetEXPx", &ColpoSpecial::offsetEXPx);
    r.field("offsetEXPy", &ColpoSpecial::offsetEXPy);
    r.field("isLaser", &ColpoSpecial::isLaser);
    r.field("laser_end_destro", &ColpoSpecial::laser_end_destro);
    r.field("laser_end_sinstro", &ColpoSpecial::laser_end_sinstro);
    r.field("offsetXLaserSin", &ColpoSpecial::offsetXLaserSin);
    r.field("offsetXLaserDest", &ColpoSpecial::offsetXLaserDest);
    r.field("offsetYLaser", &ColpoSpecial::offsetYLaser);
    r.field("leftAddNomeANim", &ColpoSpecial::leftAddNomeANim);
    r.field("speedAnim", &ColpoSpecial::speedAnim);
    r.field("nomeAnimazioneDaCaricare", &ColpoSpecial::nomeAnimazioneDaCaricare);
    r.field("animator", &ColpoSpecial::animator);
    r.field("player", &ColpoSpecial::player);
    r.field("esplosione", &ColpoSpecial::esplosione);
    r.field("countLaser", &ColpoSpecial::countLaser);
    r.method("isLeftFromPlayer", &ColpoSpecial::isLeftFromPlayer);
    r.method("getAnimatorAndPlayer", &ColpoSpecial::getAnimatorAndPlayer);
    r.method("sparaLaser", &ColpoSpecial::sparaLaser);
}
