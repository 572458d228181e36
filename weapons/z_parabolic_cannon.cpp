/*
 * Runs the bomb as a countdown in update: until timeRemaning is used up nothing else happens, then
 * eseguiEsplosione shows the blast and two more timers shrink it and destroy the object. That call
 * is repeated on each later frame, and esplosioneInCorso keeps the effects from being repeated
 * with it. The throw is separate and does not need start to have run.
 */
#include "weapons/z_parabolic_cannon.h"

#include "engine/game.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/Character_friend_script.h"

using engine::SceneObject;

void z_parabolic_cannon::start() {
    if (SceneObject* blast = colliderEsplosione.get()) blast->setLocalScale({0, 0, 0});
    if (SceneObject* hero = SceneObject::find("Player")) player = hero->getComponent<CharacterMove>();
    if (SceneObject* other = SceneObject::find("Friend")) friend_ = other->getComponent<Character_friend_script>();
}

void z_parabolic_cannon::update() {
    const float dt = engine::Time::deltaTime();
    timeRemaning -= dt;
    if (timeRemaning > 0) return;
    eseguiEsplosione(false);
    // Both closing timers begin in the exploding frame itself. With frames of 0.03 s the blast
    // shrinks on the 4th update, counting that one, and the bomb goes on the 17th.
    time_post_esplosione -= dt;
    if (time_post_esplosione <= 0) SceneObject::destroy(gameObject());
    time_collider_explosion -= dt;
    if (time_collider_explosion <= 0)
        if (SceneObject* blast = colliderEsplosione.get()) blast->setLocalScale({0, 0, 0});
}

void z_parabolic_cannon::lanciaBomba(float forceX, float forceY) {
    // Looked up here and not in start, because the throw comes first.
    rbBomba = getComponent<engine::Rigidbody2D>();
    engine::Rigidbody2D* body = rbBomba.get();
    if (!body) {
        // The thrower goes on placing the copy; only the throw is lost.
        engine::Log::error(describe() + ": the bomb has no Rigidbody2D to throw");
        return;
    }
    body->addForce({forceX, forceY});
}

void z_parabolic_cannon::eseguiEsplosione(bool forceExplosion) {
    // Passing true before the explosion only uses up the countdown; the next update then calls
    // again with false and sets off the blast.
    if (esplosioneInCorso || forceExplosion) {
        timeRemaning = -1;
        return;
    }
    // Narrows the second character's camera back after a super jump's widening.
    if (Character_friend_script* other = friend_.get()) other->superJumpCamera = 2;
    if (SceneObject* blast = colliderEsplosione.get()) {
        // Undoes the zero scale given at start.
        blast->setLocalScale({1.2f, 1.4f, 0});
        blast->setPosition(object().position());
    }
    esplosioneInCorso = true;
    // Only the renderer is switched off: the object must stay active for update to run the closing
    // timers.
    if (auto* look = getComponent<engine::Renderer>()) look->setEnabled(false);
    if (SceneObject* shadow = blobShadowBomb.get()) shadow->setActive(false);
    playEsplosione();
}

void z_parabolic_cannon::playEsplosione() {
    SceneObject* effect = esplosione.get();
    if (!effect) return;
    SceneObject* copy = SceneObject::instantiate(*effect);
    copy->setPosition(object().position());
}

ENGINE_REGISTER_COMPONENT(z_parabolic_cannon, r) {
    r.field("esplosione", &z_parabolic_cannon::esplosione);
    r.field("esplosioneInCorso", &z_parabolic_cannon::esplosioneInCorso);
    r.field("colliderEsplosione", &z_parabolic_cannon::colliderEsplosione);
    r.field("blobShadowBomb", &z_parabolic_cannon::blobShadowBomb);
    r.method("eseguiEsplosione", &z_parabolic_cannon::eseguiEsplosione);
    r.method("playEsplosione", &z_parabolic_cannon::playEsplosione);
}
