/*
 * Fires two kinds of shot at the hero from its own position and ends by leaving an explosion in
 * its place. Both shot events go through fireAimed, which copies the template, gives the bullet
 * its speed and direction, and adds an explosion copy. The code looks for the hero only in start;
 * without that reference fireAimed does nothing.
 */
#include "enemies/ColpoScorpioneARipetizione.h"

#include "enemies/EnemyBullet.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "shell/PrelodSounFx.h"
#include "utils/zStaticUtils.h"

void ColpoScorpioneARipetizione::start() { player = zStaticUtils::getPlayer(); }

void ColpoScorpioneARipetizione::startColpo1() { fireAimed(tipoColpo1.get(), true); }

void ColpoScorpioneARipetizione::startColpo2() { fireAimed(tipoColpo2.get(), false); }

void ColpoScorpioneARipetizione::fireAimed(engine::SceneObject* shotTemplate, bool withSound) {
    if (!shotTemplate) return;
    CharacterMove* hero = player.get();
    if (!hero) return;
    if (withSound)
        if (auto* sound = getComponent<PrelodSounFx>()) sound->startSound();
    engine::SceneObject* copy =
        engine::SceneObject::instantiate(*shotTemplate, object().position(), shotTemplate->rotation());
    auto* bullet = copy ? copy->getComponent<EnemyBullet>() : nullptr;
    // Only the aiming is skipped here: the copy stays in the scene and exp1 still runs.
    if (!bullet) {
        engine::Log::error(describe() + ": the shot '" + shotTemplate->name() + "' has no EnemyBullet");
    } else {
        const engine::Vector3 h = hero->object().position();
        const engine::Vector3 at = copy->position();
        // Replaces the template's own speed. Without a target_Asse, setDirection normalizes the
        // offset, so distance doesn't alter the pace: an offset of (6, 8) becomes (0.6, 0.8).
        bullet->speed = kShotSpeed;
        bullet->setDirection(h.x - at.x, h.y - at.y);
    }
    exp1();
}

void ColpoScorpioneARipetizione::exp1() {
    if (engine::SceneObject* e = esplosione.get())
        engine::SceneObject::instantiate(*e, object().position(), e->rotation());
}

void ColpoScorpioneARipetizione::finalEXP() {
    engine::SceneObject* e = esplosione.get();
    // This return also skips the destroy, so finalEXP removes the object only when an explosion
    // template is set.
    if (!e) return;
    engine::SceneObject::instantiate(*e, object().position(), e->rotation());
    engine::SceneObject::destroy(&object());
}

ENGINE_REGISTER_COMPONENT(ColpoScorpioneARipetizione, r) {
    r.field("tipoColpo1", &ColpoScorpioneARipetizione::tipoColpo1);
    r.field("tipoColpo2", &ColpoScorpioneARipetizione::tipoColpo2);
    r.field("esplosione", &ColpoScorpioneARipetizione::esplosione);
    r.field("player", &ColpoScorpioneARipetizione::player);
    // ---- animation events
    r.method("startColpo1", &ColpoScorpioneARipetizione::startColpo1);
    r.method("startColpo2", &ColpoScorpioneARipetizione::startColpo2);
    r.method("finalEXP", &ColpoScorpioneARipetizione::finalEXP);
}
