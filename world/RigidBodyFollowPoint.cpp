/*
 * Keeps the object on its target at each physics step, and lets the hero go shortly after his
 * collider leaves the trigger. The exit only books exitBlocco by name; the release then acts on
 * the hero looked up at start.
 */
#include "world/RigidBodyFollowPoint.h"

#include "engine/character_controller.h"
#include "engine/game.h"
#include "engine/math.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"

namespace {
// Units per second: in practice a snap onto the target.
constexpr float kGlueSpeed = 1000;
}  // namespace

void RigidBodyFollowPoint::start() {
    if (engine::SceneObject* hero = engine::SceneObject::find("Player")) player = hero->getComponent<CharacterMove>();
    rb = getComponent<engine::Rigidbody2D>();
}

void RigidBodyFollowPoint::fixedUpdate() {
    engine::SceneObject* t = target.get();
    if (!t) return;
    // A 0.02 s step covers at most 20 units, so a target farther off takes several steps to reach.
    object().setPosition(engine::mathf::moveTowards(object().position(), t->position(), kGlueSpeed * engine::Time::deltaTime()));
}

void RigidBodyFollowPoint::onTriggerExit2D(engine::Collider2D& other) {
    if (other.getComponent<CharacterMove>()) invoke("exitBlocco", 0.05f);
}

void RigidBodyFollowPoint::exitBlocco() {
    CharacterMove* hero = player.get();
    // With no hero found at start, the delayed release does nothing.
    if (!hero) return;
    hero->exitBlocco();
    hero->object().setParent(nullptr);
}

void RigidBodyFollowPoint::onControllerColliderHit(engine::ControllerColliderHit& hit) {
    if (hit.rigidbody) hit.rigidbody->useGravity = false;
}

ENGINE_REGISTER_COMPONENT(RigidBodyFollowPoint, r) {
    r.field("target", &RigidBodyFollowPoint::target);
    r.method("exitBlocco", &RigidBodyFollowPoint::exitBlocco);
}
