/*
 * Launches the hero from a pad and animates the pad through the state in caso. Contact sets it to
 * growing, and from then on update hands state, timer and scale to padsquash::step each frame. The
 * hero is looked up afresh at each contact; the player field is not used for it.
 */
#include "world/jumpCollisionParameter.h"

#include "engine/game.h"
#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "world/HeroPush.h"
#include "world/PadSquash.h"

namespace {
constexpr padsquash::Shape kParameterPadShape{2, 1, 36.25f, 16.25f};
// The hero widens his camera zoom target while this holds.
constexpr int kParameterPadZoomOut = 1;
}  // namespace

void jumpCollisionParameter::start() {
    tempoDiRimpiciolimento = costanteRimpiciolimento;
    initialPosition = object().position().y;
    player = zStaticUtils::firstWithTag("Player");
}

void jumpCollisionParameter::onTriggerEnter2D(engine::Collider2D& other) {
    if (!other.compareTag("CollisionTagPlayer")) return;
    CharacterMove* hero = zStaticUtils::getPlayer();
    if (!hero) return;
    // Taken before caso is overwritten below, so the push depends on the state at the moment of
    // contact. A contact during the squash starts the growing again but adds no push.
    const bool idle = caso == padsquash::kIdle;
    hero->jumpConPotenza(caso, force);
    if (idle) heropush::push(*hero, {0, force}, false);
    caso = padsquash::kGrowing;
    hero->superJumpCamera = kParameterPadZoomOut;
}

void jumpCollisionParameter::update() {
    engine::Vector3 scale = object().localScale();
    const int before = caso;
    padsquash::step(caso, tempoDiRimpiciolimento, costanteRimpiciolimento, scale, kParameterPadShape,
                    engine::Time::deltaTime());
    // Testing the state from before the step lets a step that ends in idle still write its last
    // scale. A pad that was already idle keeps its scale untouched.
    if (before != padsquash::kIdle) object().setLocalScale(scale);
}

ENGINE_REGISTER_COMPONENT(jumpCollisionParameter, r) {
    r.field("caso", &jumpCollisionParameter::caso);
    r.field("costanteRimpiciolimento", &jumpCollisionParameter::costanteRimpiciolimento);
    r.field("force", &jumpCollisionParameter::force);
}
